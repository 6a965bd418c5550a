#pragma once
// The user accounts editor: a grid and a navigator over the whole table KULLANICILAR. What is
// typed is stored, each post and deletion at once, with one rule: a row whose right is "Admin"
// needs a password of at least eight characters that is not only blanks.

#include "KorvaWindow.h"

#include <QDialog>
#include <QString>

class QStyledItemDelegate;
class QTableView;
class Navigator;
class TableDataSet;

class TKULLANICI_HESAPLARI_PENCERE : public KorvaWindow<QDialog> {
    Q_OBJECT
public:
    explicit TKULLANICI_HESAPLARI_PENCERE(QWidget *parent = nullptr);

    // "select * from KULLANICILAR"; not the login window's query of the same name, which
    // holds the signed-in user.
    TableDataSet *UniQueryKULLANICI;
    QTableView *DBGrid1;
    Navigator *DBNavigator1;

    // The rights the YETKI column offers; any other text can still be typed.
    static const QStringList Rights;

public slots:
    void FormShow() override;
    void FormClose() override;

private:
    void showColumns();

    QStyledItemDelegate *m_rightDelegate;
};

extern TKULLANICI_HESAPLARI_PENCERE *KULLANICI_HESAPLARI_PENCERE;
