// A typical trip of two loads (same sender, receiver and places, two goods types) from the main
// window to its reference numbers, once with the keyboard alone and once along the mouse path,
// each counting what the operator presses beyond typing values. The keyboard must cost at most
// half of what the mouse costs. The second trip of the day, with the same parties and goods,
// starts from the first and must cost at most half of its keys and characters.

#include "ANA_SAYFA1.h"
#include "BILDIRIM_RAPORU_PENCERE1.h"
#include "ModalSteps.h"
#include "PickerTestSupport.h"
#include "PickerWindow.h"
#include "ReportSandbox.h"
#include "SignedInApp.h"
#include "SimulatorFixture.h"
#include "URUN_EKLE_PENCERE1.h"
#include "YUK_BILDIRIMI_PENCERE1.h"
#include "YukListesi.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>

namespace {

// The widget that a key pressed now reaches: an open menu, the focus, or the active window
// without one.
QWidget *keyTarget()
{
    if (QWidget *menu = QApplication::activePopupWidget())
        return menu;
    QWidget *focused = QApplication::focusWidget();
    return focused ? focused : QApplication::activeWindow();
}

// Every key that is not part of typing a value goes through press() and is counted; a value is
// typed through type() and costs nothing.
class CountedKeys {
public:
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        settle();
        QWidget *target = keyTarget();
        if (!target) {
            m_lost << QStringLiteral("key %1 with no window").arg(key);
            return;
        }
        ++m_count;
        QTest::keyClick(target, key, modifiers);
        if (modifiers & Qt::AltModifier)
            waitForLetterClicks();
    }

    void type(const QString &text)
    {
        m_characters += int(text.size());
        settle();
        if (QWidget *target = keyTarget())
            typeText(target, text);
        else
            m_lost << text;
    }

    // Tab (or Shift+Tab) until control holds the focus; false when it never does.
    bool tabTo(const QWidget *control, bool backwards = false)
    {
        QStringList walked;
        for (int presses = 0; presses < 40; ++presses) {
            settle();
            QWidget *focused = QApplication::focusWidget();
            if (focused && (focused == control || control->isAncestorOf(focused)))
                return true;
            walked << (focused ? focused->objectName() + QLatin1Char('/') + focused->metaObject()->className()
                               : QStringLiteral("-"));
            press(Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        }
        m_lost << QStringLiteral("Tab to ") + control->objectName() + QStringLiteral(" over ") +
                      walked.join(QLatin1Char(' '));
        return false;
    }

    int count() const { return m_count; }
    // The characters typed, values and searches alike.
    int characters() const { return m_characters; }
    // Keys that found no widget to go to, and controls Tab never reached.
    QStringList lost() const { return m_lost; }

private:
    // Alt and a button's letter press the button as a short animated click that lands a moment
    // later; the button stays down until then.
    static void waitForLetterClicks()
    {
        const auto buttonDown = [] {
            const QWidgetList widgets = QApplication::allWidgets();
            return std::any_of(widgets.cbegin(), widgets.cend(), [](QWidget *widget) {
                auto *button = qobject_cast<QAbstractButton *>(widget);
                return button && button->isVisible() && button->isDown();
            });
        };
        QTRY_VERIFY(!buttonDown());
    }

    // A desktop hands the activation back to the window under a modal one when it closes; the
    // offscreen platform leaves no window active, so the window that was active last and is
    // still shown gets it back here. No key is spent on it.
    void settle()
    {
        if (QWidget *active = QApplication::activeWindow()) {
            m_windows.removeAll(active);
            m_windows.append(active);
            return;
        }
        while (!m_windows.isEmpty()) {
            QPointer<QWidget> last = m_windows.takeLast();
            if (last && last->isVisible()) {
                last->activateWindow();
                if (QTest::qWaitForWindowActive(last))
                    m_windows.append(last);
                return;
            }
        }
    }

    int m_count = 0;
    int m_characters = 0;
    QStringList m_lost;
    QList<QPointer<QWidget>> m_windows;
};

// Every click of the mouse path goes through here and is counted; typing a value costs nothing.
class CountedMouse {
public:
    void click(QWidget *widget, QPoint at = QPoint())
    {
        ++m_clicks;
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    }

