#pragma once
// The moments of a notification that other parts of the program react to, raised by the
// operations (uKorva::WS) and by the report save, so that the windows and korva-cli raise the
// same ones: a trip about to be sent, its result, a failed send, a cancellation, a saved report.
//
// To hook on (a record of every notification sent, a reminder), connect to the one instance:
//
//     QObject::connect(&NotificationEvents::instance(), &NotificationEvents::tripResultReceived,
//                      receiver, [](const TYukBilgisi &trip, const TYukKaydiSonuc &result,
//                                   const ExchangeLogFiles &log) { ... });
//
// Each signal is emitted in the thread of the operation, before the operation returns; a direct
// connection therefore sees it before the window or the command shows the outcome. The window
// that causes a moment neither knows nor waits for what hangs on it.

#include "uKorva_WS.h"

#include <QObject>
#include <QString>

// Where the exchange of one operation was logged: the request and reply files of the exchange
// log, empty when the log is off.
struct ExchangeLogFiles {
    QString request;
    QString reply;
};

// The exchange of one operation as text, whether the exchange log is on or off: the request with
// the service password masked, as the log writes it, and the reply as it was read (empty when
// none came).
struct ServiceExchange {
    QString request;
    QString reply;
};

class NotificationEvents : public QObject {
    Q_OBJECT
public:
    // The program-wide instance; it lives as long as the program.
    static NotificationEvents &instance();

signals:
    // The trip is about to go to the service, as the new-notification operation received it.
    void tripAboutToBeSent(const uKorva::WS::TYukBilgisi &trip);
    // The service answered the trip: its result with the result of each load, and where the
    // exchange was logged, and the exchange itself.
    void tripResultReceived(const uKorva::WS::TYukBilgisi &trip, const uKorva::WS::TYukKaydiSonuc &result,
                            const ExchangeLogFiles &log, const ServiceExchange &exchange);
    // The trip was not accepted: the failure's text (LastError) and whether the request may have
    // reached the service before it failed, so that it may have been carried out all the same;
    // and as much of the exchange as took place (a refusal's reply included).
    void sendFailed(const uKorva::WS::TYukBilgisi &trip, const QString &error, bool mayHaveReachedService,
                    const ServiceExchange &exchange);
    // The service cancelled the notification of that number, for that cancellation type.
    void notificationCancelled(qint64 bildirimId, const QString &iptalTurKodu);
    // A report PDF was written whole to this path.
    void reportSaved(const QString &path);

private:
    NotificationEvents() = default;
};
