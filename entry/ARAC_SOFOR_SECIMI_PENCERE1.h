#pragma once
// "Araç Seçimi": the vehicles of the local table ARACLAR, each with its usual driver and its
// capacity, for the load notification window's plates and drivers; its upkeep tab is the only
// place where vehicles are added, changed or removed.

#include "DatabasePicker.h"

#include <QGroupBox>
#include <QStringList>

class Navigator;
class QButtonGroup;
class QLineEdit;
class QTabWidget;
class QTableView;
class QWidget;
class TableDataSet;

// A group of radio buttons in columns whose selected item is read and set by its index.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString &caption, const QStringList &items, int columns, QWidget *parent = nullptr);
    int ItemIndex() const;
    void setItemIndex(int index);

signals:
    void itemIndexChanged(int index);

private:
    QButtonGroup *m_buttons;
};

class TARAC_SOFOR_SECIMI_PENCERE : public DatabasePicker {
    Q_OBJECT
public:
    // The search kinds of RadioGroup1.
    enum { AramaPlaka = 0, AramaAdi = 1 };

    explicit TARAC_SOFOR_SECIMI_PENCERE(QWidget *parent = nullptr);

    TableDataSet *UniQRY_ARACLAR;
    QLineEdit *Edit1UNVAN;
    RadioGroup *RadioGroup1; // "Plaka" searches PLAKA, "Adı" searches SOFOR
    QLineEdit *DBEdit1;
    QLineEdit *DBEdit2;
    QLineEdit *DBEdit3;
    QLineEdit *DBEdit4;

    void FormCreate() {}
    void Edit1UNVANChange();

protected:
    void FormShow() override;
};

extern TARAC_SOFOR_SECIMI_PENCERE *ARAC_SOFOR_SECIMI_PENCERE;
