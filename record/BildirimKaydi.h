#pragma once
// The writer of the record of notifications sent: one row of BILDIRIM_KAYDI per send of a trip
// and one row of BILDIRIM_KAYDI_YUK per load, written on the notification moments of
// NotificationEvents through one database connection.
//
// The row is written, committed, before the request leaves ("GÖNDERİLİYOR") and completed when
// the reply is read or the send fails, so that a crash or a cut transfer leaves a row behind
// that says so. A cancellation marks the load of its reference number.
//
// The record never stands in the way of a send: a write that fails is rolled back and reported
// through writeFailed (the program logs it, korva-cli prints it), and the send goes on. A
// database without the record tables leaves the writer off (isOn() false, startText() says how
// to add them); the program then works as before.
//
// The program makes one at sign-in (Session::startRecord), korva-cli one when given a database:
//
//     BildirimKaydi record(connectionName, user);
//     if (!record.startText().isEmpty()) log(record.startText());
//     QObject::connect(&record, &BildirimKaydi::writeFailed, ..., [](const QString &text) { ... });

#include <QObject>
#include <QString>

#include <functional>

class QSqlQuery;

namespace uKorva::WS {
struct TYukBilgisi;
struct TYukKaydiSonuc;
} // namespace uKorva::WS
struct ExchangeLogFiles;
struct ServiceExchange;

class BildirimKaydi : public QObject {
    Q_OBJECT
public:
    // The states of a send, as DURUM holds them.
    static const QString Gonderiliyor;     // "GÖNDERİLİYOR": the request is leaving, no answer yet
    static const QString Gonderildi;       // "GÖNDERİLDİ": every load accepted
    static const QString Kismen;           // "KISMEN": some loads accepted
    static const QString Reddedildi;       // "REDDEDİLDİ": the service accepted none
    static const QString Hata;             // "HATA": the request never reached the service
    static const QString SonucuBilinmiyor; // "SONUCU BİLİNMİYOR": it may have reached it

    // What the program says when the database has no record tables.
    static const QString TablesMissingText;

    // Hooks onto the notification moments when the connection's database holds the record tables,
    // writing as user from this computer (QSysInfo::machineHostName()). Rows of this computer
    // still "GÖNDERİLİYOR" are left from a run that ended during a send: they become
    // "SONUCU BİLİNMİYOR" (leftoversMarked() counts them). startText() tells what the caller
    // should say of the start.
    explicit BildirimKaydi(const QString &connectionName, const QString &user, QObject *parent = nullptr);
    ~BildirimKaydi() override;

    bool isOn() const { return m_on; }
    // What the start has to say, for the output window or standard error: why the writer is off,
    // or that the left-over rows could not be marked. Empty when all went well.
    QString startText() const { return m_startText; }
    int leftoversMarked() const { return m_leftovers; }
    QString computerName() const { return m_computer; }
    // The ID of the BILDIRIM_KAYDI row of the latest send, 0 when none was written.
    qint64 lastSendId() const { return m_sendId; }

signals:
    // A write of the record failed and was rolled back; the send went on. text says what and why.
    void writeFailed(const QString &text);

private:
    void tripAboutToBeSent(const uKorva::WS::TYukBilgisi &trip);
    void tripResultReceived(const uKorva::WS::TYukBilgisi &trip, const uKorva::WS::TYukKaydiSonuc &result,
                            const ExchangeLogFiles &log, const ServiceExchange &exchange);
    void sendFailed(const uKorva::WS::TYukBilgisi &trip, const QString &error, bool mayHaveReachedService,
                    const ServiceExchange &exchange);
    void notificationCancelled(qint64 bildirimId, const QString &iptalTurKodu);

    void markLeftovers();
    void report(const QString &what, const QString &reason);
    bool completeSend(const QString &durum, const QString &hata, const ServiceExchange &exchange,
                      const QString &what, const std::function<bool(QSqlQuery &, QString *)> &loads);

    QString m_connection;
    QString m_user;
    QString m_computer;
    bool m_on = false;
    QString m_startText;
    int m_leftovers = 0;
    qint64 m_sendId = 0;
};
