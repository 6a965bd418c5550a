// The named moments of a notification: what a send, a failed send, a cancellation and a saved
// report raise, with which records, against the substitute service and a cut connection.

#include "NotificationEvents.h"
#include "ScriptedHttpServer.h"
#include "SimulatorFixture.h"
#include "uKorva_WS.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace uKorva;

namespace {

// One load the substitute service accepts: the demo vehicle and driver, Esenyurt to Çankaya.
WS::TYukBilgisi acceptedTrip()
{
    WS::TYukBilgisi trip;
    trip.Plaka1 = QStringLiteral("34ABC123");
    trip.Sofor1TCNo = QStringLiteral("34567891238");
    trip.TasimaTuruKodu = QStringLiteral("2");
    trip.FirmaSeferNo = QStringLiteral("SEFER-1");
    WS::TYuk yuk;
    yuk.FirmaYukNo = QStringLiteral("YUK-1");
    yuk.GonderenVergiNo = QStringLiteral("1234567890");
    yuk.GonderenUnvan = QStringLiteral("Örnek Tekstil A.Ş.");
    yuk.AliciVergiNo = QStringLiteral("9876543210");
    yuk.AliciUnvan = QStringLiteral("Anadolu Giyim Ltd.");
    yuk.YuklemeUlkeKodu = QStringLiteral("TR");
    yuk.YuklemeIlMernisKodu = QStringLiteral("34");
    yuk.YuklemeIlceMernisKodu = QStringLiteral("2053");
    yuk.BosaltmaUlkeKodu = QStringLiteral("TR");
    yuk.BosaltmaIlMernisKodu = QStringLiteral("6");
    yuk.BosaltmaIlceMernisKodu = QStringLiteral("1231");
    yuk.YuklemeTarihi = QDate(2020, 1, 5);
    yuk.YuklemeSaati = QTime(9, 5);
    yuk.BosaltmaTarihi = QDate(2020, 1, 5);
    yuk.BosaltmaSaati = QTime(18, 30);
    yuk.YukCinsId = QStringLiteral("1");
    yuk.YukBirimi = QStringLiteral("KG");
    yuk.YukMiktari = 12.5;
    yuk.TasimaBedeli = Amount::fromDouble(1500);
    trip.Yukler = {yuk};
    return trip;
}

// Every moment raised while it lives, in order, each as its name and what it carried.
class Moments {
public:
    // One struct serves every kind of signal; fields a signal does not carry keep their defaults.
    // text holds the error, the cancellation type or the report path, depending on the name.
    struct Moment {
        QString name;
        WS::TYukBilgisi trip;
        WS::TYukKaydiSonuc result;
        ExchangeLogFiles log;
        ServiceExchange exchange;
        QString text;
        bool mayHaveReachedService = false;
        qint64 number = 0;
    };

    Moments()
    {
        // Every connection uses m_context as its context object. The tests read names() right
        // after each call without running an event loop, so they rely on the signals being
        // delivered directly on this thread.
        NotificationEvents *events = &NotificationEvents::instance();
        QObject::connect(events, &NotificationEvents::tripAboutToBeSent, &m_context,
                         [this](const WS::TYukBilgisi &trip) { add("tripAboutToBeSent").trip = trip; });
        QObject::connect(events, &NotificationEvents::tripResultReceived, &m_context,
                         [this](const WS::TYukBilgisi &trip, const WS::TYukKaydiSonuc &result,
                                const ExchangeLogFiles &log, const ServiceExchange &exchange) {
                             Moment &moment = add("tripResultReceived");
                             moment.trip = trip;
                             moment.result = result;
                             moment.log = log;
                             moment.exchange = exchange;
                         });
        QObject::connect(events, &NotificationEvents::sendFailed, &m_context,
                         [this](const WS::TYukBilgisi &trip, const QString &error, bool mayHaveReached,
                                const ServiceExchange &exchange) {
                             Moment &moment = add("sendFailed");
                             moment.trip = trip;
                             moment.exchange = exchange;
                             moment.text = error;
                             moment.mayHaveReachedService = mayHaveReached;
                         });
        QObject::connect(events, &NotificationEvents::notificationCancelled, &m_context,
                         [this](qint64 number, const QString &type) {
                             Moment &moment = add("notificationCancelled");
                             moment.number = number;
                             moment.text = type;
                         });
        QObject::connect(events, &NotificationEvents::reportSaved, &m_context,
                         [this](const QString &path) { add("reportSaved").text = path; });
    }

    const QList<Moment> &seen() const { return m_seen; }
    QStringList names() const
    {
        QStringList names;
        for (const Moment &moment : m_seen)
            names.append(moment.name);
        return names;
    }

private:
    // The returned reference is valid only until the next append, which may reallocate the list.
    // Each handler fills its fields before another add can happen.
    Moment &add(const char *name)
    {
        m_seen.append(Moment());
        m_seen.last().name = QString::fromLatin1(name);
        return m_seen.last();
    }

