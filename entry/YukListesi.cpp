/*
 * Holds the trip's loads as a Qt table model: a list of rows, each a TYuk with a bookmark id from
 * an increasing counter, plus a kilogram column that has no stored field and is computed from
 * quantity and unit on every read. columnIndex and fieldOf map between names, model columns and
 * field indexes, shifting every field from KiloColumn on by one. An order set with setOrder stays
 * in m_order: appendRow inserts by upper_bound and setFieldByName repositions the edited row, so
 * the list stays sorted. Every cursor change goes through moveCursor, which announces it unless
 * controls are disabled.
 */
#include "YukListesi.h"

#include "Errors.h"
#include "KorvaApplication.h"
#include "ScreenFormat.h"
#include "YukAlanlari.h"
#include "YukKilosu.h"

#include <algorithm>

namespace {

using YukAlanlari::Alanlar;
using YukAlanlari::Kind;

// The computed column stands right after the quantity it is computed from.
constexpr int KiloColumn = YukAlanlari::sirasi("YukMiktari") + 1;
const QString Kilo = QStringLiteral("KILO");

// No value when the unit is not in the kilogram table or the quantity is past an amount's range;
// both sort and display treat that as blank.
std::optional<Amount> kiloOf(const uKorva::WS::TYuk &yuk)
{
    return YukKilosu::kiloFor(yuk.YukMiktari, yuk.YukBirimi);
}

template <class T> int compareOrdered(const T &x, const T &y)
{
    return x < y ? -1 : (y < x ? 1 : 0);
}

// A value without one sorts before every value.
int compareValues(Kind kind, const QVariant &a, const QVariant &b)
{
    const bool aBlank = !a.isValid(), bBlank = !b.isValid();
    // A blank on one side only: with a blank and b set this gives 0 - 1 = -1, so a goes first; two
    // blanks compare equal.
    if (aBlank || bBlank)
        return int(bBlank) - int(aBlank);
    switch (kind) {
    case Kind::Text: return a.toString().compare(b.toString());
    case Kind::Date: return compareOrdered(a.toDate(), b.toDate());
    case Kind::Time: return compareOrdered(a.toTime(), b.toTime());
    case Kind::Real: return compareOrdered(a.toDouble(), b.toDouble());
    case Kind::Amount: return compareOrdered(a.value<Amount>(), b.value<Amount>());
    }
    // Only reached for a kind outside the switch; such values compare equal and keep their order
    // under the stable sort.
    return 0;
}

int compareKilo(const uKorva::WS::TYuk &a, const uKorva::WS::TYuk &b)
{
    const auto x = kiloOf(a), y = kiloOf(b);
    // A load without a kilogram figure sorts before every load with one, the same as a blank value
    // in compareValues.
    if (!x || !y)
        return int(!y) - int(!x);
    return compareOrdered(*x, *y);
}

} // namespace

int YukListesi::columnIndex(const QString &name)
{
    if (name == Kilo)
        return KiloColumn;
    const int field = YukAlanlari::bul(name);
    if (field < 0)
        return -1;
    // Fields at or past KiloColumn move one right; if YukMiktari were field 5, KiloColumn is 6 and
    // field 6 shows in column 7.
    return field < KiloColumn ? field : field + 1;
}

int YukListesi::columnOf(const QString &name)
{
    const int column = columnIndex(name);
    if (column < 0)
        throw DatabaseError(QStringLiteral("'%1' alanı bulunamadı.").arg(name));
    return column;
}

int YukListesi::fieldOf(int modelColumn)
{
    if (modelColumn == KiloColumn)
        return -1;
    // The inverse of columnIndex: columns past KILO step back one to reach their field.
    return modelColumn < KiloColumn ? modelColumn : modelColumn - 1;
}

YukListesi::YukListesi(QObject *parent) : QAbstractTableModel(parent)
{
    // The list starts open and empty, so rows can be appended without a separate open call.
    open();
}

void YukListesi::open()
{
    clear();
    m_open = true;
}

void YukListesi::close()
{
    clear();
    m_open = false;
}

int YukListesi::appendRow(const uKorva::WS::TYuk &yuk)
{
    if (!m_open)
        throw DatabaseError(QStringLiteral("Yük listesi kapalı: satır eklenemez."));
    // Each field as its column holds it: texts cut to their width, times to the whole second.
    uKorva::WS::TYuk kept = yuk;
    for (int field = 0; field < YukAlanlari::Count; ++field)
        Alanlar[field].set(kept, YukAlanlari::convert(field, Alanlar[field].get(kept)));
    // Each new row takes the next id; clear does not reset the counter, so a bookmark never names
    // a later row.
    return insertRow(Row{m_nextId++, std::move(kept)});
}

