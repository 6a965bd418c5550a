// Keys typed ahead of a picker, posted to the real windows while the service answers late (the
// way a practised operator types "F4 4 Enter" in one go): they search and pick in the picker once
// it is shown, in order, and what follows the pick goes on to the next entry. Other input during
// the call stays dropped. The service's lists are asked once per sign-in and kept; F5 in the
// picker asks again.

#include "PickerTestSupport.h"
#include "SignedInApp.h"
#include "SimulatorFixture.h"

#include "FIRMALAR_PENCERE1.h"
#include "KULLANICI_GIRISI_PENCERE1.h"
#include "KeyTypeAhead.h"
#include "ServiceListPicker.h"
#include "SoapTransport.h"
#include "URUN_EKLE_PENCERE1.h"
#include "UserInputFilter.h"
#include "YUK_BILDIRIMI_PENCERE1.h"
#include "uKorva_WS.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

// One key as the keyboard sends it, posted to widget: it waits in the event queue like a key
// typed while the program is busy.
void postKey(QWidget *widget, Qt::Key key, const QString &text = QString())
{
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

// The keys of a text, one after the other; a letter or digit carries its key code as a keyboard
// sends it.
void postText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        const QChar upper = c.toUpper();
        const Qt::Key key =
            upper.unicode() < 128 && upper.isLetterOrNumber() ? Qt::Key(upper.unicode()) : Qt::Key_unknown;
        postKey(widget, key, QString(c));
    }
}

// The calls of an operation the service answered (by its wire name, whose first letter is small).
int callsOf(const SimulatorFixture &sim, const QString &operation)
{
    int calls = 0;
    for (const QString &line : sim.callLog())
        if (line.contains(QLatin1String("  ") + operation + QLatin1String("  "), Qt::CaseInsensitive))
            ++calls;
    return calls;
}

// Closes a modal window left open after a while, so a fault shows as a failed comparison and
// never as a hung suite.
class ModalGuard {
public:
    ModalGuard()
    {
        m_timer.setInterval(8000);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                ++m_closed;
                modal->close();
            }
        });
        m_timer.start();
    }
    int closed() const { return m_closed; }

private:
    QTimer m_timer;
    int m_closed = 0;
};

} // namespace

class tst_TypedAhead : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keysTypedWhileTheListIsFetchedPickInIt_data();
    void keysTypedWhileTheListIsFetchedPickInIt();
    void keysAfterThePickGoOnToTheNextEntries();
    void otherInputDuringTheFetchStaysDropped();
    void keysForAPickerWhoseListFailedAreDropped();
    void keysTypedAheadOfALocalPickerSearchInIt();

    void aListIsAskedOncePerSignInAndTransportType();
    void f5AsksTheServiceAgainAndKeepsTheRow();

private:
    void openEditorOn(QLineEdit *entry, const QString &transportType);

    std::unique_ptr<SimulatorFixture> sim;
    std::unique_ptr<SignedInApp> app;
};

void tst_TypedAhead::init()
{
    SimulatorFixture::Options options;
    options.delayMs = 150;
    sim = std::make_unique<SimulatorFixture>(options);
    QVERIFY2(sim->isValid(), qPrintable(sim->errorText()));
    app = std::make_unique<SignedInApp>(SignedInApp::Role::Admin);
    QVERIFY2(app->isValid(), qPrintable(app->errorText()));
    sim->applyToServiceLayer();
    // The program's own hooks around a call: the input of the call is dropped.
    korvaesya::soap::callHooks = windowCallHooks();
    app->boxes().clear();
}

void tst_TypedAhead::cleanup()
{
    korvaesya::soap::callHooks = {};
    if (URUN_EKLE_PENCERE)
        URUN_EKLE_PENCERE->hide();
    app.reset();
    sim.reset();
}

