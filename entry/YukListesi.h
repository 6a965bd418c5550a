#pragma once
// The trip's load list: an in-memory table of loads, one TYuk per row, with the columns of the
// load's fields and the computed kilogram column KILO. It behaves like a data set: rows are read
// and written by column name, a cursor marks the current row, an order set once stays in force
// for rows added later.

#include "Amount.h"
#include "uKorva_WS.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

class YukListesi : public QAbstractTableModel {
    Q_OBJECT
public:
    struct SortKey {
        QString column;
        bool descending = false;
    };
    using Bookmark = quint64;

    // The model's column of a field or of KILO, in the grid's order: the load's fields with KILO
    // after YukMiktari; -1 for an unknown name.
    static int columnIndex(const QString &name);

    explicit YukListesi(QObject *parent = nullptr);

    void open();  // empty and ready for rows
    void close(); // drops every row
    bool isOpen() const { return m_open; }

    // Appends one load in the place the order in force gives it and makes it current; returns
    // its row number. Texts longer than their column are cut, times kept to the whole second;
    // a quantity or price without a value stays without one.
    int appendRow(const uKorva::WS::TYuk &yuk);

    int count() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    const uKorva::WS::TYuk &row(int row) const;
    // A stored column's value or KILO (its text, invalid when it has none), by name.
    QVariant fieldByName(int row, const QString &column) const;
    // Writes one stored column of a row in place, converted as YukAlanlari::convert does (a
    // text that does not convert throws ConversionError naming the text and the column's
    // title); the row moves
    // to the place the order in force gives it.
    void setFieldByName(int row, const QString &column, const QVariant &value);
    std::optional<Amount> kilo(int row) const;

    void deleteRow(int row);
    void deleteCurrent(); // nothing when the list is empty
    void clear();         // removes every row; the order stays in force

    // The cursor: the current row, -1 when the list is empty.
    int currentRow() const { return m_current; }
    void setCurrentRow(int row);
    void first();
    void last();
    void next(); // past the last row eof() turns true and the cursor stays on the last row
    bool eof() const { return m_eof; }
    Bookmark bookmark() const;        // of the current row
    void gotoBookmark(Bookmark mark); // stays where it is when that row is gone
    Bookmark bookmarkOf(int row) const;
    int rowOf(Bookmark mark) const; // -1 when that row is gone

    // While disabled, cursor moves are not announced, so a bound grid does not follow them.
    void disableControls();
    void enableControls();

    // The order in force until another is set; an empty list keeps the order rows were added.
    void setOrder(const QList<SortKey> &keys);
    QList<SortKey> order() const { return m_order; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // An in-place edit from the grid; a number that does not convert is shown by the general
    // error handler and the cell keeps its value.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    void currentRowChanged(int row);

private:
    struct Row {
        Bookmark id = 0;
        uKorva::WS::TYuk yuk;
    };
    static int fieldOf(int modelColumn);      // -1 for KILO
    static int columnOf(const QString &name); // columnIndex, throwing DatabaseError for an unknown name
    bool lessThan(const Row &a, const Row &b) const;
    int placeFor(const Row &row) const;
    int insertRow(Row row);
    void reposition(int row);
    void moveCursor(int row);

    QList<Row> m_rows;
    QList<SortKey> m_order;
    Bookmark m_nextId = 1;
    int m_current = -1;
    bool m_eof = false;
    bool m_open = false;
    int m_controlsDisabled = 0;
};
