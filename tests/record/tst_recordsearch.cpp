// The searches of the notification record against a real SQLite file: each filter, the Turkish
// folding of titles, the date range, the order of the rows, the lazy reading of a large result,
// texts with quotes and wildcards taken literally, and what a row leads to (its detail, a new trip).

#include "KayitArama.h"
#include "RecordRows.h"
#include "SearchedSends.h"
#include "SignedInApp.h"
#include "TestDatabase.h"

#include <QSqlQuery>
#include <QtTest/QtTest>

using KayitArama::Filtre;

// Runs the record searches against a SQLite database built afresh for each test. init writes the
// searched sends and cleanup throws the database away, so no test sees another's rows. Most tests
// fill a Filtre and read the matches either through the Imlec cursor (the waybills helper) or
// through the paged Model, then compare the load numbers of column 9 in the order they come back.
// The rest check ayrinti for one send and load, yeniSefer for copying a send's loads into a new
// trip, and the Model's report of a query that cannot run. The expected lists show the fixture's
// loads: Y1 and Y2 on one send today, A'B%_1 on a newer send today, and Y4 yesterday.
class TestRecordSearch : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void findsTheLoadsEachFilterNames_data();
    void findsTheLoadsEachFilterNames();
    void searchesTheDaysOfTheDateRangeOnly_data();
    void searchesTheDaysOfTheDateRangeOnly();
    void readsALargeResultAPageAtATime_data();
    void readsALargeResultAPageAtATime();
    void showsTheSendOnItsFirstLoadOnly();
    void detailHoldsEveryFieldAndTheExactExchange();
    void newTripHasTheSendsLoadsInOrderLeavingNow();
    void reportsAQueryThatCannotRun();

private:
    // Runs one search through the Imlec cursor and collects column 9 of each row, in the order the
    // cursor returns them.
    QStringList waybills(const Filtre &filtre);

    // Owns the database file; init makes it and cleanup destroys it.
    std::unique_ptr<TestDatabase> db;
    // Connection opened on db, kept so each test and helper can query the same database.
    QSqlDatabase DB;
    // Today's date at a fixed 10:00, the send time of today's fixture sends;
    // showsTheSendOnItsFirstLoadOnly compares against it.
    QDateTime today;
};

void TestRecordSearch::init()
{
    db = std::make_unique<TestDatabase>(TestDatabase::Content::SchemaOnly);
    QVERIFY2(db->isValid(), qPrintable(db->errorText()));
    DB = db->open();
    today = QDateTime(QDate::currentDate(), QTime(10, 0));
    RecordRows record(DB);
    // Every test starts from these sends, so the expected lists below depend on what
    // writeSearchedSends writes.
    writeSearchedSends(record, today);
}

void TestRecordSearch::cleanup()
{
    // Drops this copy of the connection before the TestDatabase that opened it is destroyed.
    DB = QSqlDatabase();
    db.reset();
}

QStringList TestRecordSearch::waybills(const Filtre &filtre)
{
    KayitArama::Imlec imlec(DB, filtre);
    // QVERIFY2 returns from the function it sits in, and a bare return cannot compile in a
    // function that returns a QStringList. Inside the void lambda a failure is still recorded, and
    // the helper goes on with an empty result.
    [&] { QVERIFY2(imlec.gecerli(), qPrintable(imlec.hata())); }();
    QStringList found;
    KayitArama::Satir satir;
    while (imlec.sonraki(satir))
        found << satir.degerler.value(9).toString();
    return found;
}

