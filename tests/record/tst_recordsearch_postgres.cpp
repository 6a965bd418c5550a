// The searches of the notification record on PostgreSQL: the same rows, written to a SQLite file
// and copied to a private server as korva-db copy moves an office, must give every filter the
// same rows in the same order on both, and a row's detail and new trip must read alike.

#include "KayitArama.h"
#include "KorvaDb.h"
#include "PostgresServer.h"
#include "RecordRows.h"
#include "SearchedSends.h"
#include "TestDatabase.h"

#include <QSqlDatabase>
#include <QtTest/QtTest>

#include <memory>

using KayitArama::Filtre;

namespace {

// Every row a search reads, each as its keys and values.
QList<QVariantList> rowsOf(const QSqlDatabase &db, const Filtre &filtre, QString *error)
{
    // Rows are collected in the order the cursor yields them, so comparing two of these lists also
    // compares the order of the search on each database.
    QList<QVariantList> rows;
    KayitArama::Imlec imlec(db, filtre);
    KayitArama::Satir satir;
    // Each row is flattened into the record id, the load id and then the search's values, so a
    // list comparison covers the ids the copy kept as well as every value the search shows.
    while (imlec.sonraki(satir))
        rows << (QVariantList{satir.kayitId, satir.yukId} + satir.degerler);
    *error = imlec.hata();
    return rows;
}

// Picks one value out of each flattened row to compare with the expected waybills. The first two
// entries are the record and load ids, so 2 + 9 skips them and reads the tenth of the search's
// values. value() gives an invalid QVariant on a shorter row, and a null or missing value becomes
// an empty string, as the send without loads shows in the years row.
QStringList waybillsOf(const QList<QVariantList> &rows)
{
    QStringList waybills;
    for (const QVariantList &row : rows)
        waybills << row.value(2 + 9).toString();
    return waybills;
}

} // namespace

// One fixture serves every test: initTestCase fills a schema-only SQLite file and copies it to a
// fresh PostgreSQL database, and each test then reads both. Wherever it can, a test compares the
// two connections rather than fixed values, so any difference the copy or a dialect brings shows
// as a mismatch.
class TestRecordSearchPostgres : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void eachFilterFindsTheSameRowsOnBoth_data();
    void eachFilterFindsTheSameRowsOnBoth();
    void detailAndNewTripReadAlikeOnBoth();

private:
    // The SQLite file outlives its connection handle; cleanupTestCase drops m_sqlite before
    // resetting the file.
    std::unique_ptr<TestDatabase> m_file;
    std::unique_ptr<PostgresServer> m_server;
    QSqlDatabase m_sqlite;
    QSqlDatabase m_postgres;
    // The id writeSearchedSends returns for its first send; the detail test reads that send's
    // detail and new trip on both databases.
    qint64 m_firstSend = 0;
};