    QObject m_context; // disconnects every hook when the recorder goes
    QList<Moment> m_seen;
};

} // namespace

class NotificationEventsTest : public QObject {
    Q_OBJECT
private slots:
    // The WS settings are globals that outlive each test function, so this reset turns off the
    // exchange log that some tests switch on and clears any proxy.
    void init()
    {
        WS::XMLLog = false;
        WS::Proxy.clear();
    }

    void aSentTripRaisesItselfThenItsResultWithTheLogFiles()
    {
        SimulatorFixture sim;
        // If the substitute service did not start, the test stops and shows the fixture's error
        // text.
        QVERIFY2(sim.isValid(), qPrintable(sim.errorText()));
        sim.applyToServiceLayer();
        QTemporaryDir logs;
        WS::XMLLog = true;
        // The log goes into a temporary folder that is deleted when the test ends; the expected
        // file names are request_ or response_ followed by the operation name.
        WS::XMLLogDir = logs.path();

        // The recorder is created only after setup, so it records just the moments of this one
        // send.
        Moments moments;
        const WS::TYukBilgisi trip = acceptedTrip();
        WS::TYukKaydiSonuc result;
        QVERIFY2(WS::YeniYukKaydiBildir(trip, result), qPrintable(WS::LastError));

        QCOMPARE(moments.names(), QStringList({"tripAboutToBeSent", "tripResultReceived"}));
        // Both moments must carry the trip that was sent, including its single load.
        for (const auto &moment : moments.seen()) {
            QCOMPARE(moment.trip.Plaka1, trip.Plaka1);
            QCOMPARE(moment.trip.Yukler.size(), 1);
            QCOMPARE(moment.trip.Yukler.first().FirmaYukNo, QStringLiteral("YUK-1"));
        }
        const auto &received = moments.seen().last();
        QCOMPARE(sim.notifications().size(), 1);
        QCOMPARE(received.result.YukSonuclari.size(), 1);
        QCOMPARE(received.result.YukSonuclari.first().SonucKodu, 0);
        // The reference number in the result must equal the one the substitute service recorded
        // for its only notification.
        QCOMPARE(received.result.YukSonuclari.first().KorvaBildirimReferansNo,
                 sim.notifications().first().referenceNumber);
        QCOMPARE(received.log.request, QDir(logs.path()).filePath("request_yeniYukKaydiBildir.xml"));
        QCOMPARE(received.log.reply, QDir(logs.path()).filePath("response_yeniYukKaydiBildir.xml"));
        QVERIFY(QFile::exists(received.log.request));
        QVERIFY(QFile::exists(received.log.reply));
    }

    void withoutTheExchangeLogTheResultNamesNoFiles()
    {
        SimulatorFixture sim;
        QVERIFY2(sim.isValid(), qPrintable(sim.errorText()));
        sim.applyToServiceLayer();
        Moments moments;
        WS::TYukKaydiSonuc result;
        QVERIFY2(WS::YeniYukKaydiBildir(acceptedTrip(), result), qPrintable(WS::LastError));
        QCOMPARE(moments.names().last(), QStringLiteral("tripResultReceived"));
        // With the log off, which init ensures, no file paths are reported.
        QVERIFY(moments.seen().last().log.request.isEmpty());
        QVERIFY(moments.seen().last().log.reply.isEmpty());
        // The exchange itself comes all the same, the service password masked as the log masks it.
        const ServiceExchange &exchange = moments.seen().last().exchange;
        QVERIFY2(exchange.request.contains(QStringLiteral("<firmaSeferNo>SEFER-1</firmaSeferNo>")),
                 qPrintable(exchange.request));
        QVERIFY(exchange.request.contains(QStringLiteral("********")));
        // WS::Password is whatever applyToServiceLayer set, and its text must not appear anywhere
        // in the reported request.
        QVERIFY(!exchange.request.contains(WS::Password));
        QVERIFY2(
            exchange.reply.contains(QString::number(result.YukSonuclari.first().KorvaBildirimReferansNo)),
            qPrintable(exchange.reply));
    }

    void aFailedSendRaisesTheErrorAndWhetherItMayHaveReachedTheService_data()
    {
        // In the cut case the server drops the connection after the request has arrived, so
        // whether the service acted is unknown. A refusal is a complete answer, so that case
        // reports false.
        QTest::addColumn<bool>("cut");
        QTest::addColumn<bool>("mayHaveReached");
        QTest::newRow("connection cut after the request left") << true << true;
        QTest::newRow("refused by the service") << false << false;
    }

