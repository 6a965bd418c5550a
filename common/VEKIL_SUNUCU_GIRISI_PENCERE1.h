#pragma once
// The login an office proxy asks for (HTTP 407) before it lets a service call through. It is
// asked while the call waits, at most once per run unless the proxy refuses the answer, and
// never filled with the service's own user name or password.

#include "KorvaWindow.h"
#include "SoapTransport.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

class TVEKIL_SUNUCU_GIRISI_PENCERE : public KorvaWindow<QDialog> {
    Q_OBJECT
public:
    explicit TVEKIL_SUNUCU_GIRISI_PENCERE(const QString &proxy, QWidget *parent = nullptr);

    QLabel *LabelVEKIL_SUNUCU;
    QLineEdit *EditKULLANICI_ADI;
    QLineEdit *EditSIFRE;
    QPushButton *ButtonTAMAM;
    QPushButton *ButtonIPTAL;

    // Shows the window modally for proxy ("host:port"); the login when "Tamam" ended it.
    static std::optional<korvaesya::soap::ProxyLogin> ask(const QString &proxy);
};
