/*
 * Picker of goods types whose one mode writes the chosen row's Alan1 into the load editor's type
 * entry.
 */
#include "YUK_TURU_PENCERE1.h"

#include "URUN_EKLE_PENCERE1.h"

TYUK_TURU_PENCERE::TYUK_TURU_PENCERE(QWidget *parent)
    : ServiceListPicker("YUK_TURU_PENCERE", QStringLiteral("Yük Türleri"), parent)
{
    setModes({{QStringLiteral("URUN_EKLE_BILDIRIM_YUK_TURU_1"),
               {{QStringLiteral("Alan1"), PICK_INTO(URUN_EKLE_PENCERE, EditYUK_TURU_ID)}}}});
}