void TestRecordSearch::findsTheLoadsEachFilterNames_data()
{
    QTest::addColumn<QString>("plaka");
    QTest::addColumn<QString>("referans");
    QTest::addColumn<QString>("no");
    QTest::addColumn<QString>("taraf");
    QTest::addColumn<QString>("durum");
    QTest::addColumn<QStringList>("expected");

    const QStringList all{"A'B%_1", "Y1", "Y2"}; // newest send first, its loads in the order sent
    // An empty Filtre still leaves out Y4, which was sent yesterday, so with no date given only
    // today is searched.
    QTest::newRow("nothing typed: today's loads") << ""
                                                  << ""
                                                  << ""
                                                  << ""
                                                  << "" << all;
    // The plate matches from its beginning and ignores case: "34abc" finds the send with plate
    // 34ABC123.
    QTest::newRow("first plate's beginning, lower case") << "34abc"
                                                         << ""
                                                         << ""
                                                         << ""
                                                         << "" << QStringList{"Y1", "Y2"};
    // The second plate field is searched as well as the first.
    QTest::newRow("second plate") << "34TR"
                                  << ""
                                  << ""
                                  << ""
                                  << "" << QStringList{"Y1", "Y2"};
    QTest::newRow("plate of no send") << "35"
                                      << ""
                                      << ""
                                      << ""
                                      << "" << QStringList{};
    QTest::newRow("whole reference number") << ""
                                            << "4300000002"
                                            << ""
                                            << ""
                                            << "" << QStringList{"Y2"};
    // The reference number is compared as whole text, so a leading plus sign finds nothing, unlike
    // a number that is parsed.
    QTest::newRow("reference number with a sign") << ""
                                                  << "+4300000002"
                                                  << ""
                                                  << ""
                                                  << "" << QStringList{};
    // A reference number is not matched by its beginning the way a plate is.
    QTest::newRow("part of a reference number") << ""
                                                << "43000"
                                                << ""
                                                << ""
                                                << "" << QStringList{};
    QTest::newRow("waybill") << ""
                             << ""
                             << "Y1"
                             << ""
                             << "" << QStringList{"Y1"};
    // The trip number belongs to the send, so it finds both of that send's loads.
    QTest::newRow("trip number") << ""
                                 << ""
                                 << "S-1"
                                 << ""
                                 << "" << QStringList{"Y1", "Y2"};
    // The party box matches the receiver's tax number as well as the sender's: 98765 finds Y1
    // only, while the sender's number finds both loads.
    QTest::newRow("receiver's tax number") << ""
                                           << ""
                                           << ""
                                           << "98765"
                                           << "" << QStringList{"Y1"};
    QTest::newRow("sender's tax number") << ""
                                         << ""
                                         << ""
                                         << "1234567890"
                                         << "" << QStringList{"Y1", "Y2"};
    // This row and the next three expect the same result from "ŞİŞLİ", "şişli", "sisli" and
    // "SISLI", so titles are compared after Turkish case and letter folding.
    QTest::newRow("title as stored") << ""
                                     << ""
                                     << ""
                                     << "ŞİŞLİ"
                                     << "" << all;
    QTest::newRow("title in lower case") << ""
                                         << ""
                                         << ""
                                         << "şişli"
                                         << "" << all;
    QTest::newRow("title without Turkish letters") << ""
                                                   << ""
                                                   << ""
                                                   << "sisli"
                                                   << "" << all;
    QTest::newRow("title in capitals without Turkish letters") << ""
                                                               << ""
                                                               << ""
                                                               << "SISLI"
                                                               << "" << all;
    // Dotless ı and dotted i must stay apart enough to find Y2 alone, and not every title that
    // folds to a plain i.
    QTest::newRow("dotless and dotted i") << ""
                                          << ""
                                          << ""
                                          << "ığdır"
                                          << "" << QStringList{"Y2"};
    // A piece from the middle of a title matches too, with the same folding ("gı").
    QTest::newRow("part of a receiver's title") << ""
                                                << ""
                                                << ""
                                                << "kaya gı"
                                                << "" << QStringList{"Y1"};
    QTest::newRow("state") << ""
                           << ""
                           << ""
                           << ""
                           << "SONUCU BİLİNMİYOR" << QStringList{"A'B%_1"};
    // Filters are combined so that a row must meet every one: each of these alone finds more than
    // Y2.
    QTest::newRow("filters together") << "34"
                                      << ""
                                      << "S-1"
                                      << "ığdır"
                                      << "GÖNDERİLDİ" << QStringList{"Y2"};
    // The single and double quotes must reach the database as text and not end the statement.
    QTest::newRow("quote in a title") << ""
                                      << ""
                                      << ""
                                      << "o'brien \"loj"
                                      << "" << QStringList{"A'B%_1"};
    // "A'B%_" matches A'B%_1 by its beginning only because % and _ are escaped and compared as
    // plain characters.
    QTest::newRow("wildcards taken literally") << ""
                                               << ""
                                               << "A'B%_"
                                               << ""
                                               << "" << QStringList{"A'B%_1"};
    // Were _ a wildcard, "A'B__" would match "A'B%_1".
    QTest::newRow("an underscore is no wildcard") << ""
                                                  << ""
                                                  << "A'B__"
                                                  << ""
                                                  << "" << QStringList{};
    // Were % a wildcard, a lone "%" would match every load.
    QTest::newRow("a percent sign is no wildcard") << ""
                                                   << ""
                                                   << "%"
                                                   << ""
                                                   << "" << QStringList{};
    // The typed SQL finds nothing, and the row count checked below shows that nothing was deleted.
    QTest::newRow("SQL typed into a box") << "'; DELETE FROM BILDIRIM_KAYDI; --"
                                          << ""
                                          << ""
                                          << ""
                                          << "" << QStringList{};
}

