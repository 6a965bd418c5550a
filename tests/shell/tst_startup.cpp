// Start-up: the 24 long-lived windows in their fixed order with the login window first, the
// Luna style from the program's resources, and the login window as the main window whose
// closing ends the event loop.

#include "SignedInApp.h"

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
#include "FormKit.h"
#include "HAKKINDA_PENCERE1.h"
#include "IL_ILCE_PENCERE1.h"
#include "KORVA_Forms.h"
#include "KULLANICI_GIRISI_PENCERE1.h"
#include "KULLANICI_HESAPLARI_PENCERE1.h"
#include "MESLEKI_YETERLILIK_SORGULA_PENCERE1.h"
#include "SORGULAMA_PENCERESI1.h"
#include "SQL_SORGU_PENCERE1.h"
#include "SQL_SUNUCU_AYARLARI1.h"
#include "SoapTransport.h"
#include "Startup.h"
#include "ULKELER_PENCERE1.h"
#include "URUN_EKLE_PENCERE1.h"
#include "YETKI_BELGESI_SORGULAMA1.h"
#include "YUK_BILDIRIMI_PENCERE1.h"
#include "YUK_BIRIMI_PENCERE1.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPalette>
#include <QStyleOptionSpinBox>
#include <QTableView>
#include <QTimeEdit>
#include <QTimer>
#include <QtTest>

namespace {

// The instances in the order start-up creates them, read after the creation.
QList<QWidget *> instancesInOrder()
{
    // The pointers are read each time this is called, so after the windows are released the list
    // holds their current null values; releasingTheWindowsClearsTheirInstances relies on this.
    return {KULLANICI_GIRISI_PENCERE,
            SQL_SUNUCU_AYARLARI,
            ANA_SAYFA,
            HAKKINDA_PENCERE,
            SQL_SORGUSU_PENCERE,
            SORGULAMA_PENCERESI,
            YUK_BILDIRIMI_PENCERE,
            FIRMALAR_PENCERE,
            ULKELER_PENCERE,
            IL_ILCE_PENCERE,
            ARAC_SOFOR_SECIMI_PENCERE,
            YUK_BIRIMI_PENCERE,
            URUN_EKLE_PENCERE,
            ARAC_MUAYENE_SORGULA_PENCERE,
            BELGE_IPTALI_PENCERE,
            MESLEKI_YETERLILIK_SORGULA_PENCERE,
            YETKI_BELGESI_SORGULAMA,
            BILDIRIM_DETAYI_PENCERE,
            BILDIRIM_RAPORU_PENCERE,
            BILDIRIM_LISTESI_PENCERE,
            BILDIRIM_RAPORU_FILTRE,
            BAKANLIK_BILGILERI_PENCERE,
            KULLANICI_HESAPLARI_PENCERE,
            BILDIRIM_KAYITLARI_PENCERE};
}

// Object name and title of each window, in the order of instancesInOrder. BILDIRIM_RAPORU_PENCERE
// and BILDIRIM_RAPORU_FILTRE share the title "Bildirim Raporu", so only the name tells them apart.
const QList<QPair<QString, QString>> NamesAndCaptions = {
    {"KULLANICI_GIRISI_PENCERE", "Kullanıcı Girişi | KORVA Otomasyonu (01.2020)"},
    {"SQL_SUNUCU_AYARLARI", "SQL Sunucu"},
    {"ANA_SAYFA", "KORVA (Korvanet)"},
    {"HAKKINDA_PENCERE", "Hakkında"},
    {"SQL_SORGUSU_PENCERE", "SQL Sorgu"},
    {"SORGULAMA_PENCERESI", "Sorgu"},
    {"YUK_BILDIRIMI_PENCERE", "Yük Bildirimi"},
    {"FIRMALAR_PENCERE", "Firma Ünvanı"},
    {"ULKELER_PENCERE", "Ülkeler"},
    {"IL_ILCE_PENCERE", "İl ve İlçeler"},
    {"ARAC_SOFOR_SECIMI_PENCERE", "Araç Seçimi"},
    {"YUK_BIRIMI_PENCERE", "Yük Birimi"},
    {"URUN_EKLE_PENCERE", "Ürün Ekle"},
    {"ARAC_MUAYENE_SORGULA_PENCERE", "Araç Muayene Sorgula"},
    {"BELGE_IPTALI_PENCERE", "Belge İptali"},
    {"MESLEKI_YETERLILIK_SORGULA_PENCERE", "Mesleki Yeterlilik Sorgula"},
    {"YETKI_BELGESI_SORGULAMA", "Yetki Belgesi Sorgula"},
    {"BILDIRIM_DETAYI_PENCERE", "Bildirim Detayı"},
    {"BILDIRIM_RAPORU_PENCERE", "Bildirim Raporu"},
    {"BILDIRIM_LISTESI_PENCERE", "Bildirim Listesi"},
    {"BILDIRIM_RAPORU_FILTRE", "Bildirim Raporu"},
    {"BAKANLIK_BILGILERI_PENCERE", "KORVA Bilgileri"},
    {"KULLANICI_HESAPLARI_PENCERE", "Kullanıcı Hesapları"},
    {"BILDIRIM_KAYITLARI_PENCERE", "Bildirim Kayıtları"},
};

} // namespace

