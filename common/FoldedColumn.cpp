#include "FoldedColumn.h"

#include "TurkishText.h"

#include <QAbstractItemModel>

FoldedColumn::FoldedColumn(const QAbstractItemModel *model, int column) : m_model(model), m_column(column) {}

void FoldedColumn::rebuild() const
{
    const int rows = m_model->rowCount();
    m_folded.clear();
    m_folded.reserve(rows);
    for (int row = 0; row < rows; ++row)
        m_folded.push_back(TurkishText::fold(m_model->index(row, m_column).data().toString()));
    m_valid = true;
}

int FoldedColumn::firstRowBeginningWith(const QString &prefix) const
{
    if (!m_valid)
        rebuild();
    const QString folded = TurkishText::fold(prefix);
    for (size_t row = 0; row < m_folded.size(); ++row)
        if (m_folded[row].startsWith(folded))
            return int(row);
    return -1;
}