    void clickTab(QTabWidget *tabs, QWidget *page)
    {
        QTabBar *bar = tabs->tabBar();
        click(bar, bar->tabRect(tabs->indexOf(page)).center());
    }

    // A double click is counted as one click, here and on a list row.
    void doubleClick(QWidget *widget)
    {
        ++m_clicks;
        QTest::mouseClick(widget, Qt::LeftButton);
        QTest::mouseDClick(widget, Qt::LeftButton);
        QTest::mouseRelease(widget, Qt::LeftButton);
    }

    // A double click on a list row.
    void doubleClickRow(QTableView *grid, int row)
    {
        ++m_clicks;
        const QModelIndex index = grid->model()->index(row, 0);
        grid->scrollTo(index);
        QCoreApplication::processEvents(); // the view scrolls to the located row late too
        const QPoint at = grid->visualRect(index).center();
        // The widget form of mouseDClick sends the double click alone: the first click comes
        // before it, as from a hand, so the row under the pointer is the current one.
        if (grid->currentIndex().row() != row)
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    int clicks() const { return m_clicks; }

private:
    int m_clicks = 0;
};

// The first row of a list whose column begins with text, or -1.
int rowBeginningWith(const QTableView *grid, int column, const QString &text)
{
    const QAbstractItemModel *model = grid->model();
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, column).data().toString().startsWith(text, Qt::CaseInsensitive))
            return row;
    return -1;
}

// A load as the operator enters it; the places are the same for both loads of the trip.
struct Load {
    QString goodsType;
    QString unit;
    QString quantity;
    QString price;
};

const QString Sender = QStringLiteral("Örnek");
const QString Receiver = QStringLiteral("Ege");
const QString Country = QStringLiteral("Türkiye");
const QString LoadingDistrict = QStringLiteral("Esenyurt");
const QString UnloadingDistrict = QStringLiteral("Çankaya");
const QString Plate = QStringLiteral("35GHJ");
const QString Waybill = QStringLiteral("IRS-2026-9");
const QString TripNumber = QStringLiteral("SEFER-77");

// The second trip of the day: another vehicle, the next waybill and trip numbers.
const QString SecondPlate = QStringLiteral("34");
const QString SecondWaybill = QStringLiteral("IRS-2026-10");
const QString SecondTripNumber = QStringLiteral("SEFER-78");

const QList<Load> Loads = {
    {QStringLiteral("1"), QStringLiteral("TON"), QStringLiteral("12"), QStringLiteral("18500,75")},
    {QStringLiteral("2"), QStringLiteral("TON"), QStringLiteral("12"), QStringLiteral("18500,75")},
};

} // namespace

class KeyboardTripTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY2(m_sim.isValid(), qPrintable(m_sim.errorText()));
        m_app = std::make_unique<SignedInApp>(SignedInApp::Role::User, m_sim.url());
        QVERIFY2(m_app->isValid(), qPrintable(m_app->errorText()));
        m_app->boxes().clear();
        m_reports = std::make_unique<ReportSandbox>();
        ANA_SAYFA->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ANA_SAYFA));
    }
    void cleanup()
    {
        m_app.reset();
        m_reports.reset();
    }

    void aTripOfTwoLoadsIsNotifiedWithTheKeyboardAlone()
    {
        CountedKeys keys;
        firstTripByKeys(keys);
        if (QTest::currentTestFailed())
            return;
        m_keyboardCount = keys.count();
        qInfo("Klavye yolu: %d tuş, %d karakter", m_keyboardCount, keys.characters());
    }

    void theSecondTripOfTheDayTakesHalfTheKeysAndCharacters()
    {
        CountedKeys first;
        firstTripByKeys(first);
        if (QTest::currentTestFailed())
            return;
        m_app->boxes().clear();

        CountedKeys keys;
        ModalSteps steps;
        const int before = m_sim.notifications().size();
        TYUK_BILDIRIMI_PENCERE *trip = YUK_BILDIRIMI_PENCERE;
        // The emptied trip window waits on the first plate.
        QVERIFY(keys.tabTo(trip->EditPLAKA1));
        steps.next([&](QWidget *) { pickByKeys(keys, QStringLiteral("PLAKA"), SecondPlate); });
        keys.press(Qt::Key_F4);
        QCOMPARE(trip->EditPLAKA1->text(), QStringLiteral("34ABC123"));
        QVERIFY(keys.tabTo(trip->EditFIRMA_YUK_NO));
        keys.type(SecondWaybill);
        QVERIFY(keys.tabTo(trip->EditFIRMA_SEFER_NO));
        keys.type(SecondTripNumber);
        keys.press(Qt::Key_S, Qt::AltModifier); // "Sonraki >>"

        bool editorDone = false;
        steps.next([&](QWidget *modal) {
            if (modal != URUN_EKLE_PENCERE) {
                modal->close();
                return;
            }
            TURUN_EKLE_PENCERE *e = URUN_EKLE_PENCERE;
            // The editor starts from the last load (goods type 2) and waits on the quantity.
            QCOMPARE(e->EditGONDEREN_FIRMA_UNVAN->text(), QStringLiteral("Örnek Lojistik Taşımacılık A.Ş."));
            QCOMPARE(e->EditYUK_TURU_ID->text(), Loads.at(1).goodsType);
            QCOMPARE(QApplication::focusWidget(), e->EditYUK_MIKTARI);
            keys.type(Loads.at(1).quantity);
            keys.press(Qt::Key_K, Qt::AltModifier); // "Kaydet ve Kopyala"
            // The goods type's list opens on the last pick; the other goods type is next to it.
            QVERIFY(keys.tabTo(e->EditYUK_TURU_ID));
            steps.next([&keys](QWidget *) {
                auto *picker = qobject_cast<PickerWindow *>(QApplication::activeModalWidget());
                QVERIFY(picker);
                QCOMPARE(picker->currentText(QStringLiteral("Alan1")), Loads.at(1).goodsType);
                keys.press(Qt::Key_Up);
                QCOMPARE(picker->currentText(QStringLiteral("Alan1")), Loads.at(0).goodsType);
                keys.press(Qt::Key_Return);
            });
            keys.press(Qt::Key_F4);
            QCOMPARE(e->EditYUK_TURU_ID->text(), Loads.at(0).goodsType);
            keys.press(Qt::Key_A, Qt::AltModifier); // "Kaydet Kapat"
            editorDone = true;
        });
        keys.press(Qt::Key_E, Qt::AltModifier); // "Ekle"
        QVERIFY(editorDone);
        QVERIFY2(m_app->boxes().boxes.isEmpty(),
                 qPrintable(m_app->boxes().texts().join(QStringLiteral(" | "))));
        QCOMPARE(trip->tblYukler->count(), 2);

        keys.press(Qt::Key_K, Qt::AltModifier); // "Kaydet ve Gönder"
        QVERIFY(BILDIRIM_RAPORU_PENCERE->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(BILDIRIM_RAPORU_PENCERE));
        keys.press(Qt::Key_Escape);
        QTRY_COMPARE(QApplication::activeWindow(), trip);
        QVERIFY(trip->tblYukler->isEmpty());

        QVERIFY2(keys.lost().isEmpty(), qPrintable(keys.lost().join(QStringLiteral(", "))));
        QCOMPARE(steps.unexpected(), 0);
        verifyNotified(before, QStringLiteral("34ABC123"), SecondTripNumber);
        qInfo("Birinci sefer: %d tuş, %d karakter; ikinci sefer: %d tuş, %d karakter", first.count(),
              first.characters(), keys.count(), keys.characters());
        QVERIFY2(keys.count() <= 16, qPrintable(QStringLiteral("%1 tuş").arg(keys.count())));
        QVERIFY2(keys.characters() <= 23, qPrintable(QStringLiteral("%1 karakter").arg(keys.characters())));
    }

    void aTripOfTwoLoadsIsNotifiedAlongTheMousePath()
    {
        CountedMouse mouse;
        ModalSteps steps;
        const int before = m_sim.notifications().size();

        mouse.click(ANA_SAYFA->Button2);
        TYUK_BILDIRIMI_PENCERE *trip = YUK_BILDIRIMI_PENCERE;
        QVERIFY(trip->isVisible());

        pickByMouse(mouse, steps, trip->BitBtn5, Plate, true);
        QCOMPARE(trip->EditPLAKA1->text(), QStringLiteral("35GHJ789"));
        mouse.click(trip->EditFIRMA_YUK_NO);
        typeText(trip->EditFIRMA_YUK_NO, Waybill);
        mouse.click(trip->EditFIRMA_SEFER_NO);
        typeText(trip->EditFIRMA_SEFER_NO, TripNumber);
        mouse.click(trip->Button3);
        QCOMPARE(trip->PageControl1->currentWidget(), trip->TabSheet4);

        bool editorDone = false;
        steps.next([&](QWidget *modal) {
            if (modal != URUN_EKLE_PENCERE) {
                modal->close();
                return;
            }
            // Today's path: "Kaydet ve Ekle" empties the editor, so the second load is entered
            // from nothing again.
            TURUN_EKLE_PENCERE *e = URUN_EKLE_PENCERE;
            for (int i = 0; i < Loads.size(); ++i) {
                fillEditorByMouse(mouse, steps, Loads.at(i));
                mouse.click(i + 1 < Loads.size() ? e->Button3 : e->Button1);
            }
            editorDone = true;
        });
        mouse.click(trip->Button2);
        QVERIFY(editorDone);
        QVERIFY2(m_app->boxes().boxes.isEmpty(),
                 qPrintable(m_app->boxes().texts().join(QStringLiteral(" | "))));
        QCOMPARE(trip->tblYukler->count(), 2);

        mouse.click(trip->Button6);
        QVERIFY(BILDIRIM_RAPORU_PENCERE->isVisible());
        // The report window has no button of its own: the mouse closes it with its frame's close
        // box, which the offscreen platform lacks, so the click is counted and the window closed.
        const int frameClicks = 1;
        BILDIRIM_RAPORU_PENCERE->close();

        QCOMPARE(steps.unexpected(), 0);
        verifyNotified(before);
        m_mouseClicks = mouse.clicks() + frameClicks;
        // The mouse path presses no key beyond typing values.
        qInfo("Fare yolu: %d tıklama + %d tuş", m_mouseClicks, 0);
    }

    void theKeyboardPathCostsAtMostHalfOfTheMousePath()
    {
        if (m_keyboardCount == 0 || m_mouseClicks == 0)
            QSKIP("both paths must have run in this same run");
        const int mouseCount = m_mouseClicks;
        QVERIFY2(2 * m_keyboardCount <= mouseCount,
                 qPrintable(QStringLiteral("Klavye %1, fare %2").arg(m_keyboardCount).arg(mouseCount)));
    }