// There is no init here: each test builds its own SignedInApp where it needs one. Tests that apply
// Luna clear the style sheet at the end, so the next test starts with the default look.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void windowsAreCreatedOnceInTheirOrderLoginFirst();
    void releasingTheWindowsClearsTheirInstances();
    void startProgramAppliesLunaAndShowsTheLoginWindow();
    void captionsCarryNothingButTheirOwnText();
    void startProgramHooksTheWaitAroundServiceCalls();
    void unreadableStyleIsReportedAndTheDefaultLookStays();
    void closingTheLoginWindowEndsTheEventLoop();
    void lunaMasksPasswordsWithAStar();
    void lunaTimePickerDrawsItsArrows();
    void lunaCalendarShowsWholeWeeks();
};

void TestStartup::windowsAreCreatedOnceInTheirOrderLoginFirst()
{
    SignedInApp app(SignedInApp::Role::None); // creates the windows as start-up does
    QVERIFY2(app.isValid(), qPrintable(app.errorText()));
    const QList<QWidget *> created = CreatedForms();
    // The count and the order are checked separately, so a failure shows whether a window is
    // missing or merely out of place.
    QCOMPARE(created.size(), 24);
    QCOMPARE(created, instancesInOrder());
    QVERIFY(!created.contains(nullptr));

    QList<QPair<QString, QString>> shown;
    for (const QWidget *window : created)
        shown.append({window->objectName(), window->windowTitle()});
    QCOMPARE(shown, NamesAndCaptions);

    // A second creation makes nothing new.
    CreateForms();
    // Comparing the pointers, not just the count, shows that the second CreateForms kept each
    // existing instance instead of replacing it.
    QCOMPARE(CreatedForms(), created);
}

void TestStartup::releasingTheWindowsClearsTheirInstances()
{
    {
        // The app lives only inside this block, so its destruction at the closing brace is what
        // must release the windows.
        SignedInApp app(SignedInApp::Role::None);
        QVERIFY2(app.isValid(), qPrintable(app.errorText()));
    }
    // Both the list and every global pointer must be cleared. A pointer left dangling would pass
    // the first check but fail the loop.
    QVERIFY(CreatedForms().isEmpty());
    for (const QWidget *instance : instancesInOrder())
        QCOMPARE(instance, nullptr);
}

void TestStartup::startProgramAppliesLunaAndShowsTheLoginWindow()
{
    SignedInApp app(SignedInApp::Role::None);
    QVERIFY2(app.isValid(), qPrintable(app.errorText()));
    // Hidden first, so the visibility check after StartProgram shows that StartProgram itself
    // shows the login window.
    KULLANICI_GIRISI_PENCERE->hide();

    StartProgram(*qApp);

    // The expected sheet is read from the same resource path the program uses, so the comparison
    // is against the real file's text.
    QFile sheet(LunaStyleSheetPath);
    QVERIFY2(sheet.open(QIODevice::ReadOnly | QIODevice::Text), "the Luna sheet is not among the resources");
    const QString luna = QString::fromUtf8(sheet.readAll());
    QVERIFY(!luna.isEmpty());
    QCOMPARE(qApp->styleSheet(), luna);
    // Luna also sets the application palette; the window colour is checked as one sample of it.
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0xea, 0xf2, 0xfb));
    // Applying the style must raise no message box.
    QVERIFY(app.boxes().boxes.isEmpty());

    QCOMPARE(CreatedForms().size(), 24);
    QVERIFY(KULLANICI_GIRISI_PENCERE->isVisible());
    QVERIFY(!ANA_SAYFA->isVisible());
    // Hiding the login window after the sign-in must not end the program.
    QVERIFY(!qApp->quitOnLastWindowClosed());
}

