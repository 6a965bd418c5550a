#pragma once
// korva-sim in-process: the substitute KORVA service on a free 127.0.0.1 port, in the test's own
// thread (it answers while the client waits in its local event loop), with its notifications in
// memory unless a data file is given.
//
//     SimulatorFixture sim;                          // HTTP, in memory, demo account
//     QVERIFY2(sim.isValid(), qPrintable(sim.errorText()));
//     sim.applyToServiceLayer();                     // uKorva::WS::URL, Username, Password
//     // or store it in the settings row a window reads:
//     db.exec("update AYARLAR set LINK = '" + sim.url() + "', KULLANICI_ADI = '"
//             + SimulatorFixture::DemoUser + "', SIFRE = '" + SimulatorFixture::DemoPassword + "'");
//     ... the window or uKorva::WS calls the service ...
//     sim.notifications();                           // what it stored, by reference number
//     sim.notification(ref)->fields.value("durum");  // "Aktif" or "İptal Edildi"
//     sim.callLog();                                 // "time  operation  account  code" per call
//
// url() is the test path with "?wsdl", the form the client stores; liveUrl() the live path.
// Options: Tls::On serves HTTPS with tests/data/certs/server.pem (signed by tests/data/certs/
// ca.pem); delayMs answers every call late; dataFile keeps the notifications in SQLite;
// accounts adds accounts (user name to password) beside the demo one.
//
// StoredNotification::fields holds the request's elements under their wire names (plaka1,
// sofor1TcNo, yuklemeTarihi "dd/MM/yyyy", yuklemeSaati "HH:mm", yukMiktari, tasimaBedeli ...),
// and durum, bildirimTarihi, sonGuncellemeTarihi, iptalTurKodu, iptalAciklama.
//
// What the simulator knows (tools/korva-sim): the countries of korva-db's demo data, and the
// provinces and districts of the national address register (tools/korva-db/data/ilce-mernis.tsv):
// a district must belong to the province given (Esenyurt 2053 and Adalar 1103 in İstanbul 34,
// Çankaya 1231 in Ankara 6). Registry: plates 34ABC123, 06DEF456, 35GHJ789, 16KLM012 (the demo
// vehicles), 06KRV06, 35TIR35, 41KOC41 and 16BRS016 (no authorisation certificate); identity numbers
// 34567891238, 45678912316, 56789123416, 67891234594 (the demo drivers), 10000000146 (three
// certificates), 12345678950, and 23456789138 (known, no certificates). Transport type "2":
// units KG, TON, L, AD, PK, goods types 1..10 and 99 ("Diğer", needs yukDigerAciklama); type
// "1": units KG, TON, MG, L, PK, goods types 101..109 and 99, modes 1..4, a four-digit UN
// number. Cancellation types 1, 2, 3, 4, 9. Reference numbers start at 4300000001.

#include "korva-sim/KorvaSimulator.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class SimulatorFixture {
public:
    enum class Tls { Off, On };
    struct Options {
        Tls tls = Tls::Off;
        int delayMs = 0;
        QString dataFile;
        QHash<QString, QString> accounts;
        qint64 maxRequestBytes = 4 * 1024 * 1024;
    };

    static inline const QString DemoUser = KorvaSimulator::DemoUser;
    static inline const QString DemoPassword = KorvaSimulator::DemoPassword;

    SimulatorFixture();
    explicit SimulatorFixture(const Options &options);
    ~SimulatorFixture();
    SimulatorFixture(const SimulatorFixture &) = delete;
    SimulatorFixture &operator=(const SimulatorFixture &) = delete;

    bool isValid() const { return static_cast<bool>(simulator_); }
    QString errorText() const { return error_; }

    QString url() const;     // https?://127.0.0.1:PORT/services/g2g/kdgm/test/korvaesya?wsdl
    QString liveUrl() const; // the same on the live path
    quint16 port() const;

    // Points the service layer at the test path with the demo account; the exchange log off.
    void applyToServiceLayer() const;

    QList<StoredNotification> notifications() const;
    std::optional<StoredNotification> notification(qint64 referenceNumber) const;
    QStringList callLog() const { return *log_; }

    KorvaSimulator &simulator() { return *simulator_; }

private:
    std::shared_ptr<QStringList> log_ = std::make_shared<QStringList>();
    std::unique_ptr<KorvaSimulator> simulator_;
    QString error_;
};

// The reference number a "BELGE EKLENMİŞTİR KORVA Bildirim Ref. No:" box carries; -1 when the box
// is another or no number follows its prefix.
inline qint64 referenceIn(const QString &box)
{
    static const QString prefix = QStringLiteral("BELGE EKLENMİŞTİR KORVA Bildirim Ref. No:");
    if (!box.startsWith(prefix))
        return -1;
    bool isNumber = false;
    const qint64 reference = box.mid(prefix.size()).trimmed().toLongLong(&isNumber);
    return isNumber ? reference : -1;
}