void TestRecordSearchPostgres::initTestCase()
{
    // Schema only, so the rows searched are exactly the ones written below and by
    // writeSearchedSends.
    m_file = std::make_unique<TestDatabase>(TestDatabase::Content::SchemaOnly);
    QVERIFY2(m_file->isValid(), qPrintable(m_file->errorText()));
    m_sqlite = m_file->open();

    // Every send hangs off today at a fixed 10:00, so the written times do not depend on when in
    // the day the test starts.
    const QDateTime today(QDate::currentDate(), QTime(10, 0));
    RecordRows record(m_sqlite);
    m_firstSend = writeSearchedSends(record, today);

    // Years back: a rare receiver, a cancelled load and a send without loads on record.
    RecordRows::Send d{today.addYears(-3), QStringLiteral("35KRV35"), QString(), QStringLiteral("S-4"),
                       QStringLiteral("KISMEN")};
    // Y5 carries the reference number that the reference-number row searches for, and is cancelled
    // through iptalZamani.
    RecordRows::Load y5 = RecordRows::accepted(QStringLiteral("Y5"), 4300000005);
    y5.aliciUnvan = QStringLiteral("ZEYTİNBURNU ÖZEL KARGO");
    y5.iptalZamani = QStringLiteral("2024-01-02T03:04:05.006");
    // Y6 has reference 0 and result code 12; the reference search must not return it, while the
    // trip-number and state rows return it together with Y5 because both belong to send d.
    RecordRows::Load y6 = RecordRows::accepted(QStringLiteral("Y6"), 0);
    y6.sonucKodu = 12;
    record.send(d, {y5, y6});
    RecordRows::Send e{today.addYears(-2), QStringLiteral("16ABC16"), QString(), QStringLiteral("S-5"),
                       QStringLiteral("HATA")};
    // Send e has no loads at all, yet it still appears in the years row as a single row whose
    // waybill reads empty, between Y4 and send d.
    record.send(e, {});
    // Firms of long ago, outside every range searched: with them the rare title is one of many,
    // and its search is read on the titles' indexes.
    RecordRows::Send f{today.addYears(-6), QStringLiteral("34ESK34"), QString(), QStringLiteral("S-6")};
    QList<RecordRows::Load> old;
    for (int i = 1; i <= 5; ++i) {
        RecordRows::Load load = RecordRows::accepted(QStringLiteral("E%1").arg(i), 4200000000 + i);
        load.gonderenUnvan = QStringLiteral("ESKİ GÖNDEREN %1").arg(i);
        load.aliciUnvan = QStringLiteral("ESKİ ALICI %1").arg(i);
        old << load;
    }
    record.send(f, old);

    // The server is private to this run; the database kayit starts empty and is filled only by the
    // copy below.
    m_server = std::make_unique<PostgresServer>();
    QVERIFY2(m_server->isValid(), qPrintable(m_server->errorText()));
    QVERIFY2(m_server->createDatabase(QStringLiteral("kayit")), qPrintable(m_server->errorText()));
    // The connection is added under the name postgres with the SQLite driver; the comparison that
    // follows fails unless opening it with the server's settings left it on QPSQL, so the searches
    // are never compared on SQLite twice.
    m_postgres = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("postgres"));
    QString error;
    QVERIFY2(Database::openDatabase(m_postgres, m_server->settings(QStringLiteral("kayit")), &error),
             qPrintable(error));
    QCOMPARE(m_postgres.driverName(), QStringLiteral("QPSQL"));
    QList<KorvaDb::CopiedTable> copied;
    // The copy moves the schema and every row the way the tool moves an office; the list of copied
    // tables is not checked here.
    QVERIFY2(KorvaDb::copyDatabase(m_sqlite, m_postgres, &copied, &error), qPrintable(error));
}

void TestRecordSearchPostgres::cleanupTestCase()
{
    // The connection is closed and every handle to it dropped before removeDatabase, since Qt
    // treats a connection as still in use while any QSqlDatabase copy of it exists; the server
    // stops only after that, and the SQLite handle is released before its file.
    if (m_postgres.isValid())
        m_postgres.close();
    m_postgres = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("postgres"));
    m_server.reset();
    m_sqlite = QSqlDatabase();
    m_file.reset();
}

