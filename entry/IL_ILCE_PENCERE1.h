#pragma once
// "İl ve İlçeler": the districts of the local table ILCE_LISTESI with their provinces, for the
// load item editor's loading and unloading place, with an upkeep tab for the table itself. The
// two search edits work independently, one on the district name, one on its code.

#include "DatabasePicker.h"

class Navigator;
class QLineEdit;
class QTabWidget;
class QTableView;
class QWidget;
class TableDataSet;

class TIL_ILCE_PENCERE : public DatabasePicker {
    Q_OBJECT
public:
    explicit TIL_ILCE_PENCERE(QWidget *parent = nullptr);

    TableDataSet *UniQRY_ILCELER;
    QLineEdit *Edit1UNVAN;
    QLineEdit *EditMERNIS_KODU;
    QLineEdit *DBEdit1;
    QLineEdit *DBEdit2;
    QLineEdit *DBEdit3;
    QLineEdit *DBEdit4;

    void Edit1UNVANChange();
    void EditMERNIS_KODUChange();

protected:
    void FormShow() override;
};

extern TIL_ILCE_PENCERE *IL_ILCE_PENCERE;
