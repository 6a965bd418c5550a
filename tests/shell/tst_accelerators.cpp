// Keyboard accelerators: each window's buttons and menus carry the Alt + letter they were given,
// no two of them share a letter within a window (or within a menu), and the main window's
// commands are reached from the menu bar and the big buttons with key events alone.

#include "ShownText.h"
#include "SignedInApp.h"

#include "ANA_SAYFA1.h"
#include "KORVA_Forms.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

namespace {

// Linear search of CreatedForms by object name, returning the first match. It returns nullptr when
// none matches, so QVERIFY(form) reports a missing form rather than crashing.
QWidget *createdForm(const QString &name)
{
    for (QWidget *window : CreatedForms())
        if (window->objectName() == name)
            return window;
    return nullptr;
}

// Only visible top-level windows count. A window that was created but is hidden reads as not
// shown, which lets the tests check the state before and after a key press.
QWidget *shownTopLevel(const QString &name)
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == name && top->isVisible())
            return top;
    return nullptr;
}

// The caption of a button, a menu item or a menu; a null string for anything else.
QString captionOf(const QObject *object)
{
    // Tried in order: button text, then action text, then menu title. Any other object yields a
    // null string, and its mnemonic is empty.
    if (const auto *button = qobject_cast<const QAbstractButton *>(object))
        return button->text();
    if (const auto *action = qobject_cast<const QAction *>(object))
        return action->text();
    if (const auto *menu = qobject_cast<const QMenu *>(object))
        return menu->title();
    return QString();
}

// Accelerator text ("Alt+K") to the names of the controls carrying it, collisions showing as a
// list of more than one name.
using Carriers = QMap<QString, QStringList>;

// QKeySequence::mnemonic reads the letter after a single "&" in the caption. For example, "Dos&ya"
// gives "Alt+Y". Captions with no mnemonic give an empty sequence and are skipped, so they never
// collide.
void addCarrier(Carriers &carriers, const QString &caption, const QString &name)
{
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
    if (!mnemonic.isEmpty())
        carriers[mnemonic.toString()] << name;
}

// Only keys carried by more than one control are reported. For example, two buttons A and B under
// "Alt+K" give "Alt+K: A, B", and several collisions are joined with "; ". An empty result means
// there are no collisions.
QString collisionsIn(const Carriers &carriers)
{
    QStringList collisions;
    for (auto it = carriers.cbegin(); it != carriers.cend(); ++it)
        if (it.value().size() > 1)
            collisions << it.key() + QStringLiteral(": ") + it.value().join(QStringLiteral(", "));
    return collisions.join(QStringLiteral("; "));
}

} // namespace

// Checks the accelerators on every created form: each listed control's caption and Alt letter,
// that letters are unique within each scope, and that the main window's menu and big buttons
// respond to key events.
class TestAccelerators : public QObject {
    Q_OBJECT

private slots:
    void controlsCarryTheirAccelerators_data();
    void controlsCarryTheirAccelerators();
    void noTwoAcceleratorsShareALetterInAWindowOrMenu();
    void servicesMenuRunsYukKaydiBildirWithLettersAlone();
    void bigButtonsOpenTheirWindowsWithAltAndLetter_data();
    void bigButtonsOpenTheirWindowsWithAltAndLetter();
};