int YukListesi::insertRow(Row row)
{
    const int place = placeFor(row);
    beginInsertRows(QModelIndex(), place, place);
    m_rows.insert(place, std::move(row));
    // Keeps m_current on the same row while views handle endInsertRows; moveCursor then makes the
    // new row current.
    if (m_current >= place)
        ++m_current;
    endInsertRows();
    moveCursor(place);
    return place;
}

const uKorva::WS::TYuk &YukListesi::row(int row) const
{
    return m_rows.at(row).yuk;
}

std::optional<Amount> YukListesi::kilo(int row) const
{
    return kiloOf(m_rows.at(row).yuk);
}

QVariant YukListesi::fieldByName(int row, const QString &column) const
{
    // columnOf throws DatabaseError for an unknown name; KILO gives -1 and is read as its
    // formatted text.
    const int field = fieldOf(columnOf(column));
    if (field < 0) {
        const auto value = kilo(row);
        return value ? QVariant(ScreenFormat::amount(*value)) : QVariant();
    }
    return Alanlar[field].get(m_rows.at(row).yuk);
}

void YukListesi::setFieldByName(int row, const QString &column, const QVariant &value)
{
    const int index = columnOf(column);
    const int field = fieldOf(index);
    if (field < 0)
        throw DatabaseError(QStringLiteral("'%1' hesaplanan bir alandır, değiştirilemez.").arg(Kilo));
    // convert can throw before anything is stored, leaving the row, the signals and its place
    // untouched.
    Alanlar[field].set(m_rows[row].yuk, YukAlanlari::convert(field, value));
    emit dataChanged(this->index(row, index), this->index(row, index));
    // Any edit may change the quantity or unit, so the KILO cell is announced as well.
    emit dataChanged(this->index(row, KiloColumn), this->index(row, KiloColumn));
    // Runs last so the row moves only after its new value is announced at its old place.
    reposition(row);
}

void YukListesi::deleteRow(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.removeAt(row);
    endRemoveRows();
    int current = m_current;
    // Deleting a row above the cursor shifts the current index down to keep the same row; deleting
    // the current last row moves to the new last. Example: five rows, current 4, delete 4: size is
    // 4, so current becomes 3. Deleting the only row gives -1, and moveCursor sets eof.
    if (row < current || current >= m_rows.size())
        --current;
    moveCursor(current);
}

void YukListesi::deleteCurrent()
{
    // With an empty list m_current is -1, which deleteRow ignores.
    deleteRow(m_current);
}

void YukListesi::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
    moveCursor(-1);
    m_eof = true;
}

void YukListesi::setCurrentRow(int row)
{
    // Moving to the row already current is skipped, so no signal repeats.
    if (row >= 0 && row < m_rows.size() && row != m_current)
        moveCursor(row);
}

void YukListesi::first()
{
    if (m_rows.isEmpty()) {
        moveCursor(-1);
        m_eof = true;
        return;
    }
    moveCursor(0);
}

void YukListesi::last()
{
    if (!m_rows.isEmpty())
        moveCursor(int(m_rows.size()) - 1);
}

void YukListesi::next()
{
    if (m_current + 1 < m_rows.size())
        moveCursor(m_current + 1);
    else
        m_eof = true;
}

YukListesi::Bookmark YukListesi::bookmark() const
{
    // Ids start at 1, so 0 names no row and gotoBookmark(0) leaves the cursor where it is.
    return m_current >= 0 ? m_rows.at(m_current).id : 0;
}

void YukListesi::gotoBookmark(Bookmark mark)
{
    const int row = rowOf(mark);
    if (row >= 0)
        moveCursor(row);
}

YukListesi::Bookmark YukListesi::bookmarkOf(int row) const
{
    return m_rows.at(row).id;
}

int YukListesi::rowOf(Bookmark mark) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].id == mark)
            return i;
    return -1;
}

void YukListesi::disableControls()
{
    ++m_controlsDisabled;
}

void YukListesi::enableControls()
{
    // Calls nest by count; only the outermost enable announces the current row, once.
    if (m_controlsDisabled > 0 && --m_controlsDisabled == 0)
        emit currentRowChanged(m_current);
}

