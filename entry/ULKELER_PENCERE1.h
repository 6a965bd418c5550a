#pragma once
// "Ülkeler": the countries of the local table ULKE_LISTESI, for the load item editor's loading
// and unloading country. The list has no upkeep in the program.

#include "DatabasePicker.h"

class QLineEdit;
class QWidget;
class TableDataSet;

class TULKELER_PENCERE : public DatabasePicker {
    Q_OBJECT
public:
    explicit TULKELER_PENCERE(QWidget *parent = nullptr);

    TableDataSet *UniQRY_ULKELER;
    QLineEdit *Edit1UNVAN;

    void Edit1UNVANChange();

protected:
    void FormShow() override;
};

extern TULKELER_PENCERE *ULKELER_PENCERE;
