#pragma once
// "Mesleki Yeterlilik Sorgula": which professional competence certificates a driver holds, one
// message box per certificate.

#include "KorvaWindow.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class TMESLEKI_YETERLILIK_SORGULA_PENCERE : public KorvaWindow<QDialog> {
    Q_OBJECT
public:
    explicit TMESLEKI_YETERLILIK_SORGULA_PENCERE(QWidget *parent = nullptr);

    QLineEdit *edtSofor1TCNo;
    QPushButton *Button1;

    void FormShow() override;
    void Button1Click();

private:
    void Log(const QString &text);
};

extern TMESLEKI_YETERLILIK_SORGULA_PENCERE *MESLEKI_YETERLILIK_SORGULA_PENCERE;