// Each row gives a form's object name, a control's object name inside it, the caption as shown,
// and the expected Alt sequence. Letters repeat across rows, such as Alt+S or Alt+K. Uniqueness is
// checked separately, per window scope and per menu.
void TestAccelerators::controlsCarryTheirAccelerators_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("accelerator");

    const struct {
        const char *window;
        const char *control;
        const char *caption;
        const char *accelerator;
    } rows[] = {
        {"ANA_SAYFA", "Dosya1", "Dosya", "Alt+D"},
        {"ANA_SAYFA", "IKI1", "Çıkış", "Alt+K"},
        {"ANA_SAYFA", "Servisler1", "Servisler", "Alt+S"},
        {"ANA_SAYFA", "YkBildirimi1", "Yük Kaydı Bildir", "Alt+Y"},
        {"ANA_SAYFA", "YkBildirimiDetay1", "Yük Bildirimi Detayı", "Alt+D"},
        {"ANA_SAYFA", "YkBildirimRaporu1", "Yük Bildirim Raporu", "Alt+R"},
        {"ANA_SAYFA", "YkBildirimiListesi1", "Yük Bildirimi Listesi", "Alt+L"},
        {"ANA_SAYFA", "YkBildirimiGncelle1", "Yük Bildirimi Güncelle", "Alt+G"},
        {"ANA_SAYFA", "YkBildirimiptalEt1", "Yük Bildirimi İptal Et", "Alt+E"},
        {"ANA_SAYFA", "AraMuayeneSorgula1", "Araç Muayene Sorgula", "Alt+A"},
        {"ANA_SAYFA", "YetkiBelgesiKontrol1", "Yetki Belgesi Kontrol", "Alt+B"},
        {"ANA_SAYFA", "MeslekiYeterlilikSorgula1", "Mesleki Yeterlilik Sorgula", "Alt+M"},
        {"ANA_SAYFA", "ServisTest2", "Servis Test", "Alt+S"},
        {"ANA_SAYFA", "Ayarlar1", "Ayarlar", "Alt+A"},
        {"ANA_SAYFA", "KantarBilgileri1", "Bakanlık KORVA Bilgileri", "Alt+B"},
        {"ANA_SAYFA", "KullancHesaplar1", "Kullanıcı Hesapları", "Alt+K"},
        {"ANA_SAYFA", "SQLSorgu1", "SQL Sorgu", "Alt+S"},
        {"ANA_SAYFA", "Hakknda1", "Hakkında", "Alt+H"},
        {"ANA_SAYFA", "Bavuru1", "Bildirim Başvuru", "Alt+B"},
        {"ANA_SAYFA", "Button2", "YÜK KAYDI BİLDİRİMİ", "Alt+Y"},
        {"ANA_SAYFA", "Button3", "YÜK BİLDİRİMİ DETAYI", "Alt+T"},
        {"ANA_SAYFA", "Button1", "YÜK BİLDİRİMİ RAPORU", "Alt+R"},
        {"ANA_SAYFA", "ButtonKAPAT", "ÇIKIŞ", "Alt+K"},
        {"KULLANICI_GIRISI_PENCERE", "Button1", "Giriş", "Alt+G"},
        {"KULLANICI_GIRISI_PENCERE", "Button2", "Hakkında", "Alt+H"},
        {"KULLANICI_GIRISI_PENCERE", "Button4", "Ayarlar", "Alt+A"},
        {"HAKKINDA_PENCERE", "SPED_BTN_MUSTERI_DUZENLE", "Pencereyi Kapat", "Alt+P"},
        {"SQL_SORGUSU_PENCERE", "Button1", "Çalıştır", "Alt+A"},
        {"SORGULAMA_PENCERESI", "Button1", "Kapat", "Alt+K"},
        {"BAKANLIK_BILGILERI_PENCERE", "Button1", "Test Servisi", "Alt+T"},
        {"BAKANLIK_BILGILERI_PENCERE", "Button2", "Gerçek Servis", "Alt+G"},
        {"BAKANLIK_BILGILERI_PENCERE", "ButtonOK", "Kadet", "Alt+K"},
        {"SQL_SUNUCU_AYARLARI", "SPED_BTN_1", "Kaydet", "Alt+K"},
        {"SQL_SUNUCU_AYARLARI", "SpeedButton1", "Hakkında / Yardım", "Alt+H"},
        {"YUK_BILDIRIMI_PENCERE", "Button3", "Sonraki >>", "Alt+S"},
        {"YUK_BILDIRIMI_PENCERE", "Button2", "Ekle", "Alt+E"},
        {"YUK_BILDIRIMI_PENCERE", "Button7", "Sil", "Alt+I"},
        {"YUK_BILDIRIMI_PENCERE", "Button6", "Kaydet ve Gönder", "Alt+K"},
        {"YUK_BILDIRIMI_PENCERE", "ButtonTemizle", "temizle", "Alt+T"},
        {"URUN_EKLE_PENCERE", "Button3", "Kaydet ve Ekle", "Alt+E"},
        {"URUN_EKLE_PENCERE", "Button4", "Kaydet ve Kopyala", "Alt+K"},
        {"URUN_EKLE_PENCERE", "Button1", "Kaydet Kapat", "Alt+A"},
        {"ARAC_MUAYENE_SORGULA_PENCERE", "Button1", "Sorgula", "Alt+S"},
        {"MESLEKI_YETERLILIK_SORGULA_PENCERE", "Button1", "Sorgula", "Alt+S"},
        {"YETKI_BELGESI_SORGULAMA", "Button2", "Sorgula", "Alt+S"},
        {"BILDIRIM_DETAYI_PENCERE", "Button2", "Sorgula", "Alt+S"},
        {"BILDIRIM_RAPORU_PENCERE", "Button2", "Sorgula", "Alt+S"},
        {"BILDIRIM_RAPORU_FILTRE", "Button1", "Sorgula", "Alt+S"},
        {"BILDIRIM_LISTESI_PENCERE", "Button1", "Detayı", "Alt+D"},
        {"BELGE_IPTALI_PENCERE", "Button1", "Yük Bildirimi İptal Et", "Alt+Y"},
    };
    // The row is named "window control". Only the caption is decoded as UTF-8, since it holds
    // Turkish letters, while the other columns are plain ASCII.
    for (const auto &row : rows)
        QTest::addRow("%s %s", row.window, row.control)
            << QString::fromLatin1(row.window) << QString::fromLatin1(row.control)
            << QString::fromUtf8(row.caption) << QString::fromLatin1(row.accelerator);
}

