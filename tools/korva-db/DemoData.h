#pragma once
// The demonstration rows of `korva-db create --demo`, as plain data.

#include "Schema.h"

#include <QList>

namespace KorvaDb {

// The substitute service reads the demonstration places under this name.
using DemoRows = TableRows;

// Everything --demo adds, table by table: settings, users, firms, vehicles, every district of
// the national register, every country.
QList<TableRows> demoRows();

} // namespace KorvaDb
