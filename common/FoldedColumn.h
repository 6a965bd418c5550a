#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QAbstractItemModel;

// One column of a list kept in folded form, so that a search keystroke compares folded texts
// only and never re-reads or re-folds the list. It rebuilds itself after the list changed.
//
// A search finds the first row, in the list's order, by the best of these, in turn: the text
// begins with what was typed (folded the Turkish way); it begins with it when the Turkish
// letters of both are read as their plain forms; and, for a column of names (Match::Anywhere),
// the same two anywhere in the text. A column of codes (Match::Beginning) only matches at the
// beginning, so "4" finds the code 4 and never 14.
class FoldedColumn {
public:
    enum class Match { Beginning, Anywhere };
    // The whole column in the list's order, for a list that holds only the rows it has shown.
    using Source = std::function<QStringList()>;

    FoldedColumn(const QAbstractItemModel *model, int column, Match match = Match::Beginning);
    FoldedColumn(Source source, Match match);

    // First row that matches text as above; -1 for none. An empty text matches the first row.
    int firstMatch(const QString &text) const;
    // First row whose text begins with prefix, ignoring case the Turkish way; -1 for none.
    int firstRowBeginningWith(const QString &prefix) const;
    void invalidate() { m_valid = false; }
    // True when the column is read from the list's rows, so rows added to the list change it.
    bool readsTheRows() const { return !m_source; }

private:
    void rebuild() const;
    int firstRow(const std::vector<QString> &texts, const QString &wanted, bool anywhere) const;

    const QAbstractItemModel *m_model = nullptr;
    int m_column = 0;
    Source m_source;
    Match m_match = Match::Beginning;
    mutable std::vector<QString> m_folded;
    mutable std::vector<QString> m_plain;
    mutable bool m_valid = false;
};
