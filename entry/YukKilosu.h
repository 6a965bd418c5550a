#pragma once
// The kilogram rule of a load: the kilogram figure of a quantity in a unit.

#include "Amount.h"

#include <QString>
#include <optional>

namespace YukKilosu {

// The quantity to four decimals, times the unit's factor, again to four decimals, halves to the
// even neighbour. No value for a unit outside "KG", "TON", "MG", "L", "AD", "PK" (compared
// case-sensitively).
std::optional<Amount> kiloFor(std::optional<double> miktar, const QString &birim);

} // namespace YukKilosu
