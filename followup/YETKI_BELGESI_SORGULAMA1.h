#pragma once
// "Yetki Belgesi Sorgula": which authorisation certificate covers a vehicle of the firm. The
// answers pile up in the memo until the window is shown again.

#include "KorvaWindow.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TYETKI_BELGESI_SORGULAMA : public KorvaWindow<QDialog> {
    Q_OBJECT
public:
    explicit TYETKI_BELGESI_SORGULAMA(QWidget *parent = nullptr);

    QLineEdit *edtPLAKA;
    QPushButton *Button2; // runs Button1Click
    QPlainTextEdit *Memo1;

    void FormShow() override;
    void Button1Click();

private:
    void Log(const QString &text);
};

extern TYETKI_BELGESI_SORGULAMA *YETKI_BELGESI_SORGULAMA;
