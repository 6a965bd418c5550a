#pragma once
// "Araç Muayene Sorgula": until when a vehicle's technical inspection is valid.

#include "KorvaWindow.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class TARAC_MUAYENE_SORGULA_PENCERE : public KorvaWindow<QDialog> {
    Q_OBJECT
public:
    explicit TARAC_MUAYENE_SORGULA_PENCERE(QWidget *parent = nullptr);

    QLineEdit *edtPlaka1;
    QPushButton *Button1;

    void FormShow() override;
    void Button1Click();

private:
    void Log(const QString &text);
};

extern TARAC_MUAYENE_SORGULA_PENCERE *ARAC_MUAYENE_SORGULA_PENCERE;