void tst_TypedAhead::openEditorOn(QLineEdit *entry, const QString &transportType)
{
    YUK_BILDIRIMI_PENCERE->EditTASIMA_TURU_KODU->setText(transportType);
    URUN_EKLE_PENCERE->Button2Click();
    URUN_EKLE_PENCERE->show();
    QVERIFY(QTest::qWaitForWindowActive(URUN_EKLE_PENCERE));
    URUN_EKLE_PENCERE->PageControl1->setCurrentWidget(URUN_EKLE_PENCERE->TabSheet2->isAncestorOf(entry)
                                                          ? URUN_EKLE_PENCERE->TabSheet2
                                                          : URUN_EKLE_PENCERE->TabSheet3);
    entry->setFocus(Qt::OtherFocusReason);
    QCOMPARE(QApplication::focusWidget(), entry);
}

void tst_TypedAhead::keysTypedWhileTheListIsFetchedPickInIt_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("transportType");
    QTest::addColumn<int>("opener"); // Qt::Key_F4, or 0 for a click on the "+"
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("typedAfterMs"); // -1: posted with the opener, before the call starts
    QTest::addColumn<QString>("picked");

    // Goods types 1..10 and 99: "4" is goods type 4, never the first row.
    QTest::newRow("goods type 4, keys queued with F4") << "EditYUK_TURU_ID"
                                                       << "2" << int(Qt::Key_F4) << "4" << -1 << "4";
    QTest::newRow("goods type 4, keys typed during the call") << "EditYUK_TURU_ID"
                                                              << "2" << int(Qt::Key_F4) << "4" << 40 << "4";
    QTest::newRow("goods type 10 by its code") << "EditYUK_TURU_ID"
                                               << "2" << int(Qt::Key_F4) << "10" << 20 << "10";
    QTest::newRow("unit TON by t") << "EditYUK_BIRIMI_ID"
                                   << "2" << int(Qt::Key_F4) << "t" << 40 << "TON";
    QTest::newRow("unit after a click on +") << "EditYUK_BIRIMI_ID"
                                             << "2" << 0 << "pk" << 40 << "PK";
    QTest::newRow("dangerous-goods mode 3") << "EditTEHLIKELI_MADDE_TASIMA_SEKLI"
                                            << "1" << int(Qt::Key_F4) << "3" << 40 << "3";
}

void tst_TypedAhead::keysTypedWhileTheListIsFetchedPickInIt()
{
    QFETCH(QString, entry);
    QFETCH(QString, transportType);
    QFETCH(int, opener);
    QFETCH(QString, typed);
    QFETCH(int, typedAfterMs);
    QFETCH(QString, picked);

    auto *edit = URUN_EKLE_PENCERE->findChild<QLineEdit *>(entry);
    QVERIFY(edit);
    openEditorOn(edit, transportType);
    ModalGuard guard;

    const auto typeAhead = [edit, typed] {
        postText(edit, typed);
        postKey(edit, Qt::Key_Return);
    };
    if (opener == Qt::Key_F4) {
        postKey(edit, Qt::Key_F4);
    } else {
        const QString button = entry == "EditYUK_BIRIMI_ID" ? "BitBtn12" : "BitBtn11";
        QTimer::singleShot(0, URUN_EKLE_PENCERE->findChild<QPushButton *>(button), &QPushButton::click);
    }
    if (typedAfterMs < 0)
        typeAhead();
    else
        QTimer::singleShot(typedAfterMs, URUN_EKLE_PENCERE, typeAhead);

    QTRY_COMPARE_WITH_TIMEOUT(edit->text(), picked, 5000);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(guard.closed(), 0);
    QCOMPARE(KeyTypeAhead::heldKeys(), 0);
    QCOMPARE(app->boxes().texts(), QStringList{});
    QVERIFY(URUN_EKLE_PENCERE->isVisible()); // the Enter picked; it did not reach the editor
}

