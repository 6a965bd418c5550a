#include "KORVA_Forms.h"

#include "ANA_SAYFA1.h"
#include "ARAC_MUAYENE_SORGULA_PENCERE1.h"
#include "ARAC_SOFOR_SECIMI_PENCERE1.h"
#include "BAKANLIK_BILGILERI_PENCERE1.h"
#include "BELGE_IPTALI_PENCERE1.h"
#include "BILDIRIM_DETAYI_PENCERE1.h"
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

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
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
    auto window = std::make_unique<Window>();
    instance = window.get();
    forms().push_back(std::move(window));
}

} // namespace

void CreateForms()
{
    if (!forms().empty())
        return;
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
    while (!all.empty()) {
        std::unique_ptr<QWidget> window = std::move(all.back());
        all.pop_back();
        window.reset();
    }
}

void ShowModeless(QWidget *window)
{
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
}

void ShowModal(QWidget *window)
{
    if (!window)
        return;
    if (auto *dialog = qobject_cast<QDialog *>(window)) {
        dialog->exec();
        return;
    }
    const Qt::WindowModality before = window->windowModality();
    window->setWindowModality(Qt::ApplicationModal);
    QPointer<QWidget> guard(window);
    QEventLoop loop;
    struct HideWatcher : QObject {
        QEventLoop *loop;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Hide)
                loop->quit();
            return false;
        }
    } watcher;
    watcher.loop = &loop;
    window->installEventFilter(&watcher);
    window->show();
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
    if (guard) {
        guard->removeEventFilter(&watcher);
        guard->setWindowModality(before);
    }
}
