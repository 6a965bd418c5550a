// korva-screenshots: the pictures of the user's guide. Runs the real program on the demo database
// against the substitute service in-process, walks a working day (sign-in, settings, a trip with
// two loads, the report, the list, the detail, a registry check) and grabs each window as a PNG
// file into the folder given as the argument. Run it through scripts/screenshots.

#include "ANA_SAYFA1.h"
#include "ARAC_SOFOR_SECIMI_PENCERE1.h"
#include "BAKANLIK_BILGILERI_PENCERE1.h"
#include "BELGE_IPTALI_PENCERE1.h"
#include "BILDIRIM_DETAYI_PENCERE1.h"
#include "BILDIRIM_RAPORU_FILTRE1.h"
#include "BILDIRIM_RAPORU_PENCERE1.h"
#include "DesktopOpener.h"
#include "HAKKINDA_PENCERE1.h"
#include "KULLANICI_GIRISI_PENCERE1.h"
#include "KULLANICI_HESAPLARI_PENCERE1.h"
#include "PickerWindow.h"
#include "SORGULAMA_PENCERESI1.h"
#include "SQL_SUNUCU_AYARLARI1.h"
#include "SignedInApp.h"
#include "SimulatorFixture.h"
#include "Startup.h"
#include "URUN_EKLE_PENCERE1.h"
#include "YETKI_BELGESI_SORGULAMA1.h"
#include "YUK_BILDIRIMI_PENCERE1.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTimeEdit>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

QDir outputFolder;
int failures = 0;

// The run's own folders (a temporary database, the build folder) as an office's would be: no
// picture of the guide shows where it was made. Longest first, so that a folder inside another
// is replaced whole.
QList<std::pair<QString, QString>> neutralPaths;

void showNeutralPaths(QWidget *window)
{
    const auto neutral = [](QString text) {
        for (const auto &[from, to] : neutralPaths)
            text.replace(from, to);
        return text;
    };
    for (QLabel *label : window->findChildren<QLabel *>())
        if (const QString text = neutral(label->text()); text != label->text())
            label->setText(text);
    for (QLineEdit *edit : window->findChildren<QLineEdit *>())
        if (const QString text = neutral(edit->text()); text != edit->text()) {
            edit->setText(text);
            edit->setCursorPosition(0); // shown from its start, as the window shows it
        }
    for (QPlainTextEdit *memo : window->findChildren<QPlainTextEdit *>())
        if (const QString text = neutral(memo->toPlainText()); text != memo->toPlainText()) {
            memo->setPlainText(text);
            memo->moveCursor(QTextCursor::End); // a log is shown at its last line
        }
}

void shoot(QWidget *window, const QString &name)
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    showNeutralPaths(window);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const QString path = outputFolder.filePath(name + QStringLiteral(".png"));
    if (window->grab().save(path)) {
        std::printf("%s\n", qPrintable(path));
    } else {
        std::fprintf(stderr, "yazılamadı: %s\n", qPrintable(path));
        ++failures;
    }
}

// Runs `action`, which brings up a modal window, and hands that window to `step` once it is in
// front; the step must close it (or pick in it, which closes it).
void whenModal(const std::function<void(QWidget *)> &step, const std::function<void()> &action)
{
    QWidget *before = QApplication::activeModalWidget();
    QTimer poll;
    poll.setInterval(20);
    bool met = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == before)
            return;
        poll.stop();
        met = true;
        step(modal);
    });
    poll.start();
    action();
    if (!met) {
        std::fprintf(stderr, "beklenen pencere açılmadı\n");
        ++failures;
    }
}

// Clicks a "+" button and picks, in the picker that comes up, the first row whose column begins
// with text; the picker is photographed first when a name is given.
void pick(QPushButton *button, const QString &column, const QString &text, const QString &picture = QString())
{
    whenModal(
        [=](QWidget *modal) {
            auto *picker = qobject_cast<PickerWindow *>(modal);
            if (!picker) {
                std::fprintf(stderr, "seçici açılmadı: %s\n", qPrintable(modal->objectName()));
                ++failures;
                modal->close();
                return;
            }
            picker->locate(column, text);
            if (!picture.isEmpty())
                shoot(picker, picture);
            picker->DBGrid1DblClick();
        },
        [button] { button->click(); });
}

struct Load {
    QString goodsType, unit, quantity, price, sender, receiver, loadingDistrict, unloadingDistrict;
    QDateTime loaded;
};

