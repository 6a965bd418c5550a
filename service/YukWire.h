#pragma once
// The wire object of one load, made from its application record as the new-notification
// operation sends it, walking the load's field table (YukAlanlari): dates, times, quantity and
// price in the request formats, the optional elements flagged so that they are always sent.

#include "korvaesya.h"
#include "uKorva_WS.h"

namespace uKorva::WS {

korvaesya::wsKorvaEsyaYukBilgileriInput loadOf(const TYuk &yuk);

} // namespace uKorva::WS