void TestAccelerators::controlsCarryTheirAccelerators()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, caption);
    QFETCH(QString, accelerator);

    // A fresh app for each row, built with Role::None. Even the ANA_SAYFA rows therefore expect
    // that form to be among the created forms without signing in.
    SignedInApp app(SignedInApp::Role::None);
    QWidget *form = createdForm(window);
    QVERIFY(form);
    const QObject *carrier = form->findChild<QObject *>(control);
    QVERIFY(carrier);
    const QString text = captionOf(carrier);
    // The caption is compared after shownText, while the mnemonic is read from the raw text, which
    // still holds the marker.
    QCOMPARE(shownText(text), caption);
    QCOMPARE(QKeySequence::mnemonic(text).toString(), accelerator);
}

void TestAccelerators::noTwoAcceleratorsShareALetterInAWindowOrMenu()
{
    SignedInApp app(SignedInApp::Role::None);
    const QList<QWidget *> forms = CreatedForms();
    QVERIFY(!forms.isEmpty());
    // Each form has one window scope: its buttons plus the top entries of its menu bars, with an
    // entry that opens a menu named by that menu. Every menu is then checked separately against
    // its own items only.
    for (QWidget *form : forms) {
        Carriers window;
        for (const QAbstractButton *button : form->findChildren<QAbstractButton *>())
            addCarrier(window, button->text(), button->objectName());
        for (const QMenuBar *bar : form->findChildren<QMenuBar *>())
            for (const QAction *action : bar->actions())
                addCarrier(window, action->text(),
                           action->menu() ? action->menu()->objectName() : action->objectName());
        // collisionsIn is called a second time only to build the failure message, which names the
        // form and the colliding controls.
        QVERIFY2(collisionsIn(window).isEmpty(),
                 qPrintable(form->objectName() + QStringLiteral(": ") + collisionsIn(window)));

        // findChildren searches recursively, so submenus are found too, and each is checked only
        // against its own items.
        for (const QMenu *menu : form->findChildren<QMenu *>()) {
            Carriers items;
            for (const QAction *action : menu->actions())
                addCarrier(items, action->text(), action->objectName());
            QVERIFY2(collisionsIn(items).isEmpty(),
                     qPrintable(menu->objectName() + QStringLiteral(": ") + collisionsIn(items)));
        }
    }
}

void TestAccelerators::servicesMenuRunsYukKaydiBildirWithLettersAlone()
{
    SignedInApp app(SignedInApp::Role::User);
    QVERIFY2(app.isValid(), qPrintable(app.errorText()));
    // The main window must be active before the key events are sent, or the Alt shortcut would not
    // reach its menu bar.
    ANA_SAYFA->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(ANA_SAYFA));
    QVERIFY(!shownTopLevel(QStringLiteral("YUK_BILDIRIMI_PENCERE")));

    // Alt+S must open the Servisler menu as the active popup rather than trigger another control
    // carrying Alt+S.
    QTest::keyClick(ANA_SAYFA, Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(ANA_SAYFA->Servisler1->isVisible());
    QCOMPARE(QApplication::activePopupWidget(), ANA_SAYFA->Servisler1);

    // Once the menu is open, a plain Y, with no Alt, picks the item whose mnemonic is Y. The menu
    // then closes and the load-record window shows.
    QTest::keyClick(ANA_SAYFA->Servisler1, Qt::Key_Y);
    QTRY_VERIFY(shownTopLevel(QStringLiteral("YUK_BILDIRIMI_PENCERE")));
    QVERIFY(!ANA_SAYFA->Servisler1->isVisible());
    // No message box may appear along the way.
    QVERIFY(app.boxes().boxes.isEmpty());
}

// Y, T and R match the big buttons Button2, Button3 and Button1 in the table above, each mapped to
// the window it should open.
void TestAccelerators::bigButtonsOpenTheirWindowsWithAltAndLetter_data()
{
    QTest::addColumn<Qt::Key>("letter");
    QTest::addColumn<QString>("window");

    QTest::newRow("YÜK KAYDI BİLDİRİMİ") << Qt::Key_Y << "YUK_BILDIRIMI_PENCERE";
    QTest::newRow("YÜK BİLDİRİMİ DETAYI") << Qt::Key_T << "BILDIRIM_DETAYI_PENCERE";
    QTest::newRow("YÜK BİLDİRİMİ RAPORU") << Qt::Key_R << "BILDIRIM_RAPORU_PENCERE";
}

void TestAccelerators::bigButtonsOpenTheirWindowsWithAltAndLetter()
{
    QFETCH(Qt::Key, letter);
    QFETCH(QString, window);

    SignedInApp app(SignedInApp::Role::User);
    QVERIFY2(app.isValid(), qPrintable(app.errorText()));
    ANA_SAYFA->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(ANA_SAYFA));
    QVERIFY(!shownTopLevel(window));

    // Alt with the letter is sent to the main window itself, not to the button.
    QTest::keyClick(ANA_SAYFA, letter, Qt::AltModifier);
    QTRY_VERIFY(shownTopLevel(window));
    // No popup may remain open, so the key must have pressed the button and not opened a menu.
    QVERIFY(!QApplication::activePopupWidget());
    QVERIFY(app.boxes().boxes.isEmpty());
}

KORVA_TEST_MAIN(TestAccelerators)

#include "tst_accelerators.moc"