void TestRecordSearch::findsTheLoadsEachFilterNames()
{
    QFETCH(QString, plaka);
    QFETCH(QString, referans);
    QFETCH(QString, no);
    QFETCH(QString, taraf);
    QFETCH(QString, durum);
    QFETCH(QStringList, expected);
    Filtre filtre;
    filtre.plaka = plaka;
    filtre.referansNo = referans;
    filtre.yukVeyaSeferNo = no;
    filtre.taraf = taraf;
    filtre.durum = durum;
    QCOMPARE(waybills(filtre), expected);
    // Holds for every row: three sends were written in init, and no search may add or remove one.
    QCOMPARE(db->count(QStringLiteral("BILDIRIM_KAYDI")), 3);
}

void TestRecordSearch::searchesTheDaysOfTheDateRangeOnly_data()
{
    QTest::addColumn<int>("fromDay");
    QTest::addColumn<int>("toDay");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("yesterday and today") << -1 << 0 << QStringList{"A'B%_1", "Y1", "Y2", "Y4"};
    QTest::newRow("yesterday only") << -1 << -1 << QStringList{"Y4"};
    QTest::newRow("tomorrow") << 1 << 1 << QStringList{};
    // A reversed range is not swapped; it simply covers no day.
    QTest::newRow("a range that ends before it begins") << 0 << -1 << QStringList{};
}

void TestRecordSearch::searchesTheDaysOfTheDateRangeOnly()
{
    QFETCH(int, fromDay);
    QFETCH(int, toDay);
    QFETCH(QStringList, expected);
    // A send at 23:59:59.999 belongs to its day, one at midnight to the next.
    RecordRows record(DB);
    // The extra send lies two days back, one millisecond before midnight. The "yesterday only" row
    // still expects just Y4, so it must not spill into the next day.
    record.send(
        {QDateTime(QDate::currentDate().addDays(-2), QTime(23, 59, 59, 999)), QStringLiteral("01AA01")},
        {RecordRows::accepted(QStringLiteral("LATE"), 1)});
    Filtre filtre;
    filtre.baslangic = QDate::currentDate().addDays(fromDay);
    filtre.bitis = QDate::currentDate().addDays(toDay);
    QCOMPARE(waybills(filtre), expected);

    // A one-day range two days back finds only the late send, so its last millisecond counts to
    // that day.
    filtre.baslangic = filtre.bitis = QDate::currentDate().addDays(-2);
    QCOMPARE(waybills(filtre), QStringList{"LATE"});
}

void TestRecordSearch::readsALargeResultAPageAtATime_data()
{
    QTest::addColumn<QString>("taraf");
    QTest::newRow("filters in the query") << QString();
    QTest::newRow("title tested on the rows read") << QStringLiteral("ŞİŞLİ");
}

