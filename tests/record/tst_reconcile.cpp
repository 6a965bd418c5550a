// Sends whose outcome is unknown, settled with the substitute service over real HTTP: a send cut
// after its request left, a trip the service never got, a trip it got in part, look-alike
// notifications that are not this send's, a service that cannot be asked; and the notice after
// a sign-in that lists such sends and queries them.

#include "ConnectProxy.h"
#include "Database.h"
#include "KULLANICI_GIRISI_PENCERE1.h"
#include "KorvaDb.h"
#include "NotificationEvents.h"
#include "Schema.h"
#include "ScreenFormat.h"
#include "SignedInApp.h"
#include "SimulatorFixture.h"
#include "UnknownOutcomeNotice.h"
#include "Uzlastirma.h"
#include "YukAlanlari.h"
#include "uKorva_WS.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <memory>

namespace WS = uKorva::WS;

namespace {

// The plate every trip in this suite carries. The service's list by plate and loading day is what
// reconciliation queries.
const QString Plate = QStringLiteral("34ABC123");
// A fixed past loading day, with notifications sent to the simulator for this day only.
const QDate LoadingDay(2020, 1, 5);
// The moment a recorded send started. The milliseconds exercise the "zzz" part of the format
// writeRecord stores.
const QDateTime SendStarted(LoadingDay, QTime(8, 50, 12, 345));

// A load the substitute service accepts, Esenyurt to Çankaya, with its own waybill and time.
WS::TYuk load(const QString &waybill, const QTime &loadingTime = QTime(9, 5))
{
    // The loading day is always LoadingDay and unloading is at 18:30 on the same day. Waybill,
    // sender and receiver tax numbers and loading time are the fields the look-alike rows vary one
    // at a time.
    WS::TYuk yuk;
    yuk.FirmaYukNo = waybill;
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
    yuk.YuklemeTarihi = LoadingDay;
    yuk.YuklemeSaati = loadingTime;
    yuk.BosaltmaTarihi = LoadingDay;
    yuk.BosaltmaSaati = QTime(18, 30);
    yuk.YukCinsId = QStringLiteral("1");
    yuk.YukBirimi = QStringLiteral("KG");
    yuk.YukMiktari = 12.5;
    // 1500 whole units, given as a double here.
    yuk.TasimaBedeli = Amount::fromDouble(1500);
    return yuk;
}

// A trip on Plate with one driver. The trip number defaults to "SEFER-1", and tests that need
// trips to differ pass their own.
WS::TYukBilgisi trip(const QList<WS::TYuk> &loads, const QString &seferNo = QStringLiteral("SEFER-1"))
{
    WS::TYukBilgisi bilgi;
    bilgi.Plaka1 = Plate;
    bilgi.Sofor1TCNo = QStringLiteral("34567891238");
    bilgi.TasimaTuruKodu = QStringLiteral("2");
    bilgi.FirmaSeferNo = seferNo;
    bilgi.Yukler = loads;
    return bilgi;
}

// The send goes to the service as the program sends it; its reference numbers in load order.
QList<qint64> sendAccepted(const WS::TYukBilgisi &bilgi)
{
    // A refused send returns an empty list after a warning, so the caller's size check fails with
    // the service's reason in the log.
    WS::TYukKaydiSonuc result;
    if (!WS::YeniYukKaydiBildir(bilgi, result)) {
        qWarning("send refused: %s", qPrintable(WS::LastError));
        return {};
    }
    QList<qint64> numbers;
    for (const WS::TYukSonuc &yuk : result.YukSonuclari)
        numbers << yuk.KorvaBildirimReferansNo;
    return numbers;
}

QVariant nullText()
{
    // A null value of string type, so the bound column becomes SQL NULL rather than an empty text.
    return QVariant(QMetaType::fromType<QString>());
}

// What the record's writer leaves when a send was cut: the send's row and one row per load, each
// field as sent, and no result. Returns the send's ID.
struct Send {
    // By default the send is one whose outcome is unknown. It started at SendStarted, has no
    // service address, and was made on "OFIS-PC" by "Operatör". The notice tests override the
    // computer and the user.
    explicit Send(const WS::TYukBilgisi &trip, const QString &state = Uzlastirma::SonucuBilinmiyor,
                  const QDateTime &start = SendStarted, const QString &address = QString(),
                  const QString &computer = QStringLiteral("OFIS-PC"),
                  const QString &user = QStringLiteral("Operatör"))
        : bilgi(trip), durum(state), started(start), adres(address), bilgisayar(computer), kullanici(user)
    {
    }
    WS::TYukBilgisi bilgi;
    QString durum;
    QDateTime started;
    QString adres;
    QString bilgisayar;
    QString kullanici;
    QList<qint64> references; // results already known, by load
};

// The send's row is written first, because each load row needs its ID.
qint64 writeRecord(QSqlDatabase db, const Send &send)
{
    // The loads' waybills are joined as the record keeps them, for example "IRS-1, IRS-2" for a
    // two-load trip.
    QStringList waybills;
    for (const WS::TYuk &yuk : send.bilgi.Yukler)
        waybills << yuk.FirmaYukNo;
    QSqlQuery row(db);
    row.prepare(
        QStringLiteral("INSERT INTO BILDIRIM_KAYDI (BASLAMA_ZAMANI, KULLANICI, BILGISAYAR, ADRES, "
                       "PLAKA1, PLAKA2, SOFOR1_TC_NO, SOFOR2_TC_NO, TASIMA_TURU_KODU, FIRMA_SEFER_NO, "
                       "FIRMA_YUK_NO, DURUM, HATA, ISTEK_XML) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?, ?)"));
    // The values are bound in the order of the column list above. The start is stored as text, for
    // example "2020-01-05T08:50:12.345" for SendStarted.
    const QVariantList values{send.started.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")),
                              send.kullanici,
                              send.bilgisayar,
                              send.adres,
                              send.bilgi.Plaka1,
                              send.bilgi.Plaka2,
                              send.bilgi.Sofor1TCNo,
                              send.bilgi.Sofor2TCNo,
                              send.bilgi.TasimaTuruKodu,
                              send.bilgi.FirmaSeferNo,
                              waybills.join(QStringLiteral(", ")),
                              send.durum,
                              send.durum == Uzlastirma::SonucuBilinmiyor
                                  ? QVariant(QStringLiteral("Bağlantı koptu; istek servise ulaşmış olabilir"))
                                  : nullText(),
                              QStringLiteral("<soap:Envelope/>")};
    for (const QVariant &value : values)
        row.addBindValue(value);
    // qFatal stops the whole test run, since every check after a failed insert would read a record
    // that was never written.
    if (!row.exec())
        qFatal("BILDIRIM_KAYDI: %s", qPrintable(row.lastError().text()));
    const qint64 id = row.lastInsertId().toLongLong();

    // One row per load. SIRA counts from 1 in load order, which is the order loadResults reads
    // back.
    for (int sira = 0; sira < send.bilgi.Yukler.size(); ++sira) {
        const WS::TYuk &yuk = send.bilgi.Yukler[sira];
        QStringList columns{QStringLiteral("BILDIRIM_KAYDI_ID"), QStringLiteral("SIRA")};
        QVariantList loadValues{id, sira + 1};
        // The columns and values come from the shared load-field table, in that table's order.
        // Dates are stored as ISO text, times as "HH:mm:ss", and numbers and amounts as the double
        // of their wire text.
        for (int alan = 0; alan < YukAlanlari::Count; ++alan) {
            const YukAlanlari::Alan &field = YukAlanlari::Alanlar[alan];
            columns << KorvaDb::loadColumnName(field.name.data());
            const QVariant value = field.get(yuk);
            switch (field.kind) {
            case YukAlanlari::Kind::Text: loadValues << value; break;
            case YukAlanlari::Kind::Date: loadValues << value.toDate().toString(Qt::ISODate); break;
            case YukAlanlari::Kind::Time:
                loadValues << value.toTime().toString(QStringLiteral("HH:mm:ss"));
                break;
            case YukAlanlari::Kind::Real:
            case YukAlanlari::Kind::Amount: loadValues << YukAlanlari::wireText(alan, yuk).toDouble(); break;
            }
        }
        // Only the first references.size() loads get a known result, with code 0 and their number.
        // The other loads have no result at all, as after a cut send.
        if (sira < send.references.size()) {
            columns << QStringLiteral("SONUC_KODU") << QStringLiteral("REFERANS_NO");
            loadValues << 0 << send.references[sira];
        }
        QSqlQuery insert(db);
        // There is one "?" per column. With two leading columns, Count load fields and two result
        // columns, for example, the statement has Count + 4 placeholders.
        insert.prepare(QStringLiteral("INSERT INTO BILDIRIM_KAYDI_YUK (%1) VALUES (%2)")
                           .arg(columns.join(QStringLiteral(", ")),
                                QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))));
        for (const QVariant &value : loadValues)
            insert.addBindValue(value);
        if (!insert.exec())
            qFatal("BILDIRIM_KAYDI_YUK: %s", qPrintable(insert.lastError().text()));
    }
    return id;
}

