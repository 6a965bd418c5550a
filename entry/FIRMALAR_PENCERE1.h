#pragma once
// "Firma Ünvanı": the firms of the local table FIRMALAR, for the load item editor's sender and
// receiver, with an upkeep tab for the table itself.

#include "DatabasePicker.h"

class Navigator;
class QLineEdit;
class QTabWidget;
class QTableView;
class QWidget;
class TableDataSet;

class TFIRMALAR_PENCERE : public DatabasePicker {
    Q_OBJECT
public:
    explicit TFIRMALAR_PENCERE(QWidget *parent = nullptr);

    TableDataSet *UniQRY_FIRMALAR;
    QLineEdit *Edit1UNVAN;
    QLineEdit *DBEdit1;
    QLineEdit *DBEdit2;
    QLineEdit *DBEdit3;
    QLineEdit *DBEdit4;
    QLineEdit *DBEdit5;

    void Edit1UNVANChange();

protected:
    void FormShow() override;
};

extern TFIRMALAR_PENCERE *FIRMALAR_PENCERE;
