#pragma once
// What the two settings windows share when they save: the ordered emptiness tests of their
// edits, and the write of the settings row of AYARLAR.

#include <QList>
#include <QString>
#include <utility>

class TableDataSet;

struct RequiredField {
    QString text;    // what the user typed
    QString message; // shown when it is empty
};

// Tests the fields in order; the first empty one shows its message and the answer is false.
bool allFilled(const QList<RequiredField> &fields);

// Sets the columns of the current row of ayarlar (a new row when the table has none), in the
// given order, and posts. A database error escapes as DatabaseError, leaving the row edited.
void writeSettingsRow(TableDataSet &ayarlar, const QList<std::pair<QString, QString>> &values);
