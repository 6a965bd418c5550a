/*
 * Caches one column's texts in folded and plain form, read either from a model column or from a
 * Source function. Both searches rebuild the cache lazily after invalidate. They then scan only
 * the cached vectors, in row order.
 */
#include "FoldedColumn.h"

#include "TurkishText.h"

#include <QAbstractItemModel>

FoldedColumn::FoldedColumn(const QAbstractItemModel *model, int column, Match match)
    : m_model(model), m_column(column), m_match(match)
{
}

FoldedColumn::FoldedColumn(Source source, Match match) : m_source(std::move(source)), m_match(match) {}

void FoldedColumn::rebuild() const
{
    QStringList texts;
    if (m_source) {
        texts = m_source();
    } else {
        const int rows = m_model->rowCount();
        texts.reserve(rows);
        for (int row = 0; row < rows; ++row)
            texts.append(m_model->index(row, m_column).data().toString());
    }
    m_folded.clear();
    m_plain.clear();
    m_folded.reserve(size_t(texts.size()));
    m_plain.reserve(size_t(texts.size()));
    for (const QString &text : texts) {
        m_folded.push_back(TurkishText::fold(text));
        // The plain form is taken from the folded text, which keeps both vectors aligned by row
        // index.
        m_plain.push_back(TurkishText::plain(m_folded.back()));
    }
    m_valid = true;
}

int FoldedColumn::firstRow(const std::vector<QString> &texts, const QString &wanted, bool anywhere) const
{
    for (size_t row = 0; row < texts.size(); ++row)
        if (anywhere ? texts[row].contains(wanted) : texts[row].startsWith(wanted))
            return int(row);
    return -1;
}

int FoldedColumn::firstMatch(const QString &text) const
{
    if (!m_valid)
        rebuild();
    // An empty column gives -1. Otherwise an empty text matches row 0, because every string starts
    // with an empty one.
    if (m_folded.empty())
        return -1;
    const QString folded = TurkishText::fold(text);
    const QString plain = TurkishText::plain(folded);
    // The passes run in turn until one hits: folded prefix, then plain prefix, then, for Anywhere
    // only, folded and plain substring. A prefix hit further down the list therefore beats a
    // substring hit above it.
    int row = firstRow(m_folded, folded, false);
    if (row < 0)
        row = firstRow(m_plain, plain, false);
    if (row < 0 && m_match == Match::Anywhere)
        row = firstRow(m_folded, folded, true);
    if (row < 0 && m_match == Match::Anywhere)
        row = firstRow(m_plain, plain, true);
    return row;
}

int FoldedColumn::firstRowBeginningWith(const QString &prefix) const
{
    if (!m_valid)
        rebuild();
    return firstRow(m_folded, TurkishText::fold(prefix), false);
}
