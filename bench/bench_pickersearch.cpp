// One keystroke of a picker's incremental search over 100,000 rows: the folded column is built
// once per change of the list, and each keystroke only compares folded prefixes.

#include "FoldedColumn.h"

#include <QStandardItemModel>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Rows = 100000;

std::unique_ptr<QStandardItemModel> firms()
{
    static const char *const words[] = {"İSTANBUL", "IĞDIR",   "Şoförler", "ÇUKUROVA",
                                        "Ege",      "ısparta", "Anadolu"};
    auto model = std::make_unique<QStandardItemModel>(Rows, 1);
    // row % 7 cycles through the seven words, and the appended row number makes every text
    // distinct: row 8 gives "IĞDIR Lojistik 8".
    for (int row = 0; row < Rows; ++row)
        model->setItem(row, 0,
                       new QStandardItem(QString::fromUtf8(words[row % 7]) + QStringLiteral(" Lojistik ") +
                                         QString::number(row)));
    return model;
}

void foldOnceForEachChangeOfTheList(benchmark::State &state)
{
    const auto model = firms();
    // Each iteration builds a fresh column over the same model and runs one search, so the timing
    // covers the folding of all 100,000 rows plus that search.
    for (auto _ : state) {
        FoldedColumn column(model.get(), 0);
        benchmark::DoNotOptimize(column.firstRowBeginningWith(QStringLiteral("x")));
    }
}
BENCHMARK(foldOnceForEachChangeOfTheList)->Unit(benchmark::kMillisecond);

void keystrokeFindingTheLastRow(benchmark::State &state)
{
    const auto model = firms();
    FoldedColumn column(model.get(), 0);
    // This search runs before timing starts, so any work the column does on its first search stays
    // out of the timed keystrokes.
    column.firstRowBeginningWith(QString());
    for (auto _ : state)
        benchmark::DoNotOptimize(column.firstRowBeginningWith(QStringLiteral("anadolu lojistik 99999")));
}
BENCHMARK(keystrokeFindingTheLastRow)->Unit(benchmark::kMicrosecond);

void keystrokeFindingNothing(benchmark::State &state)
{
    const auto model = firms();
    FoldedColumn column(model.get(), 0);
    column.firstRowBeginningWith(QString());
    for (auto _ : state)
        benchmark::DoNotOptimize(column.firstRowBeginningWith(QStringLiteral("zz")));
}
BENCHMARK(keystrokeFindingNothing)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
