// The searches of the record of notifications sent over ten years of a large carrier (about
// 1,000,000 loads): each search of "Bildirim Kayıtları" must answer its first screen of rows in at
// most 50 ms, the window must show its first rows in at most 300 ms and stay under 150 MB
// resident while its grid is scrolled through a few thousand rows. The searches run on the
// SQLite file and, beside it, on a private PostgreSQL server holding the same rows.

#include "BILDIRIM_KAYITLARI_PENCERE1.h"
#include "Database.h"
#include "JournalData.h"
#include "KayitArama.h"
#include "KorvaDb.h"
#include "PostgresServer.h"
#include "Session.h"
#include "SettingsStore.h"

#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr qint64 Sends = 333334; // 1 to 5 loads each: about 1,000,000 loads
const QString RareTitle = QStringLiteral("ZEYTİNBURNU ÖZEL KARGO");

// A field of /proc/self/status in MB (VmRSS now, VmHWM the highest).
double statusMb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

// The record generated once per run into a temporary folder, open as the program's connection,
// and the same rows on a private PostgreSQL server when one can be started.
class Journal {
public:
    Journal()
    {
        JournalData::Shape shape;
        shape.sends = Sends;
        const QString file = m_folder.filePath(QStringLiteral("kayit.db"));
        QString error;
        QElapsedTimer clock;
        clock.start();
        if (!JournalData::makeFile(file, shape, &m_loads, &error))
            qFatal("%s", qPrintable(error));
        m_generationMs = clock.elapsed();
        if (!m_session.openDatabase({AccessKind, QString(), QString(), QString(), file}, &error))
            qFatal("%s", qPrintable(error));
        // The window reads the signed-in user's right: the Admin that korva-db create makes.
        m_session.userRow().setSQL(QStringLiteral("SELECT * FROM \"KULLANICILAR\""));
        m_session.userRow().Open();
        // A receiver met three times in ten years, for the wide search of a rare title.
        QSqlQuery rare(db());
        rare.prepare(QStringLiteral("UPDATE \"BILDIRIM_KAYDI_YUK\" SET \"ALICI_UNVAN\" = ? WHERE \"ID\" IN "
                                    "(1234, 400000, 900000)"));
        rare.addBindValue(RareTitle);
        if (!rare.exec())
            qFatal("%s", qPrintable(rare.lastError().text()));

        // What today's searches look for: the newest send's plate, trip and load.
        QSqlQuery newest(db());
        if (!newest.exec(QStringLiteral(
                "SELECT k.\"PLAKA1\", k.\"FIRMA_SEFER_NO\", y.\"FIRMA_YUK_NO\", y.\"REFERANS_NO\", "
                "y.\"GONDEREN_VERGI_NO\", y.\"GONDEREN_UNVAN\" FROM \"BILDIRIM_KAYDI\" k JOIN "
                "\"BILDIRIM_KAYDI_YUK\" y ON y.\"BILDIRIM_KAYDI_ID\" = k.\"ID\" WHERE y.\"REFERANS_NO\" > 0 "
                "ORDER BY k.\"BASLAMA_ZAMANI\" DESC LIMIT 1")) ||
            !newest.next())
            qFatal("no send in the record");
        plate = newest.value(0).toString();
        trip = newest.value(1).toString();
        waybill = newest.value(2).toString();
        reference = newest.value(3).toString();
        taxNumber = newest.value(4).toString();
        title = newest.value(5).toString().split(QLatin1Char(' ')).value(0).toLower();
    }

    QSqlDatabase &db() { return m_session.database(); }
    qint64 loads() const { return m_loads; }
    qint64 generationMs() const { return m_generationMs; }

    // The same rows on PostgreSQL, copied on first use; nullptr (with the reason printed) when no
    // server can be started here.
    QSqlDatabase *postgres()
    {
        if (m_postgresTried)
            return m_postgresOpen ? &m_postgres : nullptr;
        m_postgresTried = true;
        m_server = std::make_unique<PostgresServer>();
        QString error;
        if (!m_server->isValid() || !m_server->createDatabase(QStringLiteral("kayit"))) {
            qWarning("PostgreSQL: %s", qPrintable(m_server->errorText()));
            return nullptr;
        }
        m_postgres = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("postgres"));
        if (!Database::openDatabase(m_postgres, m_server->settings(QStringLiteral("kayit")), &error)) {
            qWarning("PostgreSQL: %s", qPrintable(error));
            return nullptr;
        }
        QElapsedTimer clock;
        clock.start();
        QList<KorvaDb::CopiedTable> copied;
        if (!KorvaDb::copyDatabase(db(), m_postgres, &copied, &error)) {
            qWarning("PostgreSQL: %s", qPrintable(error));
            return nullptr;
        }
        QSqlQuery analyse(m_postgres);
        analyse.exec(QStringLiteral("ANALYZE"));
        m_postgresLoadMs = clock.elapsed();
        m_postgresOpen = true;
        return &m_postgres;
    }
    qint64 postgresLoadMs() const { return m_postgresLoadMs; }

    QString plate, trip, waybill, reference, taxNumber, title;