private:
    // The first trip of the day, from the main window's menu to the emptied trip window.
    void firstTripByKeys(CountedKeys &keys)
    {
        ModalSteps steps;
        const int before = m_sim.notifications().size();

        // The main window's menu: "Servisler", "Yük Kaydı Bildir".
        keys.press(Qt::Key_S, Qt::AltModifier);
        QVERIFY(QApplication::activePopupWidget());
        keys.press(Qt::Key_Y);
        TYUK_BILDIRIMI_PENCERE *trip = YUK_BILDIRIMI_PENCERE;
        QVERIFY(trip->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(trip));

        // The window opens on the first plate; the pick fills the driver and the capacity and
        // moves on to the waybill number.
        QVERIFY(keys.tabTo(trip->EditPLAKA1));
        steps.next([&](QWidget *) { pickByKeys(keys, QStringLiteral("PLAKA"), Plate); });
        keys.press(Qt::Key_F4);
        QCOMPARE(trip->EditPLAKA1->text(), QStringLiteral("35GHJ789"));
        QCOMPARE(trip->EditSOFOR1->text(), QStringLiteral("56789123416"));
        QVERIFY(keys.tabTo(trip->EditFIRMA_YUK_NO));
        keys.type(Waybill);
        QVERIFY(keys.tabTo(trip->EditFIRMA_SEFER_NO));
        keys.type(TripNumber);
        keys.press(Qt::Key_S, Qt::AltModifier); // "Sonraki >>"
        QCOMPARE(trip->PageControl1->currentWidget(), trip->TabSheet4);

        bool editorDone = false;
        steps.next([&](QWidget *modal) {
            if (modal != URUN_EKLE_PENCERE) {
                modal->close();
                return;
            }
            fillEditorByKeys(keys, steps);
            editorDone = true;
        });
        keys.press(Qt::Key_E, Qt::AltModifier); // "Ekle"
        QVERIFY(editorDone);
        QVERIFY2(m_app->boxes().boxes.isEmpty(),
                 qPrintable(m_app->boxes().texts().join(QStringLiteral(" | "))));
        QCOMPARE(trip->tblYukler->count(), 2);

        keys.press(Qt::Key_K, Qt::AltModifier); // "Kaydet ve Gönder"
        QVERIFY(BILDIRIM_RAPORU_PENCERE->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(BILDIRIM_RAPORU_PENCERE));
        keys.press(Qt::Key_Escape);
        QVERIFY(!BILDIRIM_RAPORU_PENCERE->isVisible());
        // Back in the emptied trip window, ready for the next trip's first plate.
        QTRY_COMPARE(QApplication::activeWindow(), trip);
        QCOMPARE(QApplication::focusWidget(), trip->EditPLAKA1);
        QVERIFY(trip->tblYukler->isEmpty());

        QVERIFY2(keys.lost().isEmpty(), qPrintable(keys.lost().join(QStringLiteral(", "))));
        QCOMPARE(steps.unexpected(), 0);
        verifyNotified(before);
    }

    // In an open picker: the search text typed into the search edit that has the focus, arrows
    // down to the row if the search did not land on it, Enter.
    static void pickByKeys(CountedKeys &keys, const QString &column, const QString &text)
    {
        auto *picker = qobject_cast<PickerWindow *>(QApplication::activeModalWidget());
        QVERIFY(picker);
        if (auto *search = qobject_cast<QLineEdit *>(QApplication::focusWidget())) {
            // The list keeps its last search: Ctrl+A selects it for the new one.
            if (!search->text().isEmpty() && search->selectedText() != search->text())
                keys.press(Qt::Key_A, Qt::ControlModifier);
            keys.type(text);
        }
        for (int down = 0; down < 20 && !picker->currentText(column).startsWith(text, Qt::CaseInsensitive);
             ++down)
            keys.press(Qt::Key_Down);
        QVERIFY2(picker->currentText(column).startsWith(text, Qt::CaseInsensitive),
                 qPrintable(picker->objectName() + QStringLiteral(": ") + text));
        keys.press(Qt::Key_Return);
    }

    // Opens the picker of the focused edit with F4 and picks from it.
    static void pickWithF4(CountedKeys &keys, ModalSteps &steps, const QString &column, const QString &text,
                           bool searchable = true)
    {
        steps.next([&keys, column, text, searchable](QWidget *) {
            if (searchable)
                pickByKeys(keys, column, text);
            else
                pickFromListByKeys(keys, column, text);
        });
        keys.press(Qt::Key_F4);
    }

    // A service list has no search edit: the code typed on the list finds its row; the arrows
    // walk on from there if it did not.
    static void pickFromListByKeys(CountedKeys &keys, const QString &column, const QString &text)
    {
        auto *picker = qobject_cast<PickerWindow *>(QApplication::activeModalWidget());
        QVERIFY(picker);
        keys.type(text);
        for (int down = 0; down < 20 && picker->currentText(column) != text; ++down)
            keys.press(Qt::Key_Down);
        QCOMPARE(picker->currentText(column), text);
        keys.press(Qt::Key_Return);
    }

    // Each pick moves the focus on to the next entry that still wants a value, so tabTo finds the
    // focus already there and presses nothing; Tab is pressed only after a typed value.
    static void fillEditorByKeys(CountedKeys &keys, ModalSteps &steps)
    {
        TURUN_EKLE_PENCERE *e = URUN_EKLE_PENCERE;
        const Load &first = Loads.at(0);
        QVERIFY(keys.tabTo(e->EditGONDEREN_FIRMA_VERGI_NO));
        pickWithF4(keys, steps, QStringLiteral("FIRMA_UNVANI"), Sender);
        QVERIFY(keys.tabTo(e->EditALICI_FIRMA_VERGI_NO));
        pickWithF4(keys, steps, QStringLiteral("FIRMA_UNVANI"), Receiver);
        QVERIFY(keys.tabTo(e->EditYUKLEME_ULKE_KODU));
        pickWithF4(keys, steps, QStringLiteral("ULKE"), Country);
        QVERIFY(keys.tabTo(e->EditBOSALTMA_ULKE_KODU));
        pickWithF4(keys, steps, QStringLiteral("ULKE"), Country);
        QVERIFY(keys.tabTo(e->EditYUKLEME_ILCE_MERNIS_NO));
        pickWithF4(keys, steps, QStringLiteral("AD"), LoadingDistrict);
        QVERIFY(keys.tabTo(e->EditBOSALTMA_ILCE_MERNIS_NO));
        pickWithF4(keys, steps, QStringLiteral("AD"), UnloadingDistrict);
        QVERIFY(keys.tabTo(e->EditTASIMA_BEDELI));
        keys.type(first.price);
        QVERIFY(keys.tabTo(e->EditYUK_TURU_ID));
        pickWithF4(keys, steps, QStringLiteral("Alan1"), first.goodsType, false);
        QVERIFY(keys.tabTo(e->EditYUK_BIRIMI_ID));
        pickWithF4(keys, steps, QStringLiteral("Alan1"), first.unit, false);
        QVERIFY(keys.tabTo(e->EditYUK_MIKTARI));
        keys.type(first.quantity);
        keys.press(Qt::Key_K, Qt::AltModifier); // "Kaydet ve Kopyala"
        QCOMPARE(e->EditGONDEREN_FIRMA_UNVAN->text(), QStringLiteral("Örnek Lojistik Taşımacılık A.Ş."));

        // The second load differs only in its goods type, where the copy leaves the focus.
        QVERIFY(keys.tabTo(e->EditYUK_TURU_ID, true));
        pickWithF4(keys, steps, QStringLiteral("Alan1"), Loads.at(1).goodsType, false);
        keys.press(Qt::Key_A, Qt::AltModifier); // "Kaydet Kapat"
    }

    // Opens the picker of plus and picks from it: through its search edit where it has one (which
    // searchRequired demands), else the row that begins with text.
    static void pickByMouse(CountedMouse &mouse, ModalSteps &steps, QPushButton *plus, const QString &text,
                            bool searchRequired = false)
    {
        steps.next([&mouse, text, searchRequired](QWidget *modal) {
            auto *picker = qobject_cast<PickerWindow *>(modal);
            QVERIFY(picker);
            auto *search = picker->findChild<QLineEdit *>(QStringLiteral("Edit1UNVAN"));
            if (searchRequired)
                QVERIFY(search);
            if (search) {
                // The list keeps its last search: a double click selects it for the new one.
                if (search->text().isEmpty())
                    mouse.click(search);
                else
                    mouse.doubleClick(search);
                typeText(search, text);
                mouse.doubleClickRow(picker->DBGrid1, picker->DBGrid1->currentIndex().row());
                return;
            }
            const int row = rowBeginningWith(picker->DBGrid1, 0, text);
            QVERIFY2(row >= 0, qPrintable(text));
            mouse.doubleClickRow(picker->DBGrid1, row);
        });
        mouse.click(plus);
    }

    static void fillEditorByMouse(CountedMouse &mouse, ModalSteps &steps, const Load &load)
    {
        TURUN_EKLE_PENCERE *e = URUN_EKLE_PENCERE;
        if (e->PageControl1->currentWidget() != e->TabSheet3)
            mouse.clickTab(e->PageControl1, e->TabSheet3);
        pickByMouse(mouse, steps, e->BitBtn1, Sender);
        pickByMouse(mouse, steps, e->BitBtn2, Receiver);
        pickByMouse(mouse, steps, e->BitBtn3, Country);
        pickByMouse(mouse, steps, e->BitBtn15, LoadingDistrict);
        pickByMouse(mouse, steps, e->BitBtn4, Country);
        pickByMouse(mouse, steps, e->BitBtn14, UnloadingDistrict);
        mouse.clickTab(e->PageControl1, e->TabSheet2);
        mouse.click(e->EditTASIMA_BEDELI);
        typeText(e->EditTASIMA_BEDELI, load.price);
        pickByMouse(mouse, steps, e->BitBtn11, load.goodsType);
        pickByMouse(mouse, steps, e->BitBtn12, load.unit);
        mouse.click(e->EditYUK_MIKTARI);
        typeText(e->EditYUK_MIKTARI, load.quantity);
    }

    // Two reference numbers in the boxes, and korva-sim holding both loads with their goods types.
    void verifyNotified(int before, const QString &plate = QStringLiteral("35GHJ789"),
                        const QString &tripNumber = TripNumber)
    {
        const QStringList texts = m_app->boxes().texts();
        QCOMPARE(texts.size(), 2);
        QStringList goodsTypes;
        for (const QString &text : texts) {
            QVERIFY2(text.startsWith(QStringLiteral("BELGE EKLENMİŞTİR KORVA Bildirim Ref. No:")),
                     qPrintable(text));
            const qint64 reference = referenceIn(text);
            QVERIFY2(reference != -1, qPrintable(text));
            const auto stored = m_sim.notification(reference);
            QVERIFY(stored);
            QCOMPARE(stored->fields.value(QStringLiteral("plaka1")), plate);
            QCOMPARE(stored->fields.value(QStringLiteral("firmaSeferNo")), tripNumber);
            QCOMPARE(stored->fields.value(QStringLiteral("yukBirimi")), QStringLiteral("TON"));
            QCOMPARE(stored->fields.value(QStringLiteral("yuklemeIlceMernisKodu")), QStringLiteral("2053"));
            QCOMPARE(stored->fields.value(QStringLiteral("bosaltmaIlceMernisKodu")), QStringLiteral("1231"));
            goodsTypes << stored->fields.value(QStringLiteral("yukCinsId"));
        }
        QCOMPARE(m_sim.notifications().size(), before + 2);
        goodsTypes.sort();
        QCOMPARE(goodsTypes, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    }

    SimulatorFixture m_sim;
    std::unique_ptr<SignedInApp> m_app;
    std::unique_ptr<ReportSandbox> m_reports;
    int m_keyboardCount = 0;
    int m_mouseClicks = 0;
};

KORVA_TEST_MAIN(KeyboardTripTest)

#include "tst_keyboardtrip.moc"