// Qt appends a set display name to every title bar ("Yük Bildirimi — KORVA Otomasyonu"); the
// program sets none, so the name Qt falls back to is the application's own.
void TestStartup::captionsCarryNothingButTheirOwnText()
{
    // applicationName is process-wide state shared by the other tests in this binary, so it is
    // saved here and restored at the end.
    const QString before = QCoreApplication::applicationName();
    SetProgramIdentity();
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("KORVA"));
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("KORVA"));
    QCoreApplication::setApplicationName(before);
}

void TestStartup::startProgramHooksTheWaitAroundServiceCalls()
{
    SignedInApp app(SignedInApp::Role::None);
    QVERIFY2(app.isValid(), qPrintable(app.errorText()));
    KULLANICI_GIRISI_PENCERE->hide();
    // Cleared first, so any hooks found afterwards can only be the ones StartProgram installed.
    korvaesya::soap::callHooks = {};

    StartProgram(*qApp);

    // The service library shows nothing by itself: the wait cursor comes from what start-up hooks in.
    const korvaesya::soap::CallHooks hooks = korvaesya::soap::callHooks;
    QVERIFY(hooks.started && hooks.finished);
    // Calling the hooks directly, without a service call, shows that started pushes a wait cursor
    // and finished pops it. If finished left a cursor on Qt's override stack, the last check would
    // fail.
    hooks.started();
    const QCursor *cursor = QGuiApplication::overrideCursor();
    QVERIFY(cursor && cursor->shape() == Qt::WaitCursor);
    hooks.finished();
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestStartup::unreadableStyleIsReportedAndTheDefaultLookStays()
{
    // The recording boxes catch the error box instead of showing it.
    // MessageBoxes::install(nullptr) at the end removes them again.
    RecordingMessageBoxes *boxes = RecordingMessageBoxes::install();
    qApp->setStyleSheet(QString());
    const QString missing = QStringLiteral(":/luna/yok.qss");

    // The resource path does not exist, so ApplyLunaStyle must return false, raise one box that
    // names the path, and leave the existing style sheet (here empty) as it was.
    QVERIFY(!ApplyLunaStyle(*qApp, missing));
    QCOMPARE(boxes->boxes.size(), 1);
    QVERIFY2(boxes->lastText().startsWith(QStringLiteral("\"Luna\" görsel stili uygulanamadı")),
             qPrintable(boxes->lastText()));
    QVERIFY(boxes->lastText().contains(missing));
    QVERIFY(qApp->styleSheet().isEmpty());
    MessageBoxes::install(nullptr);
}

void TestStartup::closingTheLoginWindowEndsTheEventLoop()
{
    SignedInApp app(SignedInApp::Role::None);
    QVERIFY2(app.isValid(), qPrintable(app.errorText()));
    StartProgram(*qApp);

    // The program's own loop: closing the login window must end it with 0; the guard ends it
    // with 1 if nothing does.
    QTimer::singleShot(0, [] { KULLANICI_GIRISI_PENCERE->close(); });
    // The close is queued for the first pass of the loop, so exec should return 0 long before the
    // guard fires. If the loop hangs, the guard ends it with 1 instead of blocking the run.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(10000);
    // StartProgram turns quitOnLastWindowClosed off, so the 0 must come from the program's own
    // handling of the login window's close.
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!KULLANICI_GIRISI_PENCERE->isVisible());
    QVERIFY(app.boxes().boxes.isEmpty());
}

void TestStartup::lunaMasksPasswordsWithAStar()
{
    SignedInApp app(SignedInApp::Role::None);
    QVERIFY2(app.isValid(), qPrintable(app.errorText()));
    StartProgram(*qApp);

    // Both password fields are looked up by the child name EditSIFRE; if one is missing, findChild
    // returns null and the QVERIFY below fails.
    const QList<QLineEdit *> passwords = {KULLANICI_GIRISI_PENCERE->findChild<QLineEdit *>("EditSIFRE"),
                                          BAKANLIK_BILGILERI_PENCERE->findChild<QLineEdit *>("EditSIFRE")};
    for (QLineEdit *password : passwords) {
        QVERIFY(password);
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        // The mask comes from the style hint, which the style sheet's lineedit-password-character
        // property controls, so this reads the character Luna sets.
        const int mask =
            password->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, password);
        QCOMPARE(QChar(mask), QLatin1Char('*'));
    }
    // Cleared so that Luna does not carry over into later tests in this binary.
    qApp->setStyleSheet(QString());
}

