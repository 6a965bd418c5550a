#include "IPTAL_TURLERI_PENCERE1.h"

#include "BELGE_IPTALI_PENCERE1.h"

TIPTAL_TURLERI_PENCERE::TIPTAL_TURLERI_PENCERE(QWidget *parent)
    : ServiceListPicker("IPTAL_TURLERI_PENCERE", QStringLiteral("İptal Türleri"), parent)
{
    // Only the code is taken over; the description stays in the list.
    setModes({{QStringLiteral("BELGE_IPTAL_TURU"),
               {{QStringLiteral("Alan1"), PICK_INTO(BELGE_IPTALI_PENCERE, edtIptalTurKodu)}}}});
}