void TestRecordSearch::readsALargeResultAPageAtATime()
{
    QFETCH(QString, taraf);
    const int sends = 650;
    RecordRows record(DB);
    // All 650 sends are written in one transaction and one commit.
    QVERIFY(DB.transaction());
    for (int i = 0; i < sends; ++i) {
        RecordRows::Load load = RecordRows::accepted(QStringLiteral("L%1").arg(i), 5000000000 + i);
        // Odd i gets the ŞİŞLİ title, so 325 of the 650 loads match the title filter and 325 do
        // not.
        load.gonderenUnvan = i % 2 ? QStringLiteral("ŞİŞLİ LOJİSTİK") : QStringLiteral("ANKARA");
        // Send i is i seconds after midnight, so L649 is the newest, and each plate 34ZZi starts
        // with the plate filter 34ZZ.
        record.send(
            {QDateTime(QDate::currentDate(), QTime(0, 0)).addSecs(i), QStringLiteral("34ZZ%1").arg(i)},
            {load});
    }
    QVERIFY(DB.commit());

    Filtre filtre;
    filtre.plaka = QStringLiteral("34ZZ");
    filtre.taraf = taraf;
    // Every send matches the plate, so the total is 650 without a title and 325 with one.
    const int total = taraf.isEmpty() ? sends : sends / 2;
    KayitArama::Model model;
    QCOMPARE(model.ara(DB, filtre), QString());
    // ara fills exactly one page, which needs more matching rows than a page holds; with 325 rows
    // at the least, Sayfa must not be larger.
    QCOMPARE(model.rowCount(), int(KayitArama::Model::Sayfa));
    QVERIFY(model.canFetchMore(QModelIndex()));
    // The newest send comes first.
    QCOMPARE(model.index(0, 9).data().toString(), QStringLiteral("L%1").arg(sends - 1));
    int pages = 1;
    // Each fetchMore adds at most one page and ends when canFetchMore turns false.
    while (model.canFetchMore(QModelIndex())) {
        const int before = model.rowCount();
        model.fetchMore(QModelIndex());
        QVERIFY(model.rowCount() - before <= KayitArama::Model::Sayfa);
        ++pages;
    }
    QCOMPARE(model.rowCount(), total);
    // Ceiling division of the total by the page size. With a page of 100, 650 rows give (650 + 99)
    // / 100 = 7 pages.
    QCOMPARE(pages, (total + KayitArama::Model::Sayfa - 1) / KayitArama::Model::Sayfa);
    // Once everything is read the statement no longer holds the database: the record can be written.
    QSqlQuery write(DB);
    QVERIFY2(write.exec(QStringLiteral("DELETE FROM BILDIRIM_KAYDI_YUK WHERE FIRMA_YUK_NO = 'L0'")),
             qPrintable(write.lastError().text()));
}