void fillEditor(const Load &load, bool photograph)
{
    TURUN_EKLE_PENCERE *e = URUN_EKLE_PENCERE;
    pick(e->BitBtn11, QStringLiteral("Alan1"), load.goodsType);
    pick(e->BitBtn12, QStringLiteral("Alan1"), load.unit);
    e->EditYUK_MIKTARI->setText(load.quantity);
    e->EditTASIMA_BEDELI->setText(load.price);
    e->PageControl1->setCurrentWidget(e->TabSheet3);
    pick(e->BitBtn1, QStringLiteral("FIRMA_UNVANI"), load.sender,
         photograph ? QStringLiteral("firma-secimi") : QString());
    pick(e->BitBtn2, QStringLiteral("FIRMA_UNVANI"), load.receiver);
    pick(e->BitBtn3, QStringLiteral("KOD"), QStringLiteral("TR"));
    pick(e->BitBtn15, QStringLiteral("AD"), load.loadingDistrict);
    pick(e->BitBtn4, QStringLiteral("KOD"), QStringLiteral("TR"));
    pick(e->BitBtn14, QStringLiteral("AD"), load.unloadingDistrict);
    e->DateYUKLEME_TARIHI->setDate(load.loaded.date());
    e->DateYUKLEME_SAAT->setTime(load.loaded.time());
    const QDateTime unloaded = load.loaded.addSecs(5 * 3600 + 30 * 60);
    e->DateBOSALTMA_TARIHI->setDate(unloaded.date());
    e->DateBOSALTMA_SAATI->setTime(unloaded.time());
    if (photograph) {
        shoot(e, QStringLiteral("urun-ekle-2"));
        e->PageControl1->setCurrentWidget(e->TabSheet2);
        shoot(e, QStringLiteral("urun-ekle-1"));
    }
}

void walkTheDay(SignedInApp &app)
{
    shoot(KULLANICI_GIRISI_PENCERE, QStringLiteral("giris"));
    SQL_SUNUCU_AYARLARI->show();
    shoot(SQL_SUNUCU_AYARLARI, QStringLiteral("baglanti-ayarlari"));
    SQL_SUNUCU_AYARLARI->close();

    if (!app.signIn(SignedInApp::passwordOf(SignedInApp::Role::Admin))) {
        std::fprintf(stderr, "giriş yapılamadı: %s\n", qPrintable(app.errorText()));
        ++failures;
        return;
    }
    ANA_SAYFA->showNormal();
    ANA_SAYFA->resize(1100, 640);
    shoot(ANA_SAYFA, QStringLiteral("ana-sayfa"));

    BAKANLIK_BILGILERI_PENCERE->show();
    BAKANLIK_BILGILERI_PENCERE->Button2->click(); // the live address an office uses; nothing is saved
    shoot(BAKANLIK_BILGILERI_PENCERE, QStringLiteral("korva-bilgileri"));
    BAKANLIK_BILGILERI_PENCERE->close();
    KULLANICI_HESAPLARI_PENCERE->show();
    shoot(KULLANICI_HESAPLARI_PENCERE, QStringLiteral("kullanici-hesaplari"));
    KULLANICI_HESAPLARI_PENCERE->close();

    // A trip: the vehicle picked for plate 1, two loads through the editor, the send.
    ANA_SAYFA->YkBildirimi1Click();
    TYUK_BILDIRIMI_PENCERE *trip = YUK_BILDIRIMI_PENCERE;
    pick(trip->findChild<QPushButton *>(QStringLiteral("BitBtn5")), QStringLiteral("PLAKA"),
         QStringLiteral("35GHJ"), QStringLiteral("arac-secimi"));
    trip->findChild<QLineEdit *>(QStringLiteral("EditFIRMA_YUK_NO"))->setText(QStringLiteral("IRS-2026-7"));
    trip->findChild<QLineEdit *>(QStringLiteral("EditFIRMA_SEFER_NO"))->setText(QStringLiteral("SEFER-42"));
    shoot(trip, QStringLiteral("yuk-bildirimi-genel"));
    trip->findChild<QPushButton *>(QStringLiteral("Button3"))->click();

    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime minute(now.date(), QTime(now.time().hour(), now.time().minute()));
    const QList<Load> loads = {
        {"1", "TON", "12", "18500,75", "Örnek", "Ege", "Esenyurt", "Çankaya", minute.addSecs(-2 * 3600)},
        {"2", "KG", "750", "1200", "Ege", "Marmara", "Nilüfer", "Esenyurt", minute.addSecs(-20 * 60)},
    };
    whenModal(
        [&](QWidget *) {
            for (int i = 0; i < loads.size(); ++i) {
                fillEditor(loads.at(i), i == 0);
                URUN_EKLE_PENCERE->findChild<QPushButton *>(i + 1 < loads.size() ? "Button3" : "Button1")
                    ->click();
            }
        },
        [trip] { trip->findChild<QPushButton *>(QStringLiteral("Button2"))->click(); });
    shoot(trip, QStringLiteral("yuk-bildirimi-urunler"));

    app.boxes().clear();
    trip->findChild<QPushButton *>(QStringLiteral("Button6"))->click();
    const QStringList answers = app.boxes().texts();
    for (const QString &text : answers)
        std::printf("  %s\n", qPrintable(text));
    const QString first = answers.value(0);
    const QString reference = first.mid(first.indexOf(QLatin1Char(':')) + 1);

    BILDIRIM_RAPORU_PENCERE->findChild<QPushButton *>(QStringLiteral("Button2"))->click();
    shoot(BILDIRIM_RAPORU_PENCERE, QStringLiteral("bildirim-raporu"));
    BILDIRIM_RAPORU_PENCERE->close();
    trip->close();

    // The day's list of the vehicle, and the detail of the first notification.
    BILDIRIM_RAPORU_FILTRE->show();
    BILDIRIM_RAPORU_FILTRE->EditPLAKA->setText(QStringLiteral("35GHJ789"));
    shoot(BILDIRIM_RAPORU_FILTRE, QStringLiteral("bildirim-listesi-sorgu"));
    whenModal(
        [](QWidget *list) {
            shoot(list, QStringLiteral("bildirim-listesi"));
            list->close();
        },
        [] { BILDIRIM_RAPORU_FILTRE->Button1->click(); });
    BILDIRIM_RAPORU_FILTRE->close();

    ANA_SAYFA->YkBildirimiDetay1Click();
    BILDIRIM_DETAYI_PENCERE->edtBildirimNo->setText(reference);
    BILDIRIM_DETAYI_PENCERE->Button2->click();
    BILDIRIM_DETAYI_PENCERE->Memo1->moveCursor(QTextCursor::Start);
    shoot(BILDIRIM_DETAYI_PENCERE, QStringLiteral("bildirim-detayi"));
    BILDIRIM_DETAYI_PENCERE->close();

    BELGE_IPTALI_PENCERE->edtBildirimNo->setText(reference);
    BELGE_IPTALI_PENCERE->show();
    shoot(BELGE_IPTALI_PENCERE, QStringLiteral("belge-iptali"));
    BELGE_IPTALI_PENCERE->close();

    ANA_SAYFA->YetkiBelgesiKontrol1Click();
    YETKI_BELGESI_SORGULAMA->edtPLAKA->setText(QStringLiteral("35GHJ789"));
    YETKI_BELGESI_SORGULAMA->Button2->click();
    shoot(YETKI_BELGESI_SORGULAMA, QStringLiteral("yetki-belgesi"));
    YETKI_BELGESI_SORGULAMA->close();

    // The output window holds the day's calls; the service test would empty it, so it is shown as is.
    SORGULAMA_PENCERESI->show();
    shoot(SORGULAMA_PENCERESI, QStringLiteral("sorgu-penceresi"));
    SORGULAMA_PENCERESI->close();

    HAKKINDA_PENCERE->show();
    shoot(HAKKINDA_PENCERE, QStringLiteral("hakkinda"));
    HAKKINDA_PENCERE->close();
}

} // namespace