void YukListesi::moveCursor(int row)
{
    m_current = row;
    m_eof = row < 0;
    if (m_controlsDisabled == 0)
        emit currentRowChanged(m_current);
}

void YukListesi::setOrder(const QList<SortKey> &keys)
{
    // Every key is checked first, so an unknown name throws DatabaseError before m_order or the
    // rows change.
    for (const SortKey &key : keys)
        columnOf(key.column);
    const Bookmark current = bookmark();
    m_order = keys;
    if (keys.isEmpty())
        return; // rows keep the places they have; later ones go to the end
    emit layoutAboutToBeChanged();
    // Stable, so rows equal under the keys keep the order they had.
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [this](const Row &a, const Row &b) { return lessThan(a, b); });
    emit layoutChanged();
    // The cursor follows the same load to its new place, not the same index.
    gotoBookmark(current);
}

bool YukListesi::lessThan(const Row &a, const Row &b) const
{
    for (const SortKey &key : m_order) {
        // columnIndex without a check: setOrder has already rejected unknown names.
        const int field = fieldOf(columnIndex(key.column));
        const int order = field < 0 ? compareKilo(a.yuk, b.yuk)
                                    : compareValues(Alanlar[field].kind, Alanlar[field].get(a.yuk),
                                                    Alanlar[field].get(b.yuk));
        if (order != 0)
            return key.descending ? order > 0 : order < 0;
    }
    return false;
}

int YukListesi::placeFor(const Row &row) const
{
    if (m_order.isEmpty())
        return int(m_rows.size());
    // After every row that does not sort behind it, so equal rows keep the order they came in.
    const auto it = std::upper_bound(m_rows.begin(), m_rows.end(), row,
                                     [this](const Row &a, const Row &b) { return lessThan(a, b); });
    return int(it - m_rows.begin());
}

void YukListesi::reposition(int row)
{
    if (m_order.isEmpty())
        return;
    const Bookmark current = bookmark();
    Row moving = m_rows.at(row);
    // The place is found among the other rows; the row goes back first so the model is unchanged
    // when beginMoveRows is called.
    m_rows.removeAt(row);
    const int place = placeFor(moving);
    m_rows.insert(row, std::move(moving));
    if (place != row) {
        // Qt counts a downward destination in the old rows: with the row at 1 and place 3 among
        // the others, the destination is 4 and QList::move(1, 3) leaves it at 3.
        beginMoveRows(QModelIndex(), row, row, QModelIndex(), place > row ? place + 1 : place);
        m_rows.move(row, place);
        endMoveRows();
    }
    gotoBookmark(current);
}

int YukListesi::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int YukListesi::columnCount(const QModelIndex &parent) const
{
    // One column per field plus KILO.
    return parent.isValid() ? 0 : YukAlanlari::Count + 1;
}

QVariant YukListesi::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    const int field = fieldOf(index.column());
    if (field < 0)
        return fieldByName(index.row(), Kilo);
    const QVariant value = Alanlar[field].get(m_rows.at(index.row()).yuk);
    // In the edit role a blank becomes an empty string so the editor opens empty.
    if (!value.isValid())
        return role == Qt::EditRole ? QVariant(QString()) : QVariant();
    switch (Alanlar[field].kind) {
    case Kind::Text: return value;
    case Kind::Date: return role == Qt::EditRole ? value : QVariant(ScreenFormat::shortDate(value.toDate()));
    case Kind::Time: return role == Qt::EditRole ? value : QVariant(ScreenFormat::longTime(value.toTime()));
    // Real and Amount are formatted text in both roles.
    case Kind::Real: return ScreenFormat::real(value.toDouble());
    case Kind::Amount: return ScreenFormat::amount(value.value<Amount>());
    }
    return QVariant();
}

QVariant YukListesi::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount()) {
        const int field = fieldOf(section);
        return field < 0 ? QStringLiteral("Net Kilo") : QString::fromUtf8(Alanlar[field].title);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags YukListesi::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // KILO is computed and cannot be edited in the grid.
    if (index.isValid() && index.column() != KiloColumn)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool YukListesi::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.column() == KiloColumn)
        return false;
    try {
        // Routed through setFieldByName by the field's name so conversion, signals and
        // repositioning are the same as for code writes.
        setFieldByName(index.row(), YukAlanlari::adi(fieldOf(index.column())), value);
    } catch (const KorvaError &error) {
        GeneralErrorHandler::show(error);
        return false;
    }
    return true;
}