void tst_TypedAhead::keysAfterThePickGoOnToTheNextEntries()
{
    openEditorOn(URUN_EKLE_PENCERE->EditYUK_TURU_ID, "2");
    ModalGuard guard;
    // Goods type, then the unit (the next entry that wants a value), then the quantity: typed
    // in one go while the first list is still on its way.
    QWidget *edit = URUN_EKLE_PENCERE->EditYUK_TURU_ID;
    postKey(edit, Qt::Key_F4);
    postText(edit, "4");
    postKey(edit, Qt::Key_Return);
    postKey(edit, Qt::Key_F4);
    postText(edit, "t");
    postKey(edit, Qt::Key_Return);
    postText(edit, "12");

    QTRY_COMPARE_WITH_TIMEOUT(URUN_EKLE_PENCERE->EditYUK_MIKTARI->text(), QString("12"), 5000);
    QCOMPARE(URUN_EKLE_PENCERE->EditYUK_TURU_ID->text(), QString("4"));
    QCOMPARE(URUN_EKLE_PENCERE->EditYUK_BIRIMI_ID->text(), QString("TON"));
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(guard.closed(), 0);
    QCOMPARE(callsOf(*sim, "ParamYukTuru"), 1);
    QCOMPARE(callsOf(*sim, "ParamYukBirimi"), 1);
}

