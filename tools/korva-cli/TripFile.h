#pragma once
// A new notification read from a JSON file that mirrors TYukBilgisi: the trip's fields by their
// record names, and "Yukler" as an array of loads keyed by the names of the load's field table
// (YukAlanlari), which are TYuk's members. Dates are "yyyy-mm-dd", times "hh:mm"; YukMiktari is
// a number, TasimaBedeli a number or a decimal text with "." (a text is kept exactly). See
// ornek-bildirim.json.

#include "uKorva_WS.h"

#include <QByteArray>
#include <QString>

namespace korvacli {

// Throws std::invalid_argument with a text naming the field when the file does not fit, and
// naming every key that is none of the record's fields.
uKorva::WS::TYukBilgisi readTrip(const QByteArray &json);

} // namespace korvacli
