#pragma once
// The service account window: the firm's title and tax number, the address of the ministry's
// service and the account the calls sign in with, all in the one row of AYARLAR. Saved values
// reach the database only; the running program keeps what it loaded when the main window
// was shown.

#include "KorvaWindow.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class TableDataSet;

class TBAKANLIK_BILGILERI_PENCERE : public KorvaWindow<QDialog> {
    Q_OBJECT
public:
    explicit TBAKANLIK_BILGILERI_PENCERE(QWidget *parent = nullptr);

    QLabel *Label1;
    QLineEdit *EditFIRMA_UNVANI;
    QLabel *Label2;
    QLineEdit *EditVERGI_NO;
    QLabel *Label3;
    QLineEdit *EditBAKANLIK_LINK;
    QPushButton *Button1; // "Test Servisi"
    QPushButton *Button2; // "Gerçek Servis"
    QLabel *Label4;
    QLineEdit *EditKULLANICI_ADI;
    QLabel *Label5;
    QLineEdit *EditSIFRE;
    QPushButton *ButtonOK;
    // "select * from AYARLAR" on the shared connection, open while the window is shown.
    TableDataSet *UniQueryAYARLAR;

    // The addresses the two buttons fill in, and the test service's demonstration account.
    static QString testServiceAddress();
    static QString liveServiceAddress();
    static const QString TestServiceUser;
    static const QString TestServicePassword;

public slots:
    void FormShow() override;
    void FormClose() override;
    void Button1Click();
    void Button2Click();
    void ButtonOKClick();
};

extern TBAKANLIK_BILGILERI_PENCERE *BAKANLIK_BILGILERI_PENCERE;