void tst_TypedAhead::otherInputDuringTheFetchStaysDropped()
{
    openEditorOn(URUN_EKLE_PENCERE->EditYUK_TURU_ID, "2");
    ModalGuard guard;
    QPushButton *save = URUN_EKLE_PENCERE->Button1;
    QWidget *edit = URUN_EKLE_PENCERE->EditYUK_TURU_ID;
    postKey(edit, Qt::Key_F4);
    // A click on "Kaydet Kapat" while the goods types are fetched: not a key for the picker.
    QTimer::singleShot(40, save, [save] {
        const QPoint centre = save->rect().center();
        const QPointF global = save->mapToGlobal(QPointF(centre));
        QCoreApplication::postEvent(save, new QMouseEvent(QEvent::MouseButtonPress, QPointF(centre), global,
                                                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(save, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(centre), global,
                                                          Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    });
    QTimer::singleShot(60, edit, [edit] {
        postText(edit, "7");
        postKey(edit, Qt::Key_Return);
    });

    QTRY_COMPARE_WITH_TIMEOUT(URUN_EKLE_PENCERE->EditYUK_TURU_ID->text(), QString("7"), 5000);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    // The click never arrived: no save was tried, so no test of the entries spoke.
    QCOMPARE(app->boxes().texts(), QStringList{});
    QVERIFY(URUN_EKLE_PENCERE->isVisible());
    QCOMPARE(guard.closed(), 0);
}

void tst_TypedAhead::keysForAPickerWhoseListFailedAreDropped()
{
    // A service that cannot be reached: the call fails, no picker comes.
    uKorva::WS::URL = QStringLiteral("http://127.0.0.1:1/services/g2g/kdgm/test/korvaesya?wsdl");
    openEditorOn(URUN_EKLE_PENCERE->EditYUK_TURU_ID, "2");
    ModalGuard guard;
    QWidget *edit = URUN_EKLE_PENCERE->EditYUK_TURU_ID;
    postKey(edit, Qt::Key_F4);
    postText(edit, "4");
    postKey(edit, Qt::Key_Return);

    QTRY_VERIFY_WITH_TIMEOUT(logLines().join('\n').contains("ERROR : "), 5000);
    QTest::qWait(50);
    // Neither the "4" nor the Enter reached the editor: nothing typed, nothing saved.
    QCOMPARE(URUN_EKLE_PENCERE->EditYUK_TURU_ID->text(), QString());
    QCOMPARE(app->boxes().texts(), QStringList{});
    QVERIFY(URUN_EKLE_PENCERE->isVisible());
    QCOMPARE(KeyTypeAhead::heldKeys(), 0);
    QCOMPARE(guard.closed(), 0);
}

void tst_TypedAhead::keysTypedAheadOfALocalPickerSearchInIt()
{
    openEditorOn(URUN_EKLE_PENCERE->EditGONDEREN_FIRMA_VERGI_NO, "2");
    ModalGuard guard;
    QWidget *edit = URUN_EKLE_PENCERE->EditGONDEREN_FIRMA_VERGI_NO;
    postKey(edit, Qt::Key_F4);
    postText(edit, "ege");
    postKey(edit, Qt::Key_Return);

    QTRY_COMPARE_WITH_TIMEOUT(URUN_EKLE_PENCERE->EditGONDEREN_FIRMA_UNVAN->text(),
                              QString("Ege Tekstil İhracat A.Ş."), 5000);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(guard.closed(), 0);
    QCOMPARE(FIRMALAR_PENCERE->Edit1UNVAN->text(), QString("ege"));
}

void tst_TypedAhead::aListIsAskedOncePerSignInAndTransportType()
{
    QStringList shown;
    const auto pickFirst = [&shown](QWidget *modal) {
        auto *picker = qobject_cast<ServiceListPicker *>(modal);
        shown << (picker ? QString::number(picker->VirtualTable1->rowCount()) : QString("-"));
        if (picker)
            picker->DBGrid1DblClick();
        else
            modal->close();
    };
    const auto openUnits = [&](const QString &transportType) {
        YUK_BILDIRIMI_PENCERE->EditTASIMA_TURU_KODU->setText(transportType);
        ModalSteps modals;
        modals.next(pickFirst);
        URUN_EKLE_PENCERE->BitBtn12->click();
        QCOMPARE(modals.handled(), 1);
    };
    const auto openGoods = [&] {
        ModalSteps modals;
        modals.next(pickFirst);
        URUN_EKLE_PENCERE->BitBtn11->click();
        QCOMPARE(modals.handled(), 1);
    };

    openUnits("2");
    openUnits("2");
    QCOMPARE(callsOf(*sim, "ParamYukBirimi"), 1);
    openUnits("1"); // another transport type has its own units
    QCOMPARE(callsOf(*sim, "ParamYukBirimi"), 2);
    openUnits("2");
    openUnits("1");
    QCOMPARE(callsOf(*sim, "ParamYukBirimi"), 2);
    openGoods();
    openGoods();
    QCOMPARE(callsOf(*sim, "ParamYukTuru"), 1);
    // Every showing had the whole list: five units of each type, eleven goods types of type "1".
    QCOMPARE(shown, QStringList({"5", "5", "5", "5", "5", "10", "10"}));
    // A kept list is shown without a call: no log lines for it.
    QCOMPARE(logLines().filter("Calling \"ParamYukBirimi\"").size(), 2);

    // A new sign-in asks again.
    QVERIFY(app->signIn(SignedInApp::passwordOf(SignedInApp::Role::Admin)));
    sim->applyToServiceLayer();
    openUnits("1");
    QCOMPARE(callsOf(*sim, "ParamYukBirimi"), 3);
}

void tst_TypedAhead::f5AsksTheServiceAgainAndKeepsTheRow()
{
    YUK_BILDIRIMI_PENCERE->EditTASIMA_TURU_KODU->setText("2");
    QString before;
    QString after;
    int rowsAfter = -1;
    ModalSteps modals;
    modals.next([&](QWidget *modal) {
        auto *picker = qobject_cast<ServiceListPicker *>(modal);
        if (!picker) {
            modal->close();
            return;
        }
        picker->setCurrentRow(2);
        before = picker->currentText("Alan1");
        QTest::keyClick(picker->DBGrid1, Qt::Key_F5);
        after = picker->currentText("Alan1");
        rowsAfter = picker->VirtualTable1->rowCount();
        QTest::keyClick(picker->DBGrid1, Qt::Key_Return);
    });
    URUN_EKLE_PENCERE->BitBtn12->click();

    QCOMPARE(modals.handled(), 1);
    QCOMPARE(callsOf(*sim, "ParamYukBirimi"), 2);
    QVERIFY(!before.isEmpty());
    QCOMPARE(after, before);
    QCOMPARE(rowsAfter, 5);
    QCOMPARE(URUN_EKLE_PENCERE->EditYUK_BIRIMI_ID->text(), before);
    QCOMPARE(logLines().filter("Calling \"ParamYukBirimi\"").size(), 2);
}

KORVA_TEST_MAIN(tst_TypedAhead)
#include "tst_typedahead.moc"
