#include "KORVA_Forms.h"

#include "ANA_SAYFA1.h"
#include "ARAC_MUAYENE_SORGULA_PENCERE1.h"
#include "ARAC_SOFOR_SECIMI_PENCERE1.h"
#include "BAKANLIK_BILGILERI_PENCERE1.h"
#include "BELGE_IPTALI_PENCERE1.h"
#include "BILDIRIM_DETAYI_PENCERE1.h"
#include "BILDIRIM_KAYITLARI_PENCERE1.h"
#include "BILDIRIM_LISTESI_PENCERE1.h"
#include "BILDIRIM_RAPORU_FILTRE1.h"
#include "BILDIRIM_RAPORU_PENCERE1.h"
#include "FIRMALAR_PENCERE1.h"
#include "HAKKINDA_PENCERE1.h"
#include "IL_ILCE_PENCERE1.h"
#include "KULLANICI_GIRISI_PENCERE1.h"
#include "KULLANICI_HESAPLARI_PENCERE1.h"
#include "MESLEKI_YETERLILIK_SORGULA_PENCERE1.h"
#include "SORGULAMA_PENCERESI1.h"
#include "SQL_SORGU_PENCERE1.h"
#include "SQL_SUNUCU_AYARLARI1.h"
#include "ULKELER_PENCERE1.h"
#include "URUN_EKLE_PENCERE1.h"
#include "YETKI_BELGESI_SORGULAMA1.h"
#include "YUK_BILDIRIMI_PENCERE1.h"
#include "YUK_BIRIMI_PENCERE1.h"

#include <QLineEdit>
#include <QTime>
#include <QTimeEdit>
#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<QWidget>> &forms()
{
    static std::vector<std::unique_ptr<QWidget>> all;
    return all;
}

// Creates one window, points its instance at it and keeps it until DestroyForms; the window
// clears its instance itself when it goes.
template <typename Window> void create(Window *&instance)
{
    FormOf(instance)();
}

// Introduces the windows that work on each other's entries, among those that were made.
void handOver()
{
    if (URUN_EKLE_PENCERE)
        URUN_EKLE_PENCERE->setTripWindow(YUK_BILDIRIMI_PENCERE);
}

// Shows the windows the shell owns for the window folders, which cannot reach them.
class ShellWindowOpener : public WindowOpener {
public:
    void openTripWindow() override { ShowModeless(YUK_BILDIRIMI_PENCERE); }
    void openTripWindowWith(const uKorva::WS::TYukBilgisi &trip) override
    {
        if (!YUK_BILDIRIMI_PENCERE)
            return;
        // Showing a hidden trip window clears it, so it is filled once it is shown.
        const bool wasOpen = YUK_BILDIRIMI_PENCERE->isVisible();
        if (wasOpen && !YUK_BILDIRIMI_PENCERE->YeniSeferOlarakDoldur(trip)) {
            ShowModeless(YUK_BILDIRIMI_PENCERE);
            return;
        }
        ShowModeless(YUK_BILDIRIMI_PENCERE);
        if (!wasOpen)
            YUK_BILDIRIMI_PENCERE->YeniSeferOlarakDoldur(trip);
    }
    void openDayReportWindow(const QString &plate, const QDateTime &at) override
    {
        if (!BILDIRIM_RAPORU_PENCERE)
            return;
        BILDIRIM_RAPORU_PENCERE->edtPLAKA->setText(plate);
        BILDIRIM_RAPORU_PENCERE->dtpTarih2->setDate(at.date());
        BILDIRIM_RAPORU_PENCERE->dtpSaat->setTime(at.time());
        ShowModeless(BILDIRIM_RAPORU_PENCERE);
    }
    void openReportWindow(const QString &plate) override
    {
        if (!BILDIRIM_RAPORU_PENCERE)
            return;
        BILDIRIM_RAPORU_PENCERE->edtPLAKA->setText(plate);
        BILDIRIM_RAPORU_PENCERE->dtpSaat->setTime(QTime::currentTime());
        ShowModeless(BILDIRIM_RAPORU_PENCERE);
    }
    void openCancellationWindow(const QString &number) override
    {
        if (!BELGE_IPTALI_PENCERE)
            return;
        // The window empties the number each time it is shown: it is filled in afterwards, and the
        // cursor waits in the type code, the one entry left to the operator.
        ShowModeless(BELGE_IPTALI_PENCERE);
        BELGE_IPTALI_PENCERE->edtBildirimNo->setText(number);
        BELGE_IPTALI_PENCERE->edtIptalTurKodu->setFocus(Qt::OtherFocusReason);
    }
    void showAbout() override { ShowModal(HAKKINDA_PENCERE); }
};

} // namespace

void KeepForm(std::unique_ptr<QWidget> window)
{
    forms().push_back(std::move(window));
}

void CreateForms()
{
    if (!forms().empty())
        return;
    WindowOpener::install(std::make_unique<ShellWindowOpener>());
    // All 24 are made here and live for the run, as they always have, although two of them
    // (BILDIRIM_LISTESI_PENCERE, YUK_BIRIMI_PENCERE) are never shown: the notification list is
    // made per use by the report filter, and the unit picker per use by the load editor.
    create(KULLANICI_GIRISI_PENCERE);
    create(SQL_SUNUCU_AYARLARI);
    create(ANA_SAYFA);
    create(HAKKINDA_PENCERE);
    create(SQL_SORGUSU_PENCERE);
    create(SORGULAMA_PENCERESI);
    create(YUK_BILDIRIMI_PENCERE);
    create(FIRMALAR_PENCERE);
    create(ULKELER_PENCERE);
    create(IL_ILCE_PENCERE);
    create(ARAC_SOFOR_SECIMI_PENCERE);
    create(YUK_BIRIMI_PENCERE);
    create(URUN_EKLE_PENCERE);
    create(ARAC_MUAYENE_SORGULA_PENCERE);
    create(BELGE_IPTALI_PENCERE);
    create(MESLEKI_YETERLILIK_SORGULA_PENCERE);
    create(YETKI_BELGESI_SORGULAMA);
    create(BILDIRIM_DETAYI_PENCERE);
    create(BILDIRIM_RAPORU_PENCERE);
    create(BILDIRIM_LISTESI_PENCERE);
    create(BILDIRIM_RAPORU_FILTRE);
    create(BAKANLIK_BILGILERI_PENCERE);
    create(KULLANICI_HESAPLARI_PENCERE);
    create(BILDIRIM_KAYITLARI_PENCERE);
    handOver();
}

void CreateForms(const QList<FormMaker> &only)
{
    if (!forms().empty())
        return;
    WindowOpener::install(std::make_unique<ShellWindowOpener>());
    for (const FormMaker &make : only)
        make();
    handOver();
}

QList<QWidget *> CreatedForms()
{
    QList<QWidget *> windows;
    for (const auto &window : forms())
        windows << window.get();
    return windows;
}

void DestroyForms()
{
    auto &all = forms();
    WindowOpener::install(nullptr);
    while (!all.empty()) {
        std::unique_ptr<QWidget> window = std::move(all.back());
        all.pop_back();
        window.reset();
    }
}