// The results of a send's loads in load order: "reference|code|message", NULL as "-".
QStringList loadResults(QSqlDatabase db, qint64 id)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT REFERANS_NO, SONUC_KODU, SONUC_MESAJI FROM BILDIRIM_KAYDI_YUK "
                                 "WHERE BILDIRIM_KAYDI_ID = ? ORDER BY SIRA"));
    query.addBindValue(id);
    query.exec();
    QStringList results;
    while (query.next()) {
        QStringList parts;
        for (int i = 0; i < 3; ++i)
            parts << (query.isNull(i) ? QStringLiteral("-") : query.value(i).toString());
        results << parts.join(QLatin1Char('|'));
    }
    return results;
}

QVariant sendColumn(QSqlDatabase db, qint64 id, const QString &column)
{
    QSqlQuery query(db);
    // The column name is pasted into the SQL text, and only the fixed names these tests use are
    // passed. A missing row gives an invalid QVariant.
    query.prepare(QStringLiteral("SELECT %1 FROM BILDIRIM_KAYDI WHERE ID = ?").arg(column));
    query.addBindValue(id);
    query.exec();
    return query.next() ? query.value(0) : QVariant();
}

// Every value of both record tables, to prove that nothing changed.
QStringList wholeRecord(QSqlDatabase db)
{
    // Both tables, every column, ordered by ID. NULL is written as "<NULL>" so that it stays
    // distinct from empty text when a list taken before reconciliation is compared with one taken
    // after.
    QStringList rows;
    for (const QString &table : {KorvaDb::RecordTable, KorvaDb::RecordLoadTable}) {
        QSqlQuery query(db);
        query.exec(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(table));
        while (query.next()) {
            QStringList values;
            for (int i = 0; i < query.record().count(); ++i)
                values << (query.isNull(i) ? QStringLiteral("<NULL>") : query.value(i).toString());
            rows << table + QLatin1Char(':') + values.join(QLatin1Char('|'));
        }
    }
    return rows;
}

