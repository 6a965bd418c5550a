#pragma once
// The program's tables as data: the SQLite schema, the SQL Server script and every check of a
// database are written from it. The first six tables are the office's master data; the last
// two are the record of every notification sent (a send of a trip, and its loads).

#include <QList>
#include <QString>
#include <QStringList>

namespace KorvaDb {

// The kind of value a column holds. Text columns hold at most `length` characters.
enum class ColumnType {
    Text,     // text of at most `length` characters
    LongText, // text without a limit (a request or reply of the service)
    Integer,  // a whole number of 64 bits (a reference number, a result code, a row's ID)
    Real,     // a quantity or a price
    Date,     // a day, stored as text "yyyy-MM-dd"
    Time,     // a time of day, stored as text "HH:mm:ss"
    DateTime, // a moment in local time, stored as text "yyyy-MM-ddTHH:mm:ss.zzz"
};

struct Column {
    const char *name;
    int length = 0; // characters of a Text column
    ColumnType type = ColumnType::Text;
};

// An index that the searches of the record need, on the columns named, in their order.
struct Index {
    const char *name;
    QStringList columns;
};

struct Table {
    const char *name;
    QList<Column> columns; // besides the key column ID, which the program never shows
    QList<Index> indexes = {};
};

// Every table, in creation order: the six master-data tables, then the record tables.
const QList<Table> &schema();

// The record of the notifications sent: its two tables.
inline const QString RecordTable = QStringLiteral("BILDIRIM_KAYDI");
inline const QString RecordLoadTable = QStringLiteral("BILDIRIM_KAYDI_YUK");

// True for the tables of the record (which korva-db upgrade adds to an older database).
bool isRecordTable(const QString &name);

// The column of BILDIRIM_KAYDI_YUK that holds a load field named as TYuk names it:
// "YuklemeIlceMernisKodu" -> "YUKLEME_ILCE_MERNIS_KODU".
QString loadColumnName(const char *fieldName);

// Rows a new database starts with, for one table: the columns named and a text for each.
struct TableRows {
    const char *table;
    QStringList columns;
    QList<QStringList> rows;
};

} // namespace KorvaDb
