/*
 * Picker of load units whose one mode puts the picked row's Alan1 into the load editor's unit
 * entry.
 */
#include "YUK_BIRIMI_PENCERE1.h"

#include "URUN_EKLE_PENCERE1.h"

TYUK_BIRIMI_PENCERE *YUK_BIRIMI_PENCERE = nullptr;

TYUK_BIRIMI_PENCERE::TYUK_BIRIMI_PENCERE(QWidget *parent)
    : ServiceListPicker("YUK_BIRIMI_PENCERE", QStringLiteral("Yük Birimi"), parent)
{
    clearsOnDestruction(YUK_BIRIMI_PENCERE);
    setModes({{QStringLiteral("URUN_EKLE_YUK_BIRIMI_ID"),
               {{QStringLiteral("Alan1"), PICK_INTO(URUN_EKLE_PENCERE, EditYUK_BIRIMI_ID)}}}});
}