// Counts every notification moment raised while it lives.
class MomentCounter {
public:
    // All five notification signals feed one count. m_context is the receiver of every connection,
    // so the connections end when the counter is destroyed and the lambdas never outlive this.
    MomentCounter()
    {
        NotificationEvents *events = &NotificationEvents::instance();
        QObject::connect(events, &NotificationEvents::tripAboutToBeSent, &m_context, [this] { ++count; });
        QObject::connect(events, &NotificationEvents::tripResultReceived, &m_context, [this] { ++count; });
        QObject::connect(events, &NotificationEvents::sendFailed, &m_context, [this] { ++count; });
        QObject::connect(events, &NotificationEvents::notificationCancelled, &m_context, [this] { ++count; });
        QObject::connect(events, &NotificationEvents::reportSaved, &m_context, [this] { ++count; });
    }
    int count = 0;

private:
    QObject m_context;
};

QString ref(qint64 number)
{
    return QString::number(number);
}

} // namespace

// Every test starts with a fresh simulator and an empty schema-only database whose connection is
// kept in db. Only the notice tests start the program itself.
class ReconcileTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The service layer's exchange log is off and no proxy is set, so the earlier test's
        // settings cannot leak in. applyToServiceLayer then points the service layer at this
        // simulator.
        WS::XMLLog = false;
        WS::Proxy.clear();
        sim = std::make_unique<SimulatorFixture>();
        QVERIFY2(sim->isValid(), qPrintable(sim->errorText()));
        sim->applyToServiceLayer();
        database = std::make_unique<TestDatabase>(TestDatabase::Content::SchemaOnly);
        QVERIFY2(database->isValid(), qPrintable(database->errorText()));
        db = database->open();
    }

    void cleanup()
    {
        // The connection handle is dropped before the database that owns it, and the program
        // before the database and the simulator.
        db = QSqlDatabase();
        app.reset();
        database.reset();
        sim.reset();
    }

    void sendCutAfterTheRequestLeftGetsTheReferenceNumbersTheServiceGave()
    {
        // The relay passes the request to the simulator but loses the answer. The service
        // therefore stores the trip while the send fails, with an error that says it may have
        // reached the service.
        ConnectProxy relay;
        relay.relayTo(sim->port());
        relay.setLoseAnswers(true);
        // Only the port in the address changes, so the send goes through the relay while
        // everything else about the address stays the same.
        WS::URL = sim->url().replace(QString::number(sim->port()), QString::number(relay.port()));
        const WS::TYukBilgisi bilgi = trip({load(QStringLiteral("IRS-1")), load(QStringLiteral("IRS-2"))});
        WS::TYukKaydiSonuc lost;
        QVERIFY(!WS::YeniYukKaydiBildir(bilgi, lost));
        QVERIFY(WS::LastErrorMayHaveReachedService);
        // The simulator holds both loads, and their numbers are collected by waybill, so the
        // expected results do not depend on the order of the store.
        const QList<StoredNotification> stored = sim->notifications();
        QCOMPARE(stored.size(), 2);
        QHash<QString, qint64> given; // by waybill
        for (const StoredNotification &n : stored)
            given.insert(n.fields.value(QStringLiteral("firmaYukNo")), n.referenceNumber);

        // The service layer goes back to the simulator's own address. The record then carries the
        // same address that reconciliation will ask.
        sim->applyToServiceLayer();
        const qint64 id = writeRecord(db, Send{bilgi, Uzlastirma::SonucuBilinmiyor, SendStarted, sim->url()});
        // The counter is made only after the lost send, so it sees only what reconciliation
        // raises.
        const MomentCounter moments;
        const Uzlastirma::Sonuc sonuc = Uzlastirma::uzlastir(db, id);

        QVERIFY2(sonuc.basarili(), qPrintable(sonuc.hata));
        QCOMPARE(sonuc.bulunan, 2);
        QCOMPARE(sonuc.bulunamayan, 0);
        QCOMPARE(sonuc.durum, Uzlastirma::Gonderildi);
        QCOMPARE(loadResults(db, id),
                 QStringList({ref(given.value("IRS-1")) + "|0|" + Uzlastirma::BulunduMesaji,
                              ref(given.value("IRS-2")) + "|0|" + Uzlastirma::BulunduMesaji}));
        QCOMPARE(sendColumn(db, id, "DURUM").toString(), Uzlastirma::Gonderildi);
        QVERIFY(sendColumn(db, id, "HATA").isNull());
        const QDateTime ended =
            QDateTime::fromString(sendColumn(db, id, "BITIS_ZAMANI").toString(), Qt::ISODateWithMs);
        QVERIFY(ended.isValid());
        // The end time is written at reconciliation, within a minute of now, rather than copied
        // from the start.
        QVERIFY(qAbs(ended.secsTo(QDateTime::currentDateTime())) < 60);
        QCOMPARE(moments.count, 0); // the queries are no sends
        // The message lists the numbers in load order and tells the user not to send again.
        QCOMPARE(Uzlastirma::sonucMetni(sonuc),
                 QStringLiteral("Servis bu seferi almış (Ref. No: %1, %2); yeniden göndermeyin.")
                     .arg(given.value("IRS-1"))
                     .arg(given.value("IRS-2")));
    }

    void tripTheServiceNeverGotIsMarkedNotReceived()
    {
        // No send reached the simulator, so the query finds nothing for the single load.
        const qint64 id = writeRecord(db, Send{trip({load(QStringLiteral("IRS-9"))})});
        const Uzlastirma::Sonuc sonuc = Uzlastirma::uzlastir(db, id);

        QVERIFY2(sonuc.basarili(), qPrintable(sonuc.hata));
        QCOMPARE(sonuc.bulunan, 0);
        QCOMPARE(sonuc.bulunamayan, 1);
        QCOMPARE(loadResults(db, id), QStringList({"-|-|Serviste bulunamadı"}));
        // The send becomes an error whose text allows sending again, and it still gets an end
        // time.
        QCOMPARE(sendColumn(db, id, "DURUM").toString(), QStringLiteral("HATA"));
        QCOMPARE(sendColumn(db, id, "HATA").toString(),
                 QStringLiteral("Servis bu seferi almamış; yeniden gönderilebilir."));
        QVERIFY(!sendColumn(db, id, "BITIS_ZAMANI").toString().isEmpty());
        QCOMPARE(Uzlastirma::sonucMetni(sonuc),
                 QStringLiteral("Servis bu seferi almamış; yeniden gönderilebilir."));
    }

    void sendBeforeMidnightIsFoundOnItsLoadingDay()
    {
        // The service lists a plate's notifications by loading day, which need not be the day
        // the send started.
        const WS::TYukBilgisi bilgi = trip({load(QStringLiteral("IRS-1"), QTime(1, 0))});
        // The trip loads at 01:00 on LoadingDay, but the record says the send started at 23:30 the
        // day before. The load is found only if the query uses the loading day, not the start day.
        const QList<qint64> held = sendAccepted(bilgi);
        QCOMPARE(held.size(), 1);
        const qint64 id = writeRecord(
            db, Send{bilgi, Uzlastirma::SonucuBilinmiyor, QDateTime(LoadingDay.addDays(-1), QTime(23, 30))});

        const Uzlastirma::Sonuc sonuc = Uzlastirma::uzlastir(db, id);

        QVERIFY2(sonuc.basarili(), qPrintable(sonuc.hata));
        QCOMPARE(loadResults(db, id), QStringList({ref(held[0]) + "|0|" + Uzlastirma::BulunduMesaji}));
    }

    void tripTheServiceGotInPartIsKismen()
    {
        // Only IRS-1 reached the service. The record holds IRS-1 and IRS-2, with IRS-2 loading at
        // 10:15.
        const QList<qint64> first = sendAccepted(trip({load(QStringLiteral("IRS-1"))}));
        QCOMPARE(first.size(), 1);
        const qint64 id = writeRecord(
            db, Send{trip({load(QStringLiteral("IRS-1")), load(QStringLiteral("IRS-2"), QTime(10, 15))})});
        const Uzlastirma::Sonuc sonuc = Uzlastirma::uzlastir(db, id);

        QVERIFY2(sonuc.basarili(), qPrintable(sonuc.hata));
        QCOMPARE(sonuc.durum, QStringLiteral("KISMEN"));
        QCOMPARE(loadResults(db, id),
                 QStringList({ref(first[0]) + "|0|" + Uzlastirma::BulunduMesaji, "-|-|Serviste bulunamadı"}));
        QCOMPARE(sendColumn(db, id, "DURUM").toString(), QStringLiteral("KISMEN"));
        QCOMPARE(
            Uzlastirma::sonucMetni(sonuc),
            QStringLiteral("Servis bu seferin 2 yükünden 1 tanesini almış (Ref. No: %1); alınmayan 1 yük "
                           "yeniden gönderilebilir.")
                .arg(first[0]));
    }

    // Each row changes exactly one field against the recorded IRS-1 load: the waybill, the sender,
    // the receiver, or the loading time by one minute. The sent trip also carries "SEFER-0" while
    // the record carries "SEFER-1".
    void lookAlikeNotificationOfThePlateThatDayIsNotTaken_data()
    {
        QTest::addColumn<QString>("waybill");
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("receiver");
        QTest::addColumn<QTime>("loadingTime");
        QTest::newRow("another waybill") << "IRS-2"
                                         << "1234567890"
                                         << "9876543210" << QTime(9, 5);
        QTest::newRow("another sender") << "IRS-1"
                                        << "1111111111"
                                        << "9876543210" << QTime(9, 5);
        QTest::newRow("another receiver") << "IRS-1"
                                          << "1234567890"
                                          << "2222222222" << QTime(9, 5);
        QTest::newRow("another loading time") << "IRS-1"
                                              << "1234567890"
                                              << "9876543210" << QTime(9, 6);
    }

    // The look-alike is held by the service for the same plate and day, yet the recorded load
    // stays not found and the send ends as an error.
    void lookAlikeNotificationOfThePlateThatDayIsNotTaken()
    {
        QFETCH(QString, waybill);
        QFETCH(QString, sender);
        QFETCH(QString, receiver);
        QFETCH(QTime, loadingTime);
        WS::TYuk other = load(waybill, loadingTime);
        other.GonderenVergiNo = sender;
        other.AliciVergiNo = receiver;
        QCOMPARE(sendAccepted(trip({other}, QStringLiteral("SEFER-0"))).size(), 1);

        const qint64 id = writeRecord(db, Send{trip({load(QStringLiteral("IRS-1"))})});
        const Uzlastirma::Sonuc sonuc = Uzlastirma::uzlastir(db, id);

        QVERIFY2(sonuc.basarili(), qPrintable(sonuc.hata));
        QCOMPARE(sonuc.bulunan, 0);
        QCOMPARE(loadResults(db, id), QStringList({"-|-|Serviste bulunamadı"}));
        QCOMPARE(sendColumn(db, id, "DURUM").toString(), QStringLiteral("HATA"));
    }

    void eachNotificationAnswersForOneLoadOnly()
    {
        // Two loads alike in every matched field, but the service holds one notification.
        const QList<qint64> held = sendAccepted(trip({load(QStringLiteral("IRS-1"))}));
        QCOMPARE(held.size(), 1);
        // The two recorded loads are identical. The one notification goes to the first load, and
        // the second stays not found, so the send ends partial.
        const qint64 id =
            writeRecord(db, Send{trip({load(QStringLiteral("IRS-1")), load(QStringLiteral("IRS-1"))})});
        const Uzlastirma::Sonuc sonuc = Uzlastirma::uzlastir(db, id);

        QVERIFY2(sonuc.basarili(), qPrintable(sonuc.hata));
        QCOMPARE(loadResults(db, id),
                 QStringList({ref(held[0]) + "|0|" + Uzlastirma::BulunduMesaji, "-|-|Serviste bulunamadı"}));
        QCOMPARE(sonuc.durum, Uzlastirma::Kismen);
    }

    void numberAnotherSendHoldsIsNotTakenAgain()
    {
        // The same trip sent twice: the first send is on record with its number, the second was
        // cut before it reached the service.
        const WS::TYukBilgisi bilgi = trip({load(QStringLiteral("IRS-1"))});
        const QList<qint64> first = sendAccepted(bilgi);
        QCOMPARE(first.size(), 1);
        // The first send is on record as sent with the number the service gave.
        Send accepted{bilgi, Uzlastirma::Gonderildi};
        accepted.references = first;
        writeRecord(db, accepted);
        Send cut{bilgi};
        // The cut send started two minutes after the first one and holds the same trip.
        cut.started = SendStarted.addSecs(120);
        const qint64 id = writeRecord(db, cut);

        const Uzlastirma::Sonuc sonuc = Uzlastirma::uzlastir(db, id);

        QVERIFY2(sonuc.basarili(), qPrintable(sonuc.hata));
        QCOMPARE(sonuc.durum, Uzlastirma::Hata);
        // The only matching notification already belongs to the first send, so the cut send finds
        // nothing and ends as an error.
        QCOMPARE(loadResults(db, id), QStringList({"-|-|Serviste bulunamadı"}));
    }

    void cancelledNotificationCountsAsFoundAndCarriesItsCancellation()
    {
        const QList<qint64> held = sendAccepted(trip({load(QStringLiteral("IRS-1"))}));
        QCOMPARE(held.size(), 1);
        // The notification is cancelled with type "1" before reconciliation, so the list the query
        // reads already shows it cancelled.
        QVERIFY2(WS::YukBildirimiIptalEt(held[0], QStringLiteral("1")), qPrintable(WS::LastError));
        const qint64 id = writeRecord(db, Send{trip({load(QStringLiteral("IRS-1"))})});

        const Uzlastirma::Sonuc sonuc = Uzlastirma::uzlastir(db, id);

        QVERIFY2(sonuc.basarili(), qPrintable(sonuc.hata));
        QCOMPARE(sonuc.bulunan, 1);
        // A cancelled notification still counts as found, and it is counted once more as
        // cancelled.
        QCOMPARE(sonuc.iptalEdilmis, 1);
        QSqlQuery query(db);
        // The load row receives the cancellation's type code and time as well as its number.
        query.exec(QStringLiteral("SELECT IPTAL_TUR_KODU, IPTAL_ZAMANI FROM BILDIRIM_KAYDI_YUK WHERE "
                                  "BILDIRIM_KAYDI_ID = %1")
                       .arg(id));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("1"));
        QVERIFY(!query.value(1).toString().isEmpty());
        QVERIFY(Uzlastirma::sonucMetni(sonuc).endsWith(
            QStringLiteral("Bulunan bildirimlerden 1 tanesi serviste iptal edilmiş.")));
    }

    void serviceThatCannotBeAskedChangesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("service down") << "down";
        QTest::newRow("account refused") << "refused";
    }

    void serviceThatCannotBeAskedChangesNothing()
    {
        QFETCH(QString, how);
        const QList<qint64> held = sendAccepted(trip({load(QStringLiteral("IRS-1"))}));
        QCOMPARE(held.size(), 1);
        const QString address = sim->url();
        const qint64 id = writeRecord(db, Send{trip({load(QStringLiteral("IRS-1"))}),
                                               Uzlastirma::SonucuBilinmiyor, SendStarted, address});
        // Either the port closes, or the account's password is wrong. In both cases the service
        // cannot answer the query.
        if (how == "down")
            sim.reset(); // the port closes with it
        else
            WS::Password = QStringLiteral("yanlis-sifre");
        // The record is taken after the service became unreachable and just before reconciliation,
        // so the comparison covers reconciliation alone.
        const QStringList before = wholeRecord(db);

        const Uzlastirma::Sonuc sonuc = Uzlastirma::uzlastir(db, id);

        QVERIFY(!sonuc.basarili());
        QCOMPARE(sonuc.hata, WS::LastError);
        QCOMPARE(wholeRecord(db), before);
        // The message says nothing was changed and appends the service layer's own error after a
        // CRLF.
        QCOMPARE(Uzlastirma::sonucMetni(sonuc),
                 QStringLiteral("Servise sorulamadı; kayıt değiştirilmedi.\r\n") + WS::LastError);
    }

    void sendOutsideTheUnknownStatesIsLeftAlone_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<int>("minutesAgo");
        QTest::addColumn<QString>("hata");
        // Sent and refused sends are an hour old and already settled. A send that is still sending
        // and only two minutes old may still be under way.
        QTest::newRow("already sent")
            << "GÖNDERİLDİ" << 60 << "Bu gönderimin sonucu zaten belli (GÖNDERİLDİ).";
        QTest::newRow("refused") << "REDDEDİLDİ" << 60 << "Bu gönderimin sonucu zaten belli (REDDEDİLDİ).";
        QTest::newRow("still sending") << "GÖNDERİLİYOR" << 2
                                       << "Bu gönderim hâlâ sürüyor olabilir; birkaç dakika sonra yeniden "
                                          "sorgulayın.";
    }

    void sendOutsideTheUnknownStatesIsLeftAlone()
    {
        QFETCH(QString, durum);
        QFETCH(int, minutesAgo);
        QFETCH(QString, hata);
        Send send{trip({load(QStringLiteral("IRS-1"))}), durum};
        // The start is set relative to now, so the age in each row holds whenever the test runs.
        send.started = QDateTime::currentDateTime().addSecs(-60 * minutesAgo);
        const qint64 id = writeRecord(db, send);
        const QStringList before = wholeRecord(db);

        const Uzlastirma::Sonuc sonuc = Uzlastirma::uzlastir(db, id);

        QCOMPARE(sonuc.hata, hata);
        QCOMPARE(wholeRecord(db), before);
        // The simulator's call log stays empty, so these states are refused before any question
        // goes to the service.
        QVERIFY(sim->callLog().isEmpty());
    }

    // This sending row started at SendStarted, years before now. Unlike the two-minute-old row
    // above, it is taken as a stale send and reconciled.
    void staleSendingRowIsReconciled()
    {
        const QList<qint64> held = sendAccepted(trip({load(QStringLiteral("IRS-1"))}));
        QCOMPARE(held.size(), 1);
        const qint64 id =
            writeRecord(db, Send{trip({load(QStringLiteral("IRS-1"))}), Uzlastirma::Gonderiliyor});

        const Uzlastirma::Sonuc sonuc = Uzlastirma::uzlastir(db, id);

        QVERIFY2(sonuc.basarili(), qPrintable(sonuc.hata));
        QCOMPARE(sendColumn(db, id, "DURUM").toString(), Uzlastirma::Gonderildi);
        QCOMPARE(loadResults(db, id), QStringList({ref(held[0]) + "|0|" + Uzlastirma::BulunduMesaji}));
    }

    void sendToAnotherServiceIsNotAskedWithThisAccount()
    {
        // The account configured now must not go to the address of an older send, nor the other
        // way round: asking the wrong service would call a received trip lost.
        const qint64 id = writeRecord(db, Send{trip({load(QStringLiteral("IRS-1"))}),
                                               Uzlastirma::SonucuBilinmiyor, SendStarted, sim->liveUrl()});
        const QStringList before = wholeRecord(db);

        const Uzlastirma::Sonuc sonuc = Uzlastirma::uzlastir(db, id);

        QVERIFY(sonuc.hata.startsWith(QStringLiteral("Bu gönderim başka bir servis adresine yapılmış")));
        QCOMPARE(wholeRecord(db), before);
        QVERIFY(sim->callLog().isEmpty());
    }

    void sameServiceWrittenDifferentlyIsAsked()
    {
        // The address drops "?wsdl" and writes its scheme in capitals. It still names the same
        // simulator, so the question goes there.
        QString address = sim->url();
        address.replace(QStringLiteral("?wsdl"), QString())
            .replace(QStringLiteral("http://"), QStringLiteral("HTTP://"));
        const qint64 id = writeRecord(db, Send{trip({load(QStringLiteral("IRS-1"))}),
                                               Uzlastirma::SonucuBilinmiyor, SendStarted, address});

        const Uzlastirma::Sonuc sonuc = Uzlastirma::uzlastir(db, id);

        QVERIFY2(sonuc.basarili(), qPrintable(sonuc.hata));
        // The simulator holds nothing for this trip, so the answer is an error, but an answer from
        // the service nonetheless.
        QCOMPARE(sonuc.durum, Uzlastirma::Hata);
    }

    // The notice after a sign-in, through the program's own sign-in.

    void noticeListsThisComputersAndUsersUnknownSendsAndQueriesThem()
    {
        // The trip numbered SEFER-7 is sent first, so the notice's query will find it.
        sim->applyToServiceLayer();
        const QList<qint64> held =
            sendAccepted(trip({load(QStringLiteral("IRS-1"))}, QStringLiteral("SEFER-7")));
        QCOMPARE(held.size(), 1);
        // startProgram drops the suite's database, and the records are then written into the
        // program's own database before sign-in.
        startProgram();
        db = app->database().open();
        // This send was made on this computer by another user.
        Send mine{trip({load(QStringLiteral("IRS-1"))}, QStringLiteral("SEFER-7")),
                  Uzlastirma::SonucuBilinmiyor,
                  SendStarted,
                  sim->url(),
                  GetLocalPCName(),
                  QStringLiteral("Başka Biri")};
        const qint64 mineId = writeRecord(db, mine);
        // This send was made on another computer by the administrator who signs in, ten minutes
        // after the first.
        Send usersElsewhere{trip({load(QStringLiteral("IRS-8"))}, QStringLiteral("SEFER-8")),
                            Uzlastirma::SonucuBilinmiyor,
                            SendStarted.addSecs(600),
                            sim->url(),
                            QStringLiteral("BASKA-PC"),
                            KorvaDb::AdminName};
        const qint64 usersId = writeRecord(db, usersElsewhere);
        // This send was made on another computer by another user, so the notice must leave it out.
        Send others{trip({load(QStringLiteral("IRS-9"))}, QStringLiteral("SEFER-9")),
                    Uzlastirma::SonucuBilinmiyor,
                    SendStarted,
                    sim->url(),
                    QStringLiteral("BASKA-PC"),
                    QStringLiteral("Başka Biri")};
        const qint64 othersId = writeRecord(db, others);
        // The handle is closed before sign-in, and the notice's question is answered yes.
        db.close();
        app->boxes().answers.push_back(true);

        QVERIFY2(app->signIn(SignedInApp::passwordOf(SignedInApp::Role::Admin)),
                 qPrintable(app->errorText()));

        // There are two boxes: the question that lists the sends and the summary of the answers.
        const QList<RecordingMessageBoxes::Box> &boxes = app->boxes().boxes;
        QCOMPARE(boxes.size(), 2);
        QVERIFY(boxes[0].question);
        QCOMPARE(boxes[0].caption, UnknownOutcomeNotice::Caption);
        QVERIFY2(boxes[0].text.contains(QStringLiteral("34ABC123 - ") + ScreenFormat::dateTime(SendStarted) +
                                        QStringLiteral(" - Sefer No: SEFER-7")),
                 qPrintable(boxes[0].text));
        QVERIFY(boxes[0].text.contains(QStringLiteral("Sefer No: SEFER-8")));
        QVERIFY(!boxes[0].text.contains(QStringLiteral("SEFER-9")));
        // SEFER-7 started ten minutes before SEFER-8, so it comes first.
        QVERIFY(boxes[0].text.indexOf("SEFER-7") < boxes[0].text.indexOf("SEFER-8")); // oldest first
        QVERIFY(!boxes[1].question);
        // The summary gives SEFER-7 its number. SEFER-8 was never sent, so its result allows
        // sending again.
        QVERIFY(boxes[1].text.contains(
            QStringLiteral("Servis bu seferi almış (Ref. No: %1); yeniden göndermeyin.").arg(held[0])));
        QVERIFY(boxes[1].text.contains(QStringLiteral("Servis bu seferi almamış; yeniden gönderilebilir.")));

        // After sign-in the program's session holds the database, and the states are read through
        // it.
        QSqlDatabase DB = Session::current().database();
        QCOMPARE(sendColumn(DB, mineId, "DURUM").toString(), Uzlastirma::Gonderildi);
        QCOMPARE(sendColumn(DB, usersId, "DURUM").toString(), Uzlastirma::Hata);
        // The other user's send on the other computer was never asked, so it stays unknown.
        QCOMPARE(sendColumn(DB, othersId, "DURUM").toString(), Uzlastirma::SonucuBilinmiyor);
    }

    void laterLeavesThemUnknownAndAsksNothing()
    {
        startProgram();
        db = app->database().open();
        Send mine{trip({load(QStringLiteral("IRS-1"))})};
        mine.bilgisayar = GetLocalPCName();
        mine.adres = sim->url();
        const qint64 id = writeRecord(db, mine);
        db.close();
        // The notice's question is answered no.
        app->boxes().answers.push_back(false);

        QVERIFY2(app->signIn(SignedInApp::passwordOf(SignedInApp::Role::Admin)),
                 qPrintable(app->errorText()));

        // Only the question appears. No summary follows, the state stays unknown and the simulator
        // gets no call.
        QCOMPARE(app->boxes().boxes.size(), 1);
        QVERIFY(app->boxes().boxes[0].question);
        QCOMPARE(sendColumn(Session::current().database(), id, "DURUM").toString(),
                 Uzlastirma::SonucuBilinmiyor);
        QVERIFY(sim->callLog().isEmpty());
    }

    void noNoticeWithoutUnknownSends()
    {
        startProgram();
        db = app->database().open();
        // A finished send on this computer, with a known number, needs no notice.
        Send done{trip({load(QStringLiteral("IRS-1"))}), Uzlastirma::Gonderildi};
        done.bilgisayar = GetLocalPCName();
        done.references = {4300000001};
        writeRecord(db, done);
        // A send under way on another dock computer. (One left "GÖNDERİLİYOR" on this computer is a
        // crash's leftover: the sign-in marks it unknown and the notice shows it.)
        Send sending{trip({load(QStringLiteral("IRS-2"))}), Uzlastirma::Gonderiliyor};
        sending.bilgisayar = QStringLiteral("RAMPA-2");
        // A minute-old send on another computer.
        sending.started = QDateTime::currentDateTime().addSecs(-60);
        writeRecord(db, sending);
        db.close();

        QVERIFY2(app->signIn(SignedInApp::passwordOf(SignedInApp::Role::Admin)),
                 qPrintable(app->errorText()));

        // Neither send is listed, so no box appears at all.
        QCOMPARE(app->boxes().texts(), QStringList());
    }

private:
    // The program at its sign-in window over a demo database of its own; the suite's database
    // goes first, as both are the connection "DB".
    void startProgram()
    {
        // Both the suite's handle and its database go before the program opens its own database
        // under the same connection name.
        db = QSqlDatabase();
        database.reset();
        // The program starts with no one signed in. The notice tests sign in through it
        // afterwards.
        app = std::make_unique<SignedInApp>(SignedInApp::Role::None, sim->url(), SignedInApp::Windows{});
        QVERIFY2(app->isValid(), qPrintable(app->errorText()));
    }

    std::unique_ptr<SimulatorFixture> sim;
    std::unique_ptr<TestDatabase> database;
    // The connection to whichever database the test is writing, the suite's or, after
    // startProgram, the program's.
    QSqlDatabase db;
    std::unique_ptr<SignedInApp> app;
};

KORVA_TEST_MAIN(ReconcileTest)

#include "tst_reconcile.moc"
