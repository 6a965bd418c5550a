#pragma once

#include <QString>
#include <vector>

class QAbstractItemModel;

// One column of a list kept in folded form, so that a search keystroke compares prefixes only
// and never re-reads or re-folds the list. It rebuilds itself after the list changed.
class FoldedColumn {
public:
    FoldedColumn(const QAbstractItemModel *model, int column);
    // First row whose text begins with prefix, ignoring case the Turkish way; -1 for none.
    int firstRowBeginningWith(const QString &prefix) const;
    void invalidate() { m_valid = false; }

private:
    void rebuild() const;
    const QAbstractItemModel *m_model;
    int m_column;
    mutable std::vector<QString> m_folded;
    mutable bool m_valid = false;
};
