#pragma once
// The connection dialog: which database the program uses (a SQL Server or PostgreSQL database
// or a database file), the server login or the file, and the firm's title and tax number. Saving applies the
// values to the shared connection, tries it, stores them in the settings store and writes the
// firm columns of AYARLAR. The dialog never shows the stored values: it lays itself out afresh
// from its kind at every show.

#include "KorvaWindow.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QFileDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class TSQL_SUNUCU_AYARLARI : public KorvaWindow<QDialog> {
    Q_OBJECT
public:
    explicit TSQL_SUNUCU_AYARLARI(QWidget *parent = nullptr);

    // index 0 "Access Veritabanı", 1 "SQL Veritabanı", 2 "PostgreSQL Veritabanı"
    QComboBox *ComboBoxVERITABANI_TURU;
    QFrame *PanelFIRMA;
    QLabel *Label5;
    QLineEdit *EditFIRMA_UNVAN;
    QLabel *Label6;
    QLineEdit *EditVERGI_NO;
    QFrame *PanelSUNUCU;
    QLabel *Label1;
    QLineEdit *edtSUNUCU;
    QLabel *Label2;
    QLineEdit *edtKULLANICI;
    QLabel *Label3;
    QLineEdit *edtSIFRE1;
    // PostgreSQL's SSL choice, shown for that kind only: "prefer" (the default) or "require".
    QLabel *LabelSSL;
    QComboBox *ComboBoxSSL;
    QFrame *PanelDATA;
    QLabel *Label4;
    QLineEdit *edtDATA;
    QPushButton *Button1;
    QPushButton *SPED_BTN_1;
    QPushButton *SpeedButton1;
    QFileDialog *OpenDialog1;

    // The database file proposed for the file kind: the program's folder followed by
    // "System64.ocx".
    static QString defaultDataPath();

public slots:
    void FormShow() override;
    void ComboBoxVERITABANI_TURUChange();
    void Button1Click();
    void SPED_BTN_1Click();
    void SpeedButton1Click();

private:
    void applyKindLayout();
};

extern TSQL_SUNUCU_AYARLARI *SQL_SUNUCU_AYARLARI;