namespace {

// How many pixels inside the spin box's button are dark enough to be an arrow's.
int darkPixelsIn(QAbstractSpinBox *box, QStyle::SubControl button)
{
    // The option is filled in by hand the way the spin box fills it for painting, so
    // subControlRect returns the rectangle the style drew the button into.
    QStyleOptionSpinBox option;
    option.initFrom(box);
    option.rect = box->rect();
    option.subControls = QStyle::SC_All;
    option.buttonSymbols = box->buttonSymbols();
    // Both steps are enabled, so the rectangle is asked for with both buttons active.
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    option.frame = box->hasFrame();
    // Inside the button's own edges, which a bevel may draw dark as well.
    const QRect area =
        box->style()->subControlRect(QStyle::CC_SpinBox, &option, button, box).adjusted(2, 2, -2, -2);
    // grab renders in device pixels, so the logical rectangle is scaled by the image's ratio. For
    // example, at ratio 2 a button spanning x 40 to 55 is scanned over pixels 80 to 110.
    const QImage image = box->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    int dark = 0;
    for (int y = int(area.top() * ratio); y <= int(area.bottom() * ratio); ++y)
        for (int x = int(area.left() * ratio); x <= int(area.right() * ratio); ++x)
            if (image.valid(x, y) && QColor(image.pixel(x, y)).lightness() < 110)
                ++dark;
    return dark;
}

} // namespace

void TestStartup::lunaTimePickerDrawsItsArrows()
{
    // Applies Luna from its default path; the test fails at once if that does not work.
    QVERIFY(ApplyLunaStyle(*qApp));
    QWidget window;
    QTimeEdit *picker = FormKit::timePicker(&window, "dtpSaat");
    picker->setTime(QTime(12, 30, 15));
    // Sized to its size hint, so the buttons get the room the style asks for.
    picker->resize(picker->sizeHint());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(picker->buttonSymbols(), QAbstractSpinBox::UpDownArrows);
    // A few stray dark pixels are tolerated: an arrow has to account for more than four.
    QVERIFY2(darkPixelsIn(picker, QStyle::SC_SpinBoxUp) > 4, "no up arrow is drawn");
    QVERIFY2(darkPixelsIn(picker, QStyle::SC_SpinBoxDown) > 4, "no down arrow is drawn");
    qApp->setStyleSheet(QString());
}

void TestStartup::lunaCalendarShowsWholeWeeks()
{
    QVERIFY(ApplyLunaStyle(*qApp));
    QWidget window;
    QDateEdit *picker = FormKit::datePicker(&window, "dtpTarih2");
    picker->setDate(QDate(2026, 8, 12)); // six weeks on a calendar from Monday
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(picker, Qt::LeftButton, {},
                      QPoint(picker->width() - 6, picker->height() / 2)); // the arrow
    QCalendarWidget *calendar = picker->calendarWidget();
    // The popup opens through the event loop, so QTRY_VERIFY polls until it is visible.
    QTRY_VERIFY(calendar->isVisible());

    // The popup must open at its hint size; a smaller popup is what would cut off the last week.
    QCOMPARE(calendar->size(), calendar->sizeHint());
    // qt_calendar_calendarview is the object name Qt gives the calendar's internal table of days.
    auto *days = calendar->findChild<QTableView *>("qt_calendar_calendarview");
    QVERIFY(days);
    const int rows = days->model()->rowCount();
    QCOMPARE(rows, 7); // the day names and six weeks
    // The bottom of the last row in viewport coordinates. If it exceeds the viewport's height, the
    // sixth week is clipped.
    const int lastRowBottom = days->rowViewportPosition(rows - 1) + days->rowHeight(rows - 1);
    QVERIFY2(lastRowBottom <= days->viewport()->height(),
             qPrintable(QStringLiteral("the last week ends at %1 of %2")
                            .arg(lastRowBottom)
                            .arg(days->viewport()->height())));
    // The popup's own window is closed and the sheet cleared, so nothing stays open or styled for
    // later tests.
    calendar->window()->close();
    qApp->setStyleSheet(QString());
}

KORVA_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
