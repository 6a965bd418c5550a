#pragma once
// "Belge İptali": cancels one notification at the service, with a type code typed or picked
// from the service's list. Each showing starts with an empty number, where the cursor stands;
// the type code is kept for the whole run. A cancellation is sent only once its number was
// confirmed.

#include "KorvaWindow.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class TBELGE_IPTALI_PENCERE : public KorvaWindow<QDialog> {
    Q_OBJECT
public:
    explicit TBELGE_IPTALI_PENCERE(QWidget *parent = nullptr);

    QLineEdit *edtBildirimNo;   // typed digits only
    QLineEdit *edtIptalTurKodu; // sent as it stands, also empty
    QPushButton *BitBtn5;
    QPushButton *Button1;

    void BitBtn5Click();
    void Button1Click();

protected:
    // Empties the number and puts the cursor in it, so a new number never goes into the type
    // code and the previous notification is never cancelled by a stray press.
    void FormShow() override;

private:
    void Log(const QString &text);
};

extern TBELGE_IPTALI_PENCERE *BELGE_IPTALI_PENCERE;