private:
    QTemporaryDir m_folder;
    Session m_session;
    qint64 m_loads = 0;
    qint64 m_generationMs = 0;
    std::unique_ptr<PostgresServer> m_server;
    QSqlDatabase m_postgres;
    bool m_postgresTried = false;
    bool m_postgresOpen = false;
    qint64 m_postgresLoadMs = 0;
};

// Made on first use and ended in main, before the application object goes.
std::unique_ptr<Journal> made;

Journal &journal()
{
    if (!made)
        made = std::make_unique<Journal>();
    return *made;
}

enum class Search { Today, Plate, Reference, Waybill, Trip, TaxNumber, Title, State, RareTitleYears };

KayitArama::Filtre filterOf(Search search)
{
    Journal &j = journal();
    KayitArama::Filtre filtre; // today, as the window opens
    switch (search) {
    case Search::Today: break;
    case Search::Plate: filtre.plaka = j.plate; break;
    case Search::Reference: filtre.referansNo = j.reference; break;
    case Search::Waybill: filtre.yukVeyaSeferNo = j.waybill; break;
    case Search::Trip: filtre.yukVeyaSeferNo = j.trip; break;
    case Search::TaxNumber: filtre.taraf = j.taxNumber; break;
    case Search::Title: filtre.taraf = j.title; break;
    case Search::State: filtre.durum = KayitArama::Gonderildi; break;
    case Search::RareTitleYears:
        filtre.baslangic = filtre.bitis.addYears(-10);
        filtre.taraf = QStringLiteral("zeytinburnu ozel");
        break;
    }
    return filtre;
}

// One search as the window runs it: the query and its first page of rows.
void journal_search(benchmark::State &state, Search search, bool onPostgres)
{
    Journal &j = journal();
    QSqlDatabase *db = onPostgres ? j.postgres() : &j.db();
    if (!db) {
        state.SkipWithError("no PostgreSQL server could be started");
        return;
    }
    const KayitArama::Filtre filtre = filterOf(search);
    int rows = 0;
    for (auto _ : state) {
        KayitArama::Model model;
        const QString error = model.ara(*db, filtre);
        if (!error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        rows = model.rowCount();
    }
    if (rows == 0)
        state.SkipWithError("the search found nothing");
    state.counters["rows"] = rows;
    state.counters["loads"] = double(j.loads());
    state.counters["generation_ms"] = double(j.generationMs());
    if (onPostgres)
        state.counters["postgres_load_ms"] = double(j.postgresLoadMs());
}

#define JOURNAL_SEARCH(name, search)                                                                         \
    BENCHMARK_CAPTURE(journal_search, sqlite_##name, search, false)->Unit(benchmark::kMillisecond);          \
    BENCHMARK_CAPTURE(journal_search, postgres_##name, search, true)->Unit(benchmark::kMillisecond)

JOURNAL_SEARCH(today, Search::Today);
JOURNAL_SEARCH(plate, Search::Plate);
JOURNAL_SEARCH(reference, Search::Reference);
JOURNAL_SEARCH(waybill, Search::Waybill);
JOURNAL_SEARCH(trip, Search::Trip);
JOURNAL_SEARCH(tax_number, Search::TaxNumber);
JOURNAL_SEARCH(title, Search::Title);
JOURNAL_SEARCH(state, Search::State);
JOURNAL_SEARCH(rare_title_ten_years, Search::RareTitleYears);

// The window opened on the record: its first search and first rows shown. Then its grid is
// scrolled through a few thousand rows of ten years, the rows read as they come into view, and
// the process's memory is read.
void journal_window(benchmark::State &state)
{
    Journal &j = journal();
    for (auto _ : state) {
        TBILDIRIM_KAYITLARI_PENCERE window;
        window.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.Kayitlar->rowCount());
        state.PauseTiming();
        window.close();
        state.ResumeTiming();
    }
    // Past the timed loop: the scrolling is not timed, its memory is what counts.
    TBILDIRIM_KAYITLARI_PENCERE window;
    window.show();
    window.dtpBaslangic->setDate(QDate::currentDate().addYears(-10));
    window.Ara();
    QCoreApplication::processEvents();
    QScrollBar *bar = window.grdKayitlar->verticalScrollBar();
    for (int step = 0; step < 500 && window.Kayitlar->rowCount() < 5000 && window.Kayitlar->canFetchMore({});
         ++step) {
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
    }
    state.counters["rows_scrolled"] = window.Kayitlar->rowCount();
    state.counters["rss_mb"] = statusMb("VmRSS:");
    state.counters["peak_rss_mb"] = statusMb("VmHWM:");
    state.counters["loads"] = double(j.loads());
    window.close();
}
BENCHMARK(journal_window)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const QTemporaryDir settingsFolder;
    SettingsStore::setLocation(settingsFolder.path());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    made.reset();
    benchmark::Shutdown();
    return 0;
}
