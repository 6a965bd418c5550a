// The firm picker over 100,000 firms: its opening (the table's first rows read, the grid shown,
// the first row current) must stay within 100 ms, since the operator opens it with F4 in the
// middle of typing. The rows further down are read as the grid shows them, and a search reads
// the one column it looks in, once, and then compares folded texts only.

#include "Database.h"
#include "FIRMALAR_PENCERE1.h"
#include "KorvaDb.h"
#include "SettingsStore.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Firms = 100000;

// A database of Firms generated firms, opened as the program's connection; made once.
class FirmTable {
public:
    FirmTable()
    {
        static const char *const words[] = {"İSTANBUL", "IĞDIR",   "Şoförler", "ÇUKUROVA",
                                            "Ege",      "ısparta", "Anadolu"};
        KorvaDb::TableRows firms{
            "FIRMALAR", {"FIRMA_UNVANI", "VERGI_NO", "VERGI_DAIRESI", "TELEFON", "ADRES"}, {}};
        firms.rows.reserve(Firms);
        for (int row = 0; row < Firms; ++row)
            firms.rows.append(
                {QString::fromUtf8(words[row % 7]) + QStringLiteral(" Lojistik ") + QString::number(row),
                 QString::number(1000000000 + row), QStringLiteral("Konak"), QStringLiteral("0232 000 00 00"),
                 QStringLiteral("Liman Cad. No: 1")});
        const QString file = m_folder.filePath(QStringLiteral("firms.db"));
        QString error;
        if (!KorvaDb::createDatabase(file, {firms}, &error))
            qFatal("%s", qPrintable(error));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ConnectionName);
        db.setDatabaseName(file);
        if (!db.open())
            qFatal("the firms database does not open");
    }

private:
    QTemporaryDir m_folder;
};

// Made in main, after the application and before the benchmarks run.
TFIRMALAR_PENCERE *firmPicker = nullptr;

TFIRMALAR_PENCERE &picker()
{
    return *firmPicker;
}

void openTheFirmPicker(benchmark::State &state)
{
    TFIRMALAR_PENCERE &window = picker();
    for (auto _ : state) {
        window.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.currentRow());
        state.PauseTiming();
        window.close();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(openTheFirmPicker)->Unit(benchmark::kMillisecond);

// The first keystroke after opening reads the title column whole; the row found stands near the
// top (found) or far down, where the grid reads the rows up to it (foundFarDown).
void firstSearchKeystroke(benchmark::State &state, const QString &text)
{
    TFIRMALAR_PENCERE &window = picker();
    for (auto _ : state) {
        state.PauseTiming();
        window.show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        window.Edit1UNVAN->setText(text);
        benchmark::DoNotOptimize(window.currentRow());
        state.PauseTiming();
        window.close();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(firstSearchKeystroke, found, QStringLiteral("anadolu lojistik 97"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(firstSearchKeystroke, foundFarDown, QStringLiteral("anadolu lojistik 99994"))
    ->Unit(benchmark::kMillisecond);

void laterSearchKeystroke(benchmark::State &state)
{
    TFIRMALAR_PENCERE &window = picker();
    window.show();
    window.Edit1UNVAN->setText(QStringLiteral("a"));
    for (auto _ : state) {
        window.Edit1UNVAN->setText(QStringLiteral("ege lojistik 9999"));
        window.Edit1UNVAN->setText(QStringLiteral("zz"));
        benchmark::DoNotOptimize(window.currentRow());
    }
    window.close();
}
BENCHMARK(laterSearchKeystroke)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The window keeps nothing in the user's own settings.
    const QTemporaryDir settingsFolder;
    SettingsStore::setLocation(settingsFolder.path());
    benchmark::Initialize(&argc, argv);
    {
        const FirmTable table;
        TFIRMALAR_PENCERE window;
        firmPicker = &window;
        benchmark::RunSpecifiedBenchmarks();
        firmPicker = nullptr;
    }
    QSqlDatabase::removeDatabase(ConnectionName);
    benchmark::Shutdown();
    return 0;
}
