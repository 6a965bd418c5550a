#pragma once
// The rows an office's new database starts with: what the program needs before anyone can
// sign in and pick a place, and nothing of the office's own master data.

#include "Schema.h"

#include <QList>
#include <QString>

namespace KorvaDb {

// Every country with the code the service expects, and every district of the national
// register with its province.
TableRows countryRows();
TableRows districtRows();

// The settings row (no firm yet, the live service address, no service account), the first
// administrator with that password, the countries and the districts.
QList<TableRows> officeRows(const QString &adminPassword);

} // namespace KorvaDb
