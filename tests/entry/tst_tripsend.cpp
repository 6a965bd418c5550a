// The send of a trip: the fixed order of tests before the service, the record it builds, and
// the lines and messages that follow the call.

#include "KorvaApplication.h"
#include "Log.h"
#include "MessageBoxes.h"
#include "WireFormat.h"
#include "YukGonderimi.h"
#include "YukListesi.h"
#include "YukWire.h"
#include "uKorva_WS.h"

#include <QLocale>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>

using namespace uKorva::WS;

namespace {

// Installed as the message sink for the whole run, so every message and question text ends up in
// the test's list in the order shown; askYesNo always answers yes, so any confirmation asked
// during a send lets it go ahead with no user.
class RecordingBoxes : public MessageBoxes {
public:
    // It keeps only a pointer to the test's m_shown and does not own it; the test object outlives
    // every send because the sink is removed in cleanupTestCase.
    explicit RecordingBoxes(QStringList *target) : shown(target) {}
    void showMessage(const QString &text) override { shown->append(text); }
    bool askYesNo(const QString &text, const QString &, Icon) override
    {
        shown->append(text);
        return true;
    }
    QStringList *shown;
};

// A fixed clock at 10:00 that every check and send receives explicitly, so loading ages and the
// six-hour rule give the same answer on every run.
const QDateTime Now(QDate(2026, 3, 2), QTime(10, 0, 0));

// Sets only the unit, amount and loading date and time; the default loading moment one hour before
// Now sits inside the six-hour window, so a row passes that rule unless a test picks another time.
TYuk load(const QString &birim, double miktar, const QDateTime &loaded = Now.addSecs(-3600))
{
    TYuk row;
    row.YukBirimi = birim;
    row.YukMiktari = miktar;
    row.YuklemeTarihi = loaded.date();
    row.YuklemeSaati = loaded.time();
    return row;
}

// Fills the first plate, first driver, transport type and trip number, leaving the other two
// fields empty; the default capacity of 20000 holds every load total the tests use unless a row
// overrides it.
TripHeader header(const QString &kapasite = QStringLiteral("20000"))
{
    return TripHeader{QStringLiteral("34ABC123"),    QString(), kapasite,
                      QStringLiteral("12345678901"), QString(), QStringLiteral("2"),
                      QStringLiteral("S-1")};
}

// The log lines without their time stamps.
QStringList logLines(const QPlainTextEdit &memo)
{
    // Compiled once and anchored at the start, so it removes only a leading stamp such as date,
    // time with milliseconds and two spaces; lines without a stamp, including blank ones, pass
    // through unchanged.
    static const QRegularExpression stamp(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}  "));
    // Blank lines survive the split, which is why the expected logs below contain empty strings
    // between per-load blocks.
    QStringList lines = memo.toPlainText().split(QLatin1Char('\n'));
    for (QString &line : lines)
        line.remove(stamp);
    return lines;
}

} // namespace

class TripSendTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // With the Turkish default locale, totals are written with a decimal comma ("2,5") and a
        // capacity such as "20000,5" is read in that format.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        // Installed once for all tests; init clears what they collect, so each test sees only its
        // own messages and log lines.
        MessageBoxes::install(std::make_unique<RecordingBoxes>(&m_shown));
        OutputLog::setMemo(&m_memo);
    }
    void cleanupTestCase()
    {
        // The memo is a member of this object, so the log is unhooked before the object goes away
        // and no later write reaches a destroyed widget.
        OutputLog::setMemo(nullptr);
        MessageBoxes::install(nullptr);
    }
    // QTest runs this before every test function and every data row, so messages, log, call count
    // and list never leak from one case into the next.
    void init()
    {
        m_shown.clear();
        m_memo.clear();
        m_calls = 0;
        // The loading order is cleared so a test can tell whether a check got far enough to set it
        // again.
        m_list.setOrder({});
        m_list.open();
    }

    // 15 TON is 15000 kg and, with 5000 KG, the total is 20000 kg: a capacity of 20000 holds it,
    // 19999 does not.
    void capacityIsComparedWithTheKilogramTotal_data()
    {
        QTest::addColumn<QString>("kapasite");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("20000 holds 15 TON and 5000 KG") << "20000"
                                                        << "";
        QTest::newRow("19999 does not") << "19999"
                                        << "ARAÇ TONAJ KAPASİTESİNİ AŞAMAZSINIZ...";
        // The capacity is read in the default locale's format too.
        QTest::newRow("a decimal comma") << "20000,5"
                                         << "";
    }
    // The callback receives each running kilogram total as text, one call per row.
    void capacityIsComparedWithTheKilogramTotal()
    {
        QFETCH(QString, kapasite);
        QFETCH(QString, refusal);
        m_list.appendRow(load(QStringLiteral("TON"), 15));
        m_list.appendRow(load(QStringLiteral("KG"), 5000));
        QStringList totals;
        QCOMPARE(
            YukGonderimi::checkTrip(header(kapasite), m_list, Now, [&](const QString &t) { totals << t; }),
            refusal);
        // Both totals arrive even in the refused row, so the whole list is summed before the
        // capacity is compared.
        QCOMPARE(totals, (QStringList{QStringLiteral("15000"), QStringLiteral("20000")}));
    }

    // The capacity is in kilograms, not tons: "20" refuses 21 kg.
    void aCapacityOfTwentyIsTwentyKilograms()
    {
        m_list.appendRow(load(QStringLiteral("KG"), 21));
        QCOMPARE(YukGonderimi::checkTrip(header(QStringLiteral("20")), m_list, Now, {}),
                 QStringLiteral("ARAÇ TONAJ KAPASİTESİNİ AŞAMAZSINIZ..."));
        // Editing the row in place to exactly 20 kg makes the check pass, so a total equal to the
        // capacity is allowed.
        m_list.setFieldByName(0, QStringLiteral("YukMiktari"), 20.0);
        QCOMPARE(YukGonderimi::checkTrip(header(QStringLiteral("20")), m_list, Now, {}), QString());
    }

    // 2500000 MG is 2.5 kg; the last callback value, written in the Turkish locale, is "2,5".
    void milligramsAddTheirKilograms()
    {
        m_list.appendRow(load(QStringLiteral("MG"), 2500000));
        QString total;
        YukGonderimi::checkTrip(header(), m_list, Now, [&](const QString &t) { total = t; });
        QCOMPARE(total, QStringLiteral("2,5"));
    }

    // Rows of 1, 2 and 3 kg sum to 6 kg, stored as 60000 ten-thousandths; the walk moves the
    // current row, and the test expects it back on row 0 afterwards.
    void theKilogramWalkReturnsToTheRowItStartedOn()
    {
        for (double miktar : {1.0, 2.0, 3.0})
            m_list.appendRow(load(QStringLiteral("KG"), miktar, Now.addSecs(-60 * miktar)));
        m_list.setCurrentRow(0);
        const auto total = YukGonderimi::kilogramTotal(m_list, {});
        QCOMPARE(total, std::optional<Amount>(Amount::fromTenThousandths(60000)));
        QCOMPARE(m_list.currentRow(), 0);
    }

    // Each row names the first refusal expected, in the order the checks run: capacity, then
    // plate, then driver.
    void headerTestsStopInTheirOrder_data()
    {
        QTest::addColumn<QString>("plaka");
        QTest::addColumn<QString>("sofor");
        QTest::addColumn<QString>("kapasite");
        QTest::addColumn<QString>("refusal");
        // Even with an empty plate and driver, a capacity of 1 kg against the 10 kg load is
        // reported first.
        QTest::newRow("capacity before plate") << ""
                                               << ""
                                               << "1"
                                               << "ARAÇ TONAJ KAPASİTESİNİ AŞAMAZSINIZ...";
        QTest::newRow("empty plate, no full stop") << ""
                                                   << ""
                                                   << "20000"
                                                   << "Lütfen bir plaka seçiniz";
        QTest::newRow("empty driver") << "34ABC123"
                                      << ""
                                      << "20000"
                                      << "Lütfen bir şöför seçiniz.";
    }
    // One 10 kg load is added, so only the capacity value decides whether the capacity check
    // passes.
    void headerTestsStopInTheirOrder()
    {
        QFETCH(QString, plaka);
        QFETCH(QString, sofor);
        QFETCH(QString, kapasite);
        QFETCH(QString, refusal);
        m_list.appendRow(load(QStringLiteral("KG"), 10));
        TripHeader trip = header(kapasite);
        trip.Plaka1 = plaka;
        trip.Sofor1 = sofor;
        QCOMPARE(YukGonderimi::checkTrip(trip, m_list, Now, {}), refusal);
        QVERIFY(m_list.order().isEmpty()); // the loading order comes only after the header passed
    }

    // Every row here must end with exactly one message and no service call; "mentions" is text
    // that message must contain, compared case-insensitively.
    void casesLeftToUsStopBeforeTheService_data()
    {
        QTest::addColumn<QString>("kapasite");
        QTest::addColumn<QString>("birim");
        QTest::addColumn<bool>("withLoad");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("empty capacity") << ""
                                        << "KG" << true << "kapasite";
        QTest::newRow("capacity not a number") << "yirmi"
                                               << "KG" << true << "\"yirmi\"";
        QTest::newRow("capacity in the wrong format") << "20.000,5.1"
                                                      << "KG" << true << "\"20.000,5.1\"";
        // A lowercase "kg" counts as a unit without kilograms, so the unit match is
        // case-sensitive.
        QTest::newRow("unit without kilograms") << "20000"
                                                << "kg" << true << "\"kg\"";
        QTest::newRow("no loads") << "20000"
                                  << "KG" << false << "yük";
    }
    void casesLeftToUsStopBeforeTheService()
    {
        QFETCH(QString, kapasite);
        QFETCH(QString, birim);
        QFETCH(bool, withLoad);
        QFETCH(QString, mentions);
        if (withLoad)
            m_list.appendRow(load(birim, 10));
        // The counting operation would raise m_calls, so a count of zero proves the service
        // operation was never invoked.
        const auto outcome = YukGonderimi::send(header(kapasite), m_list, Now, {}, countingOperation(true));
        QVERIFY(!outcome.reachedService);
        QCOMPARE(m_calls, 0);
        QCOMPARE(m_shown.size(), 1);
        QVERIFY2(m_shown.first().contains(mentions, Qt::CaseInsensitive), qPrintable(m_shown.first()));
        // The service call writes a "Calling" line to the log, so its absence is a second sign
        // that the send stopped early.
        QVERIFY(!m_memo.toPlainText().contains(QStringLiteral("Calling")));
        // A stopped send leaves the list as it was: one row with a load, none without.
        QCOMPARE(m_list.count(), withLoad ? 1 : 0);
    }

    // The lowercase "ton" in row 2 has no kilogram value, so the total is empty.
    void aLoadWithoutKilogramsStaysCurrent()
    {
        m_list.appendRow(load(QStringLiteral("KG"), 1));
        m_list.appendRow(load(QStringLiteral("ton"), 1));
        m_list.appendRow(load(QStringLiteral("KG"), 1));
        m_list.setCurrentRow(0);
        QVERIFY(!YukGonderimi::kilogramTotal(m_list, {}));
        // The walk stops on the offending row instead of going back, so the user is left on the
        // load to fix.
        QCOMPARE(m_list.currentRow(), 1);
        // The refusal starts with the row number counted from 1, so the second row reads "2.
        // satır".
        QVERIFY(YukGonderimi::checkTrip(header(), m_list, Now, {}).startsWith(QStringLiteral("2. satır")));
    }

    // 21600 seconds is six hours: ages of exactly six hours pass in both directions, and one
    // second more, or a loading seven hours in the future, is refused.
    void sixHourRuleMeasuresTheEarliestLoad_data()
    {
        QTest::addColumn<QList<QDateTime>>("loadings");
        QTest::addColumn<bool>("passes");
        QTest::newRow("exactly six hours") << QList<QDateTime>{Now.addSecs(-21600)} << true;
        QTest::newRow("one second more") << QList<QDateTime>{Now.addSecs(-21601)} << false;
        QTest::newRow("seven hours ahead") << QList<QDateTime>{Now.addSecs(7 * 3600)} << false;
        QTest::newRow("six hours ahead") << QList<QDateTime>{Now.addSecs(21600)} << true;
        // The earlier loading, 14 hours before Now, is measured, so the list is refused even
        // though the other row is two hours old.
        QTest::newRow("yesterday evening is measured")
            << QList<QDateTime>{QDateTime(Now.date(), QTime(8, 0)),
                                QDateTime(Now.date().addDays(-1), QTime(20, 0))}
            << false;
        // The earliest loading, one hour old, is the only one measured, so the row seven hours
        // ahead does not cause a refusal here.
        QTest::newRow("only the earliest is measured")
            << QList<QDateTime>{Now.addSecs(-3600), Now.addSecs(7 * 3600)} << true;
    }
    void sixHourRuleMeasuresTheEarliestLoad()
    {
        QFETCH(QList<QDateTime>, loadings);
        QFETCH(bool, passes);
        for (const QDateTime &loaded : loadings)
            m_list.appendRow(load(QStringLiteral("KG"), 1, loaded));
        QCOMPARE(YukGonderimi::checkTrip(header(), m_list, Now, {}),
                 passes ? QString()
                        : QStringLiteral(
                              "LİSTEDE 6 SAAT ÖNCESİNE AİT YÜKLEME BİLDİRİMİ VAR LÜTFEN KONTROL EDİNİZ."));
    }

    void loadingAgeDropsFractionsAndCountsAMissingTimeAsMidnight()
    {
        const QDateTime now(QDate(2026, 3, 2), QTime(6, 0, 0, 900));
        // From 00:00:00.100 to 06:00:00.900 the age is 21600 seconds; the milliseconds do not
        // count.
        QCOMPARE(YukGonderimi::loadingAgeSeconds(QDate(2026, 3, 2), QTime(0, 0, 0, 100), now), 21600);
        // A missing time is taken as midnight, giving the same 21600 seconds; a missing date gives
        // no age at all.
        QCOMPARE(YukGonderimi::loadingAgeSeconds(QDate(2026, 3, 2), QTime(), now), 21600);
        QVERIFY(!YukGonderimi::loadingAgeSeconds(QDate(), QTime(1, 0), now));
    }

    // The TON row loaded 10 minutes ago and the KG row 30 minutes ago, so the record must list the
    // TON row first although it was added first.
    void theRecordCarriesTheHeaderAndEveryLoadLatestFirst()
    {
        TYuk first = load(QStringLiteral("TON"), 15, Now.addSecs(-600));
        first.FirmaYukNo = QStringLiteral("IRS-1");
        first.GonderenVergiNo = QStringLiteral("1111111111");
        first.GonderenUnvan = QStringLiteral("GÖNDEREN A.Ş.");
        first.AliciVergiNo = QStringLiteral("2222222222");
        first.AliciUnvan = QStringLiteral("ALICI LTD.");
        first.YuklemeUlkeKodu = QStringLiteral("TR");
        first.YuklemeIlMernisKodu = QStringLiteral("34");
        first.YuklemeIlceMernisKodu = QStringLiteral("1103");
        first.BosaltmaUlkeKodu = QStringLiteral("TR");
        first.BosaltmaIlMernisKodu = QStringLiteral("6");
        first.BosaltmaIlceMernisKodu = QStringLiteral("1231");
        first.BosaltmaTarihi = QDate(2026, 3, 3);
        first.BosaltmaSaati = QTime(9, 30, 15);
        first.YukCinsId = QStringLiteral("42");
        first.YukDigerAciklama = QStringLiteral("Koli");
        // 12345000 ten-thousandths is a price of 1234.5.
        first.TasimaBedeli = Amount::fromTenThousandths(12345000);
        m_list.appendRow(first);
        TYuk second = load(QStringLiteral("KG"), 5000, Now.addSecs(-1800)); // added later, loaded earlier
        second.FirmaYukNo = QStringLiteral("IRS-2");
        m_list.appendRow(second);

        TripHeader trip = header();
        trip.Plaka2 = QStringLiteral("34XYZ99");
        trip.Sofor2 = QStringLiteral("98765432109");
        TYukBilgisi sent;
        // The operation receives the built record and a result to fill; returning true counts as a
        // successful call.
        const auto outcome =
            YukGonderimi::send(trip, m_list, Now, {}, [&](const TYukBilgisi &record, TYukKaydiSonuc &) {
                sent = record;
                return true;
            });
        QVERIFY(outcome.reachedService);
        QCOMPARE(sent.Plaka1, QStringLiteral("34ABC123"));
        QCOMPARE(sent.Plaka2, QStringLiteral("34XYZ99"));
        QCOMPARE(sent.Sofor1TCNo, QStringLiteral("12345678901"));
        QCOMPARE(sent.Sofor2TCNo, QStringLiteral("98765432109"));
        QCOMPARE(sent.TasimaTuruKodu, QStringLiteral("2"));
        QCOMPARE(sent.FirmaSeferNo, QStringLiteral("S-1"));
        QCOMPARE(sent.Yukler.size(), 2);
        const TYuk &latest = sent.Yukler.at(0);
        QCOMPARE(latest.FirmaYukNo, QStringLiteral("IRS-1"));
        QCOMPARE(latest.GonderenUnvan, QStringLiteral("GÖNDEREN A.Ş."));
        QCOMPARE(latest.AliciVergiNo, QStringLiteral("2222222222"));
        QCOMPARE(latest.YuklemeIlceMernisKodu, QStringLiteral("1103"));
        QCOMPARE(latest.BosaltmaIlMernisKodu, QStringLiteral("6"));
        QCOMPARE(latest.YuklemeTarihi, Now.date());
        // 09:50 is Now minus the 600 seconds given for this row's loading.
        QCOMPARE(latest.YuklemeSaati, QTime(9, 50));
        QCOMPARE(latest.BosaltmaTarihi, QDate(2026, 3, 3));
        QCOMPARE(latest.BosaltmaSaati, QTime(9, 30, 15));
        QCOMPARE(latest.YukCinsId, QStringLiteral("42"));
        QCOMPARE(latest.YukDigerAciklama, QStringLiteral("Koli"));
        QCOMPARE(latest.YukBirimi, QStringLiteral("TON"));
        QCOMPARE(latest.YukMiktari, std::optional<double>(15.0));
        QCOMPARE(latest.TasimaBedeli, std::optional<Amount>(Amount::fromTenThousandths(12345000)));
        const TYuk &earlier = sent.Yukler.at(1);
        QCOMPARE(earlier.FirmaYukNo, QStringLiteral("IRS-2"));
        QVERIFY(!earlier.TasimaBedeli.has_value()); // no price: sent as 0
        // The wire form of a load with no price must equal the wire form of a default Amount.
        QCOMPARE(uKorva::WS::loadOf(earlier).tasimaBedeli, uKorva::WireFormat::requestAmount(Amount()));
        QCOMPARE(earlier.YukMiktari, std::optional<double>(5000.0));
    }

    // buildRecord is called without a send, so no check runs; an empty second plate stays an empty
    // string in the record.
    void anEmptySecondPlateIsSentEmpty()
    {
        m_list.appendRow(load(QStringLiteral("KG"), 1));
        const TYukBilgisi record = YukGonderimi::buildRecord(header(), m_list);
        QCOMPARE(record.Plaka2, QString());
        QCOMPARE(record.Yukler.size(), 1);
    }

    // Loadings of 60 and 10 minutes ago: after the refusal the list holds both rows, the 10-minute
    // one first, the order used in the request.
    void aRefusedSendKeepsEveryLoadInLoadingOrder()
    {
        m_list.appendRow(load(QStringLiteral("KG"), 1, Now.addSecs(-3600)));
        m_list.appendRow(load(QStringLiteral("KG"), 2, Now.addSecs(-600)));
        // The refusal message and the ERROR log line both quote this global text, so it is set
        // before the send.
        LastError = QStringLiteral("Plaka sistemde kayıtlı değil");
        const auto outcome = YukGonderimi::send(header(), m_list, Now, {}, countingOperation(false));
        QVERIFY(outcome.reachedService);
        QVERIFY(!outcome.succeeded);
        QCOMPARE(m_shown, QStringList{QStringLiteral("BELGE EKLENEMEDİ:Plaka sistemde kayıtlı değil")});
        QCOMPARE(m_list.count(), 2);
        QCOMPARE(m_list.row(0).YukMiktari, std::optional<double>(2));
        QCOMPARE(m_list.row(1).YukMiktari, std::optional<double>(1));
        // With nothing written by the operation, the log still prints code 0, an empty message and
        // an empty per-load heading.
        QCOMPARE(logLines(m_memo),
                 (QStringList{QStringLiteral("Calling \"YeniYukKaydiBildir\"..."),
                              QStringLiteral("ERROR: Plaka sistemde kayıtlı değil"),
                              QStringLiteral(" Sonuç Kodu: 0"), QStringLiteral(" Sonuç Mesajı: "),
                              QStringLiteral(" Yük Sonuçları:")}));
    }

    // A load result with code 0 shows its reference number; any other code shows a refusal naming
    // the load's position and message.
    void eachLoadResultIsShownByItsOwnCodeAndLogged()
    {
        m_list.appendRow(load(QStringLiteral("KG"), 1));
        m_list.appendRow(load(QStringLiteral("KG"), 2));
        const auto outcome =
            YukGonderimi::send(header(), m_list, Now, {}, [](const TYukBilgisi &, TYukKaydiSonuc &r) {
                r.SonucKodu = 1;
                r.SonucMesaji = QStringLiteral("Başarılı");
                // Each entry is position, code, message and reference number, in that order.
                r.YukSonuclari = {{1, 0, QStringLiteral("Kaydedildi"), 70000001},
                                  {2, 7, QStringLiteral("Yük cinsi geçersiz"), 0}};
                return true;
            });
        QVERIFY(outcome.succeeded);
        QCOMPARE(m_shown, (QStringList{QStringLiteral("BELGE EKLENMİŞTİR KORVA Bildirim Ref. No:70000001"),
                                       QStringLiteral("YÜK BİLDİRİLEMEDİ - Sıra: 2 - Yük cinsi geçersiz")}));
        // Each load result is logged as its own block of four lines followed by a blank line.
        QCOMPARE(logLines(m_memo),
                 (QStringList{QStringLiteral("Calling \"YeniYukKaydiBildir\"..."),
                              QStringLiteral(" Sonuç Kodu: 1"), QStringLiteral(" Sonuç Mesajı: Başarılı"),
                              QStringLiteral(" Yük Sonuçları:"), QStringLiteral(" Sıra: 1"),
                              QStringLiteral(" Sonuç Kodu: 0"), QStringLiteral(" Sonuç Mesajı: Kaydedildi"),
                              QStringLiteral(" KORVA Bildirim Ref. No: 70000001"), QString(),
                              QStringLiteral(" Sıra: 2"), QStringLiteral(" Sonuç Kodu: 7"),
                              QStringLiteral(" Sonuç Mesajı: Yük cinsi geçersiz"),
                              QStringLiteral(" KORVA Bildirim Ref. No: 0"), QString()}));
    }

    // Loads A, B and C travel in that order (latest loading first), whatever order they were
    // added in; each result names its load by its position in the request, from 1.
    void acceptedLoadsLeaveTheListByTheirPositionInTheRequest_data()
    {
        // Each pair is a load's 1-based position in the request and the code returned for it.
        QTest::addColumn<QString>("results"); // "position=code ..."
        QTest::addColumn<QStringList>("remaining");
        QTest::newRow("all accepted") << "1=0 2=0 3=0" << QStringList{};
        QTest::newRow("all refused") << "1=107 2=116 3=101" << QStringList{"A", "B", "C"};
        QTest::newRow("the second refused") << "1=0 2=107 3=0" << QStringList{"B"};
        QTest::newRow("results in another order") << "3=0 1=107 2=0" << QStringList{"A"};
        // Positions 0 and 4 fall outside a three-load request and remove nothing.
        QTest::newRow("positions outside the request name no load") << "0=0 4=0 2=0" << QStringList{"A", "C"};
        // A refusal for a position keeps its load even when another result for the same position
        // accepts it.
        QTest::newRow("accepted and refused for one load") << "1=0 1=5 2=0 3=0" << QStringList{"A"};
        QTest::newRow("no result for a load") << "1=0 3=0" << QStringList{"B"};
    }
    void acceptedLoadsLeaveTheListByTheirPositionInTheRequest()
    {
        QFETCH(QString, results);
        QFETCH(QStringList, remaining);
        // Loadings 30, 10 and 20 minutes ago, added as C, A, B, so the request order A, B, C
        // differs from the list order.
        for (const auto &[yukNo, minutes] : {std::pair{"C", 30}, std::pair{"A", 10}, std::pair{"B", 20}}) {
            TYuk row = load(QStringLiteral("KG"), 1, Now.addSecs(-60 * minutes));
            row.FirmaYukNo = QString::fromLatin1(yukNo);
            m_list.appendRow(row);
        }
        QList<TYukSonuc> answered;
        for (const QString &pair : results.split(QLatin1Char(' '))) {
            const QStringList parts = pair.split(QLatin1Char('='));
            // Every result gets the same message and reference number; only the position and code
            // vary.
            answered.append({parts.at(0).toInt(), parts.at(1).toInt(), QStringLiteral("ret"), 1});
        }
        QStringList sentOrder;
        const auto outcome =
            YukGonderimi::send(header(), m_list, Now, {}, [&](const TYukBilgisi &record, TYukKaydiSonuc &r) {
                for (const TYuk &yuk : record.Yukler)
                    sentOrder << yuk.FirmaYukNo;
                r.YukSonuclari = answered;
                return true;
            });
        QCOMPARE(sentOrder, (QStringList{"A", "B", "C"}));

        // Removal is a separate step after send and returns how many rows it took out.
        const int removed = YukGonderimi::removeAcceptedLoads(m_list, outcome);
        QStringList left;
        for (int i = 0; i < m_list.count(); ++i)
            left << m_list.row(i).FirmaYukNo;
        QCOMPARE(left, remaining);
        QCOMPARE(removed, 3 - int(remaining.size()));
        // The current row is valid while rows remain and negative once the list is empty.
        QCOMPARE(m_list.currentRow() >= 0, !remaining.isEmpty());
        QVERIFY(m_list.currentRow() < m_list.count());
    }

    void aFailedCallReportsNoPartialResults()
    {
        // Whatever a failed operation left in the result, the send reports code 0 and nothing per load.
        m_list.appendRow(load(QStringLiteral("KG"), 1));
        // The refusal message is built from this text, not from anything the operation wrote.
        LastError = QStringLiteral("zaman aşımı");
        const auto outcome =
            YukGonderimi::send(header(), m_list, Now, {}, [](const TYukBilgisi &, TYukKaydiSonuc &r) {
                r.SonucKodu = 5;
                r.YukSonuclari = {{1, 1, QString(), 9}};
                return false;
            });
        // Whatever per-load entries the failed operation wrote are dropped from the outcome.
        QVERIFY(outcome.result.YukSonuclari.isEmpty());
        QCOMPARE(m_shown, QStringList{QStringLiteral("BELGE EKLENEMEDİ:zaman aşımı")});
        QVERIFY(logLines(m_memo).contains(QStringLiteral(" Sonuç Kodu: 0")));
    }

private:
    // Counts each call in m_calls and returns a fixed answer without writing any result.
    YukGonderimi::Operation countingOperation(bool result)
    {
        return [this, result](const TYukBilgisi &, TYukKaydiSonuc &) {
            ++m_calls;
            return result;
        };
    }

    // Filled by RecordingBoxes with every message and question text, in order.
    QStringList m_shown;
    // Receives the log lines, each with a time stamp that logLines strips.
    QPlainTextEdit m_memo;
    // The load list shared by all tests, reset and opened again in init.
    YukListesi m_list;
    int m_calls = 0;
};

int main(int argc, char **argv)
{
    // Created before the test object, so an application object exists when the memo widget member
    // is built.
    KorvaApplication app(argc, argv);
    TripSendTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tripsend.moc"