void TestRecordSearchPostgres::eachFilterFindsTheSameRowsOnBoth_data()
{
    // Days are offsets from today, and the today row shows that the end day counts; an empty text
    // leaves its filter out.
    QTest::addColumn<int>("fromDay");
    QTest::addColumn<int>("toDay");
    QTest::addColumn<QString>("plaka");
    QTest::addColumn<QString>("referans");
    QTest::addColumn<QString>("no");
    QTest::addColumn<QString>("taraf");
    QTest::addColumn<QString>("durum");
    QTest::addColumn<QStringList>("expected");

    // The waybills of today's sends, in the order the search returns them; several rows expect
    // exactly this list.
    const QStringList today{"A'B%_1", "Y1", "Y2"};
    // -4 * 366 = -1464 days reaches past sends d and e, at three and two years back, but stops
    // short of send f at six years.
    const int years = -4 * 366;
    QTest::newRow("today") << 0 << 0 << ""
                           << ""
                           << ""
                           << ""
                           << "" << today;
    // The order runs newest send first: today's three, Y4 from an earlier day, the empty waybill
    // of send e, then Y5 and Y6 of send d.
    QTest::newRow("years, the send without loads too")
        << years << 0 << ""
        << ""
        << ""
        << ""
        << "" << QStringList{"A'B%_1", "Y1", "Y2", "Y4", "", "Y5", "Y6"};
    // Starting one day back brings in Y4, and the plate matches even though it is typed in lower
    // case.
    QTest::newRow("plate, lower case") << -1 << 0 << "34abc"
                                       << ""
                                       << ""
                                       << ""
                                       << "" << QStringList{"Y1", "Y2", "Y4"};
    QTest::newRow("second plate") << 0 << 0 << "34TR"
                                  << ""
                                  << ""
                                  << ""
                                  << "" << QStringList{"Y1", "Y2"};
    QTest::newRow("reference number") << years << 0 << ""
                                      << "4300000005"
                                      << ""
                                      << ""
                                      << "" << QStringList{"Y5"};
    QTest::newRow("no reference number") << years << 0 << ""
                                         << "abc"
                                         << ""
                                         << ""
                                         << "" << QStringList{};
    QTest::newRow("waybill") << 0 << 0 << ""
                             << ""
                             << "Y1"
                             << ""
                             << "" << QStringList{"Y1"};
    QTest::newRow("trip number") << years << 0 << ""
                                 << ""
                                 << "S-4"
                                 << ""
                                 << "" << QStringList{"Y5", "Y6"};
    // Percent and underscore are matched as plain characters and the text as a beginning, so only
    // the waybill that starts with A'B%_ is found.
    QTest::newRow("wildcards taken literally") << 0 << 0 << ""
                                               << ""
                                               << "A'B%_"
                                               << ""
                                               << "" << QStringList{"A'B%_1"};
    // Were the underscore a LIKE wildcard, Y_ would match Y1 and Y2; here nothing may come back.
    QTest::newRow("an underscore is no wildcard") << 0 << 0 << ""
                                                  << ""
                                                  << "Y_"
                                                  << ""
                                                  << "" << QStringList{};
    QTest::newRow("sender's tax number") << 0 << 0 << ""
                                         << ""
                                         << ""
                                         << "1234567890"
                                         << "" << QStringList{"Y1", "Y2"};
    QTest::newRow("receiver's tax number, its beginning") << 0 << 0 << ""
                                                          << ""
                                                          << ""
                                                          << "98765"
                                                          << "" << QStringList{"Y1"};
    // Typed in plain letters, the text must still find all of today's rows on both databases,
    // whatever letters their titles hold.
    QTest::newRow("title without Turkish letters") << 0 << 0 << ""
                                                   << ""
                                                   << ""
                                                   << "sisli"
                                                   << "" << today;
    QTest::newRow("dotless and dotted i") << 0 << 0 << ""
                                          << ""
                                          << ""
                                          << "ığdır"
                                          << "" << QStringList{"Y2"};
    // Among the ESKİ titles of send f and today's titles, this search must pick Y5 alone, although
    // ZEYTİNBURNU ÖZEL is typed in lower case and without Ö.
    QTest::newRow("rare title over years") << years << 0 << ""
                                           << ""
                                           << ""
                                           << "zeytinburnu ozel"
                                           << "" << QStringList{"Y5"};
    // A single quote and a double quote inside the searched text must reach the query as plain
    // text.
    QTest::newRow("quote in a title") << 0 << 0 << ""
                                      << ""
                                      << ""
                                      << "o'brien \"loj"
                                      << "" << QStringList{"A'B%_1"};
    QTest::newRow("state") << years << 0 << ""
                           << ""
                           << ""
                           << ""
                           << "KISMEN" << QStringList{"Y5", "Y6"};
    // Of today's rows only Y2 passes plate, trip, title and state at once.
    QTest::newRow("filters together") << 0 << 0 << "34"
                                      << ""
                                      << "S-1"
                                      << "ığdır"
                                      << "GÖNDERİLDİ" << QStringList{"Y2"};
    // SQL typed into the plate box must match nothing and leave the table whole; the detail test
    // that runs later still finds rows on PostgreSQL.
    QTest::newRow("SQL typed into a box") << 0 << 0 << "'; DELETE FROM \"BILDIRIM_KAYDI\"; --"
                                          << ""
                                          << ""
                                          << ""
                                          << "" << QStringList{};
}