int main(int argc, char **argv)
{
    KorvaApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    ApplyLunaStyle(application); // the program's own look
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "Kullanım: korva-screenshots KLASÖR\n");
        return 2;
    }
    outputFolder.setPath(args.at(1));
    if (!outputFolder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "klasör oluşturulamadı: %s\n", qPrintable(args.at(1)));
        return 1;
    }

    // Reports go to a folder of the run's own and nothing opens them.
    QTemporaryDir programFolder;
    TBILDIRIM_RAPORU_PENCERE::setProgramFolder(programFolder.path());
    DesktopOpener::setOpener([](const QUrl &) { return true; });

    SimulatorFixture simulator;
    if (!simulator.isValid()) {
        std::fprintf(stderr, "korva-sim: %s\n", qPrintable(simulator.errorText()));
        return 1;
    }
    {
        SignedInApp app(SignedInApp::Role::None, simulator.url());
        if (!app.isValid()) {
            std::fprintf(stderr, "%s\n", qPrintable(app.errorText()));
            return 1;
        }
        const QString userData = QStringLiteral("/home/ayse/.local/share/Vantrel/KORVA");
        neutralPaths = {
            {QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("System64.ocx")),
             QStringLiteral("/srv/korva/korva.db")},

            {QFileInfo(app.database().path()).absoluteFilePath(), QStringLiteral("/srv/korva/korva.db")},
            {app.database().path(), QStringLiteral("/srv/korva/korva.db")},
            {QDir(programFolder.path()).absolutePath(), userData},
            {QCoreApplication::applicationDirPath(), userData}};
        std::sort(neutralPaths.begin(), neutralPaths.end(),
                  [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });
        walkTheDay(app);
    }
    return failures == 0 ? 0 : 1;
}