void TestRecordSearch::showsTheSendOnItsFirstLoadOnly()
{
    KayitArama::Model model;
    // An empty Filtre gives today's three loads; ara returns an empty text when the search ran.
    QCOMPARE(model.ara(DB, Filtre{}), QString());
    QCOMPARE(model.rowCount(), 3);
    // Row 1 is the send's first load (Y1), row 2 its second (Y2).
    QCOMPARE(model.index(1, KayitArama::Plaka1).data().toString(), QStringLiteral("34ABC123"));
    // Fields of the send are blank for display on every load after the first, yet the edit role
    // still returns the value.
    QCOMPARE(model.index(2, KayitArama::Plaka1).data().toString(), QString());
    QCOMPARE(model.index(2, KayitArama::Plaka1).data(Qt::EditRole).toString(), QStringLiteral("34ABC123"));
    // Fields of the load itself, such as its reference number, are shown on every row.
    QCOMPARE(model.index(2, KayitArama::ReferansNo).data().toString(), QStringLiteral("4300000002"));
    QCOMPARE(model.index(1, KayitArama::GonderimZamani).data().toString(),
             today.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
    QCOMPARE(model.headerData(KayitArama::ReferansNo, Qt::Horizontal).toString(),
             QStringLiteral("Referans No"));
}

void TestRecordSearch::detailHoldsEveryFieldAndTheExactExchange()
{
    RecordRows record(DB);
    RecordRows::Send send{today, QStringLiteral("16BUR16")};
    send.istekXml =
        QStringLiteral("<soap:Envelope><sifre>*****</sifre><plaka>16BUR16</plaka></soap:Envelope>");
    send.yanitXml = QStringLiteral("<yanit>\n  <sonucKodu>0</sonucKodu>\n</yanit>");
    // send returns the id of the new send; the load's id is read back from the table, because
    // ayrinti takes both.
    const qint64 id = record.send(send, {RecordRows::accepted(QStringLiteral("D1"), 4300000099)});
    const qint64 load =
        db->scalar(QStringLiteral("SELECT ID FROM BILDIRIM_KAYDI_YUK WHERE FIRMA_YUK_NO = 'D1'"))
            .toLongLong();

    // Both ids are needed because one send can carry several loads.
    const KayitArama::Ayrinti detail = KayitArama::ayrinti(DB, id, load);
    // The request and response are kept unchanged, including the masked field and the line breaks.
    QCOMPARE(detail.istekXml, send.istekXml);
    QCOMPARE(detail.yanitXml, send.yanitXml);
    QMap<QString, QString> fields;
    for (const auto &field : detail.alanlar)
        fields.insert(field.first, field.second);
    QCOMPARE(fields.value(QStringLiteral("Plaka 1")), QStringLiteral("16BUR16"));
    QCOMPARE(fields.value(QStringLiteral("Servis Adresi")), send.adres);
    QCOMPARE(fields.value(QStringLiteral("Firma Yük No (İrsaliye)")), QStringLiteral("D1"));
    QCOMPARE(fields.value(QStringLiteral("Yükleme İlçe Mernis Kodu")), QStringLiteral("1234"));
    QCOMPARE(fields.value(QStringLiteral("Taşıma Bedeli")), QStringLiteral("3000.25"));
    QCOMPARE(fields.value(QStringLiteral("Referans No")), QStringLiteral("4300000099"));
    QCOMPARE(fields.value(QStringLiteral("Gönderim Başlangıcı")),
             today.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
    // 14 fields of the send, the 22 of the load, its result and cancellation.
    QCOMPARE(detail.alanlar.size(), 14 + 22 + 7);
}

void TestRecordSearch::newTripHasTheSendsLoadsInOrderLeavingNow()
{
    RecordRows record(DB);
    RecordRows::Send send{today.addDays(-3), QStringLiteral("34NEW01"), QStringLiteral("34NEW02"),
                          QStringLiteral("S-9")};
    send.tasimaTuru = QStringLiteral("1");
    RecordRows::Load first = RecordRows::accepted(QStringLiteral("N1"), 1);
    RecordRows::Load second = RecordRows::accepted(QStringLiteral("N2"), 2);
    // A null double QVariant stands for an amount that was not entered; the trip must keep it
    // unset and not turn it into 0.
    second.miktar = QVariant(QMetaType(QMetaType::Double)); // not entered
    const qint64 id = record.send(send, {first, second});

    // A fixed time with seconds: the trip's times below keep only hour and minute (14:25).
    const QDateTime now(QDate(2026, 12, 13), QTime(14, 25, 37));
    // yeniSefer builds the trip from the send three days back. Its dates come from now and not
    // from the send, which the checks below confirm.
    const uKorva::WS::TYukBilgisi trip = KayitArama::yeniSefer(DB, id, now);
    QCOMPARE(trip.Plaka1, QStringLiteral("34NEW01"));
    QCOMPARE(trip.Plaka2, QStringLiteral("34NEW02"));
    QCOMPARE(trip.Sofor1TCNo, QStringLiteral("12345678901"));
    QCOMPARE(trip.TasimaTuruKodu, QStringLiteral("1"));
    QVERIFY(trip.FirmaSeferNo.isEmpty()); // a new trip has a number of its own
    // Both loads come over in the order they were sent.
    QCOMPARE(trip.Yukler.size(), 2);
    QCOMPARE(trip.Yukler[0].FirmaYukNo, QStringLiteral("N1"));
    QCOMPARE(trip.Yukler[1].FirmaYukNo, QStringLiteral("N2"));
    for (const uKorva::WS::TYuk &yuk : trip.Yukler) {
        QCOMPARE(yuk.YuklemeTarihi, now.date());
        QCOMPARE(yuk.YuklemeSaati, QTime(14, 25));
        QCOMPARE(yuk.BosaltmaTarihi, now.date());
        QCOMPARE(yuk.BosaltmaSaati, QTime(14, 25));
        QCOMPARE(yuk.YuklemeIlceMernisKodu, QStringLiteral("1234"));
        QCOMPARE(yuk.YukBirimi, QStringLiteral("KG"));
        QVERIFY(yuk.TasimaBedeli.has_value());
        QCOMPARE(yuk.TasimaBedeli->toWire(), QStringLiteral("3000.25"));
    }
    QCOMPARE(trip.Yukler[0].YukMiktari, std::optional<double>(1250.5));
    QVERIFY(!trip.Yukler[1].YukMiktari.has_value());

    // An id with no send gives a trip with no loads, not an error.
    QVERIFY(KayitArama::yeniSefer(DB, 999999, now).Yukler.isEmpty());
}

void TestRecordSearch::reportsAQueryThatCannotRun()
{
    // A database made before the record existed: the search says why it finds nothing.
    db->exec(QStringLiteral("DROP TABLE BILDIRIM_KAYDI_YUK"));
    // Without the load table the statement cannot run; ara returns its error text, and the model
    // stays empty with nothing more to fetch.
    KayitArama::Model model;
    QVERIFY(!model.ara(DB, Filtre{}).isEmpty());
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.canFetchMore(QModelIndex()));
}

KORVA_TEST_MAIN(TestRecordSearch)
#include "tst_recordsearch.moc"