void TestRecordSearchPostgres::eachFilterFindsTheSameRowsOnBoth()
{
    QFETCH(int, fromDay);
    QFETCH(int, toDay);
    QFETCH(QString, plaka);
    QFETCH(QString, referans);
    QFETCH(QString, no);
    QFETCH(QString, taraf);
    QFETCH(QString, durum);
    QFETCH(QStringList, expected);

    Filtre filtre;
    // Both ends move with the current date, the same base the fixture used to write today's sends.
    filtre.baslangic = QDate::currentDate().addDays(fromDay);
    filtre.bitis = QDate::currentDate().addDays(toDay);
    filtre.plaka = plaka;
    filtre.referansNo = referans;
    filtre.yukVeyaSeferNo = no;
    filtre.taraf = taraf;
    filtre.durum = durum;

    QString error;
    // SQLite's rows are checked against the expected waybills; PostgreSQL is then checked against
    // SQLite, row by row with ids and every value, so the expected lists only need to name
    // waybills.
    const QList<QVariantList> onSqlite = rowsOf(m_sqlite, filtre, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QList<QVariantList> onPostgres = rowsOf(m_postgres, filtre, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(waybillsOf(onSqlite), expected);
    // Sizes are compared first, so the loop never reads past the end of the shorter list.
    QCOMPARE(onPostgres.size(), onSqlite.size());
    for (qsizetype i = 0; i < onSqlite.size(); ++i)
        QCOMPARE(onPostgres.at(i), onSqlite.at(i));
}

void TestRecordSearchPostgres::detailAndNewTripReadAlikeOnBoth()
{
    QString error;
    Filtre filtre;
    // An empty filter, so the detail read does not depend on any search text; the second entry of
    // the last row is its load id.
    const QList<QVariantList> rows = rowsOf(m_postgres, filtre, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(!rows.isEmpty());
    const qint64 yukId = rows.constLast().at(1).toLongLong();

    // Both databases read the same pair of send and load ids, which the copy has to have kept.
    const KayitArama::Ayrinti onSqlite = KayitArama::ayrinti(m_sqlite, m_firstSend, yukId);
    const KayitArama::Ayrinti onPostgres = KayitArama::ayrinti(m_postgres, m_firstSend, yukId);
    // More than twenty fields keeps two empty details from passing as equal.
    QVERIFY(onSqlite.alanlar.size() > 20);
    QCOMPARE(onPostgres.alanlar, onSqlite.alanlar);
    QCOMPARE(onPostgres.istekXml, onSqlite.istekXml);
    QCOMPARE(onPostgres.yanitXml, onSqlite.yanitXml);

    // A fixed time of day is passed to both, so any value the new trip derives from the moment is
    // the same on each side.
    const QDateTime now(QDate::currentDate(), QTime(14, 30));
    const uKorva::WS::TYukBilgisi fromSqlite = KayitArama::yeniSefer(m_sqlite, m_firstSend, now);
    const uKorva::WS::TYukBilgisi fromPostgres = KayitArama::yeniSefer(m_postgres, m_firstSend, now);
    // The first send has to give two loads, so the per-load comparisons below run on real rows.
    QCOMPARE(fromSqlite.Yukler.size(), 2);
    QCOMPARE(fromPostgres.Plaka1, fromSqlite.Plaka1);
    QCOMPARE(fromPostgres.Plaka2, fromSqlite.Plaka2);
    QCOMPARE(fromPostgres.Sofor1TCNo, fromSqlite.Sofor1TCNo);
    QCOMPARE(fromPostgres.TasimaTuruKodu, fromSqlite.TasimaTuruKodu);
    QCOMPARE(fromPostgres.Yukler.size(), fromSqlite.Yukler.size());
    for (qsizetype i = 0; i < fromSqlite.Yukler.size(); ++i) {
        QCOMPARE(fromPostgres.Yukler.at(i).FirmaYukNo, fromSqlite.Yukler.at(i).FirmaYukNo);
        QCOMPARE(fromPostgres.Yukler.at(i).GonderenUnvan, fromSqlite.Yukler.at(i).GonderenUnvan);
        QCOMPARE(fromPostgres.Yukler.at(i).AliciVergiNo, fromSqlite.Yukler.at(i).AliciVergiNo);
        QCOMPARE(fromPostgres.Yukler.at(i).YukMiktari, fromSqlite.Yukler.at(i).YukMiktari);
    }
}

QTEST_MAIN(TestRecordSearchPostgres)
#include "tst_recordsearch_postgres.moc"
