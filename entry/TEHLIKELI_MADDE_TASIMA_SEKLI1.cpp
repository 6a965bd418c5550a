/*
 * Sets one mode, which copies the chosen row's Alan1 into the load item editor's dangerous-goods
 * transport mode edit.
 */
#include "TEHLIKELI_MADDE_TASIMA_SEKLI1.h"

#include "URUN_EKLE_PENCERE1.h"

TTEHLIKELI_MADDE_TASIMA_SEKLI::TTEHLIKELI_MADDE_TASIMA_SEKLI(QWidget *parent)
    : ServiceListPicker("TEHLIKELI_MADDE_TASIMA_SEKLI", QStringLiteral("Tehlikeli Madde Taşıma Şekli"),
                        parent)
{
    setModes({{QStringLiteral("URUN_EKLE_TEHLIKELI_MADDE_TASIMA_SEKLI"),
               {{QStringLiteral("Alan1"), PICK_INTO(URUN_EKLE_PENCERE, EditTEHLIKELI_MADDE_TASIMA_SEKLI)}}}});
}