    void aFailedSendRaisesTheErrorAndWhetherItMayHaveReachedTheService()
    {
        QFETCH(bool, cut);
        QFETCH(bool, mayHaveReached);
        ScriptedHttpServer server;
        QVERIFY2(server.isListening(), qPrintable(server.errorText()));
        // The scripted reply carries result code 1, a refusal, together with its message.
        ScriptedHttpServer::Reply reply = ScriptedHttpServer::soap(ScriptedHttpServer::envelope(
            "<ns2:yeniYukKaydiBildirResponse xmlns:ns2=\"http://esya.korva.gov.tr/\"><return>"
            "<sonucKodu>1</sonucKodu><sonucMesaji>Plaka geçersiz</sonucMesaji>"
            "</return></ns2:yeniYukKaydiBildirResponse>"));
        // With closeWithoutAnswer set, the same scripted reply becomes a connection closed without
        // any answer.
        reply.closeWithoutAnswer = cut;
        server.enqueue(reply);
        // This test uses no fixture; it points the service layer straight at the scripted server
        // and sets the credentials that the request must later hide.
        WS::URL = server.url();
        WS::Username = QStringLiteral("kullanici");
        WS::Password = QStringLiteral("gizli");

        Moments moments;
        WS::TYukKaydiSonuc result;
        QVERIFY(!WS::YeniYukKaydiBildir(acceptedTrip(), result));

        QCOMPARE(moments.names(), QStringList({"tripAboutToBeSent", "sendFailed"}));
        const auto &failed = moments.seen().last();
        // The reported error is the very text left in WS::LastError.
        QCOMPARE(failed.text, WS::LastError);
        QVERIFY(!failed.text.isEmpty());
        QCOMPARE(failed.mayHaveReachedService, mayHaveReached);
        QCOMPARE(failed.trip.Plaka1, QStringLiteral("34ABC123"));
        // Exactly one request reached the server, so the send was not retried after the failure.
        QCOMPARE(server.requests().size(), 1);
        // As much of the exchange as took place: the request, and the refusal's reply when one came.
        QVERIFY(failed.exchange.request.contains(QStringLiteral("<plaka1>34ABC123</plaka1>")));
        QVERIFY(!failed.exchange.request.contains(QStringLiteral("gizli")));
        // The refusal's text appears in the reported reply only when the server actually answered.
        QCOMPARE(failed.exchange.reply.contains(QStringLiteral("Plaka geçersiz")), !cut);
    }

    void aCancellationRaisesItsNumberAndTypeOnlyWhenTheServiceCancelled()
    {
        SimulatorFixture sim;
        QVERIFY2(sim.isValid(), qPrintable(sim.errorText()));
        sim.applyToServiceLayer();
        WS::TYukKaydiSonuc result;
        QVERIFY2(WS::YeniYukKaydiBildir(acceptedTrip(), result), qPrintable(WS::LastError));
        // The reference number of the first send is used for both cancellation attempts.
        const qint64 reference = result.YukSonuclari.first().KorvaBildirimReferansNo;

        // The recorder starts after the send, so the send's own moments are not in the list.
        Moments moments;
        QVERIFY2(WS::YukBildirimiIptalEt(reference, QStringLiteral("1")), qPrintable(WS::LastError));
        QCOMPARE(moments.names(), QStringList({"notificationCancelled"}));
        QCOMPARE(moments.seen().first().number, reference);
        QCOMPARE(moments.seen().first().text, QStringLiteral("1"));

        // A notification that is no longer active is refused, and nothing was cancelled.
        QVERIFY(!WS::YukBildirimiIptalEt(reference, QStringLiteral("1")));
        QCOMPARE(moments.names().size(), 1);
    }

    void aReportWrittenWholeRaisesItsPathAndAFailedSaveNothing()
    {
        QTemporaryDir folder;
        Moments moments;
        const QString path = QDir(folder.path()).filePath("rapor.pdf");
        QString reason;
        QVERIFY2(WS::SaveReport(path, "%PDF-1.4 rapor", &reason), qPrintable(reason));
        QCOMPARE(moments.names(), QStringList({"reportSaved"}));
        QCOMPARE(moments.seen().first().text, path);

        // A folder in the file's place: the save fails, says why, and raises nothing.
        const QString blocked = QDir(folder.path()).filePath("klasor.pdf");
        // A directory created at the file's path makes writing the file fail.
        QVERIFY(QDir().mkpath(blocked));
        QVERIFY(!WS::SaveReport(blocked, "%PDF-1.4", &reason));
        QVERIFY(!reason.isEmpty());
        QCOMPARE(moments.names().size(), 1);
    }
};

QTEST_GUILESS_MAIN(NotificationEventsTest)
#include "tst_notificationevents.moc"
