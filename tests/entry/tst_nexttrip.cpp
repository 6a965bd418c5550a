// The next trip from the last: "Ürün Ekle" opened for a new load starts from the last load saved
// in this run, or else from the signed-in user's last load on record, with every filled entry
// selected and nothing counted as typed; the pickers list the rows picked most often in the
// last 30 days first and open on the row last picked for their entry.

#include "FIRMALAR_PENCERE1.h"
#include "IL_ILCE_PENCERE1.h"
#include "ModalSteps.h"
#include "PickerTestSupport.h"
#include "PickerWindow.h"
#include "RecordedLoad.h"
#include "SignedInApp.h"
#include "SimulatorFixture.h"
#include "ULKELER_PENCERE1.h"
#include "URUN_EKLE_PENCERE1.h"
#include "YUK_BILDIRIMI_PENCERE1.h"
#include "YukListesi.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

// The entries a new load starts from, by objectName, with the values of one load.
const QMap<QString, QString> LastLoad = {
    {"EditGONDEREN_FIRMA_VERGI_NO", "3456789012"},
    {"EditGONDEREN_FIRMA_UNVAN", "Ege Tekstil İhracat A.Ş."},
    {"EditALICI_FIRMA_VERGI_NO", "4567890123"},
    {"EditALICI_FIRMA_UNVAN", "Marmara Otomotiv Yan Sanayi A.Ş."},
    {"EditYUKLEME_ULKE_KODU", "TR"},
    {"EditBOSALTMA_ULKE_KODU", "DE"},
    {"EditYUKLEME_ILCE_MERNIS_NO", "2053"},
    {"EditYUKLEME_IL_MERNIS_NO", "34"},
    {"EditBOSALTMA_ILCE_MERNIS_NO", "1231"},
    {"EditBOSALTMA_IL_MERNIS_NO", "6"},
    {"EditTASIMA_BEDELI", "18500,75"},
    {"EditYUK_TURU_ID", "2"},
    {"EditYUK_TURU_DIGER_ACIKLAMA", "Kumaş topları"},
    {"EditYUK_BIRIMI_ID", "TON"},
};

// The same load as the record holds it: its columns, the price as a number.
QMap<QString, QString> recordColumnsOfLastLoad()
{
    // The record keeps the price with a point, 18500.75, where the entry shows the Turkish comma.
    // It also holds a quantity of 12, which LastLoad leaves out because a new load does not take
    // it over. Several record column names differ from the entries' names, such as MERNIS_KODU
    // against MERNIS_NO and YUK_CINS_ID against YUK_TURU_ID.
    return {{"GONDEREN_VERGI_NO", "3456789012"},
            {"GONDEREN_UNVAN", "Ege Tekstil İhracat A.Ş."},
            {"ALICI_VERGI_NO", "4567890123"},
            {"ALICI_UNVAN", "Marmara Otomotiv Yan Sanayi A.Ş."},
            {"YUKLEME_ULKE_KODU", "TR"},
            {"BOSALTMA_ULKE_KODU", "DE"},
            {"YUKLEME_ILCE_MERNIS_KODU", "2053"},
            {"YUKLEME_IL_MERNIS_KODU", "34"},
            {"BOSALTMA_ILCE_MERNIS_KODU", "1231"},
            {"BOSALTMA_IL_MERNIS_KODU", "6"},
            {"TASIMA_BEDELI", "18500.75"},
            {"YUK_CINS_ID", "2"},
            {"YUK_DIGER_ACIKLAMA", "Kumaş topları"},
            {"YUK_BIRIMI", "TON"},
            {"YUK_MIKTARI", "12"}};
}

// The texts of the entries a new load starts from.
QMap<QString, QString> startTexts()
{
    QMap<QString, QString> texts;
    // Reads every entry of the editor but keeps only LastLoad's names, so comparing with LastLoad
    // ignores other entries. A name with no entry gives an empty text.
    const QMap<QString, QString> all = editTexts(URUN_EKLE_PENCERE);
    for (auto it = LastLoad.cbegin(); it != LastLoad.cend(); ++it)
        texts.insert(it.key(), all.value(it.key()));
    return texts;
}

QLineEdit *entry(const QString &name)
{
    // Returns null when the editor has no line edit of that objectName.
    return URUN_EKLE_PENCERE->findChild<QLineEdit *>(name);
}

// The values of column in the picker's list, top to bottom.
QStringList columnOf(PickerWindow *picker, const QString &column)
{
    QStringList values;
    QAbstractItemModel *list = picker->list();
    // Fetches until the model has no more rows, so lazily loaded rows are counted and the whole
    // list's order is compared.
    while (list->canFetchMore(QModelIndex()))
        list->fetchMore(QModelIndex());
    for (int row = 0; row < list->rowCount(); ++row)
        values << list->index(row, picker->columnOf(column)).data().toString();
    return values;
}

} // namespace

class NextTripTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Every test needs the simulator; if it isn't valid, the test stops with the fixture's own
        // error text.
        QVERIFY2(m_sim.isValid(), qPrintable(m_sim.errorText()));
        // Each test signs in afresh as a user with these five windows, so a load saved in one test
        // is not the last saved load of the next.
        m_app = std::make_unique<SignedInApp>(
            SignedInApp::Role::User, m_sim.url(),
            SignedInApp::Windows{FormOf(YUK_BILDIRIMI_PENCERE), FormOf(URUN_EKLE_PENCERE),
                                 FormOf(FIRMALAR_PENCERE), FormOf(ULKELER_PENCERE), FormOf(IL_ILCE_PENCERE)});
        QVERIFY2(m_app->isValid(), qPrintable(m_app->errorText()));
        // The trip window is shown first. Boxes raised while signing in are then cleared, so each
        // test counts only its own.
        YUK_BILDIRIMI_PENCERE->show();
        m_app->boxes().clear();
    }
    // Ends the signed-in run after each test.
    void cleanup() { m_app.reset(); }

    void aNewLoadStartsFromTheLastOneSavedInThisRun()
    {
        TURUN_EKLE_PENCERE *e = URUN_EKLE_PENCERE;
        // Nothing has been saved in this run yet, so every entry of the editor starts empty.
        e->startNewLoad();
        for (const QLineEdit *edit : ownEdits(e))
            QVERIFY2(edit->text().isEmpty(), qPrintable(edit->objectName())); // nothing saved yet
        for (auto it = LastLoad.cbegin(); it != LastLoad.cend(); ++it)
            entry(it.key())->setText(it.value());
        e->EditYUK_MIKTARI->setText(QStringLiteral("12"));
        // "Kaydet Kapat" adds the load to the trip's list, making it the last load saved in this
        // run.
        e->Button1Click(); // "Kaydet Kapat"
        QCOMPARE(YUK_BILDIRIMI_PENCERE->tblYukler->count(), 1);

        e->startNewLoad();
        QCOMPARE(startTexts(), LastLoad);
        QVERIFY(e->EditYUK_MIKTARI->text().isEmpty()); // the quantity is each load's own
        // The loading date is not taken over; it starts at today.
        QCOMPARE(e->DateYUKLEME_TARIHI->date(), QDate::currentDate());
        verifyStartedLoad();
    }

    void theTripWindowsEkleOpensTheEditorOnTheLastLoad()
    {
        TURUN_EKLE_PENCERE *e = URUN_EKLE_PENCERE;
        e->startNewLoad();
        for (auto it = LastLoad.cbegin(); it != LastLoad.cend(); ++it)
            entry(it.key())->setText(it.value());
        e->EditYUK_MIKTARI->setText(QStringLiteral("12"));
        // The editor is now empty, yet "Ekle" must start from the last saved load, not from this
        // emptied state.
        e->Button3Click(); // "Kaydet ve Ekle" empties the editor for a load of other parties
        QVERIFY(e->EditGONDEREN_FIRMA_VERGI_NO->text().isEmpty());

        ModalSteps steps;
        QMap<QString, QString> seen;
        QString focused;
        // The editor opens modally, so it is checked inside this queued step while it is open.
        // Closing it with nothing typed raises no question.
        steps.next([&](QWidget *modal) {
            QCOMPARE(modal, static_cast<QWidget *>(e));
            seen = startTexts();
            focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            modal->close(); // nothing typed: no question
        });
        YUK_BILDIRIMI_PENCERE->Button2->click(); // "Ekle"
        // Exactly one modal window appeared, and it was the editor.
        QCOMPARE(steps.handled(), 1);
        QCOMPARE(steps.unexpected(), 0);
        QCOMPARE(seen, LastLoad);
        // The focus waits where a value is still wanted: the quantity.
        QCOMPARE(focused, QStringLiteral("EditYUK_MIKTARI"));
        QVERIFY(m_app->boxes().boxes.isEmpty());
    }

    void aNewSignInStartsFromTheUsersLastLoadOnRecord_data()
    {
        QTest::addColumn<QString>("transportType");
        QTest::addColumn<bool>("goodsToo");
        // Both cases record the same loads; only the transport type on record differs.
        QTest::newRow("same transport type") << "2" << true;
        QTest::newRow("another transport type: no goods, no unit") << "1" << false;
    }

    void aNewSignInStartsFromTheUsersLastLoadOnRecord()
    {
        QFETCH(QString, transportType);
        QFETCH(bool, goodsToo);

        const QDateTime now = QDateTime::currentDateTime();
        // Three loads are recorded: an older one and the last one of the signed-in user, and a
        // newer one of another user. Only the user's own latest load may fill the editor.
        RecordedLoad older; // the user's, but an hour older
        older.start = now.addSecs(-3600);
        older.transportType = transportType;
        older.columns = {{"GONDEREN_VERGI_NO", "1234567890"}, {"ALICI_VERGI_NO", "2345678901"}};
        recordLoad(m_app->database(), older);
        RecordedLoad last;
        last.start = now.addSecs(-600);
        last.transportType = transportType;
        last.columns = recordColumnsOfLastLoad();
        recordLoad(m_app->database(), last);
        // Newest of the three, so only its other user keeps it from being chosen.
        RecordedLoad otherUser; // newer, but another user's
        otherUser.start = now.addSecs(-60);
        otherUser.user = QStringLiteral("Sistem Yöneticisi");
        otherUser.columns = {{"GONDEREN_VERGI_NO", "5678901234"}};
        recordLoad(m_app->database(), otherUser);

        URUN_EKLE_PENCERE->startNewLoad();
        QMap<QString, QString> expected = LastLoad;
        // With another transport type, the goods type, its description and the unit start empty.
        // The parties, places and price still come over.
        if (!goodsToo)
            for (const char *name : {"EditYUK_TURU_ID", "EditYUK_TURU_DIGER_ACIKLAMA", "EditYUK_BIRIMI_ID"})
                expected.insert(name, QString());
        QCOMPARE(startTexts(), expected);
        QVERIFY(URUN_EKLE_PENCERE->EditYUK_MIKTARI->text().isEmpty());
        verifyStartedLoad();
    }

    void withoutTheRecordTablesTheEditorStartsEmpty()
    {
        // Without the record tables there is no last load to start from. The editor must start
        // empty and raise no message.
        m_app->database().exec(QStringLiteral("DROP TABLE BILDIRIM_KAYDI_YUK"));
        m_app->database().exec(QStringLiteral("DROP TABLE BILDIRIM_KAYDI"));
        URUN_EKLE_PENCERE->startNewLoad();
        for (const QLineEdit *edit : ownEdits(URUN_EKLE_PENCERE))
            QVERIFY2(edit->text().isEmpty(), qPrintable(edit->objectName()));
        // The pickers list as before: the firms by title.
        const QStringList firms = openAndRead(URUN_EKLE_PENCERE->BitBtn1, QStringLiteral("VERGI_NO"));
        // With no picks on record the firms keep their title order, in which tax number 2345678901
        // comes first.
        QCOMPARE(firms.value(0), QStringLiteral("2345678901"));
        QVERIFY(m_app->boxes().boxes.isEmpty());
    }

    void picksOfTheLast30DaysComeFirstMostPickedFirst_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("recordColumn");
        QTest::addColumn<QString>("listColumn");
        // For the sender row, 4567890123 is recorded three times and 1234567890 twice. 5678901234
        // is recorded five times, but 31 days back, outside the window.
        QTest::addColumn<QStringList>("picked"); // most picked first; each once more than the next
        QTest::addColumn<QString>("old");        // picked most, but 31 days ago
        QTest::newRow("sender") << "BitBtn1"
                                << "GONDEREN_VERGI_NO"
                                << "VERGI_NO" << QStringList{"4567890123", "1234567890"} << "5678901234";
        QTest::newRow("receiver") << "BitBtn2"
                                  << "ALICI_VERGI_NO"
                                  << "VERGI_NO" << QStringList{"5678901234"} << "4567890123";
        QTest::newRow("loading country") << "BitBtn3"
                                         << "YUKLEME_ULKE_KODU"
                                         << "KOD" << QStringList{"TR", "DE"} << "FR";
        QTest::newRow("unloading district") << "BitBtn14"
                                            << "BOSALTMA_ILCE_MERNIS_KODU"
                                            << "KODU" << QStringList{"1231", "2053"} << "1104";
        QTest::newRow("goods type") << "BitBtn11"
                                    << "YUK_CINS_ID"
                                    << "Alan1" << QStringList{"3", "2"} << "1";
        QTest::newRow("unit") << "BitBtn12"
                              << "YUK_BIRIMI"
                              << "Alan1" << QStringList{"TON"} << "KG";
    }

    void picksOfTheLast30DaysComeFirstMostPickedFirst()
    {
        QFETCH(QString, button);
        QFETCH(QString, recordColumn);
        QFETCH(QString, listColumn);
        QFETCH(QStringList, picked);
        QFETCH(QString, old);

        auto *plus = URUN_EKLE_PENCERE->findChild<QPushButton *>(button);
        QVERIFY(plus);
        const QStringList before = openAndRead(plus, listColumn);
        // The list must hold rows besides the picked and old ones, so that a change of order can
        // be seen.
        QVERIFY(before.size() > picked.size() + 1);
        for (const QString &value : picked + QStringList{old})
            QVERIFY2(before.contains(value), qPrintable(value));

        const QDateTime now = QDateTime::currentDateTime();
        // The value at position at is recorded picked.size() - at + 1 times, 29 days back. Each
        // picked value thus has one pick more than the next, and all fall inside the 30 days.
        for (qsizetype at = 0; at < picked.size(); ++at)
            for (qsizetype times = 0; times < picked.size() - at + 1; ++times) {
                RecordedLoad load;
                load.start = now.addDays(-29);
                load.columns = {{recordColumn, picked.at(at)}};
                recordLoad(m_app->database(), load);
            }
        // Five picks, more than any recent value, but 31 days back, so they must not move the old
        // value up.
        for (int times = 0; times < 5; ++times) {
            RecordedLoad load;
            load.start = now.addDays(-31);
            load.columns = {{recordColumn, old}};
            recordLoad(m_app->database(), load);
        }

        const QStringList after = openAndRead(plus, listColumn);
        QStringList rest = before;
        for (const QString &value : picked)
            rest.removeAll(value);
        // Picked values lead, most picked first. Every other row, the old value included, keeps
        // the order it had before.
        QCOMPARE(after, picked + rest);
    }

    void aPickerOpensOnTheRowLastPickedForItsEntry_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("entryName");
        QTest::addColumn<QString>("listColumn");
        QTest::addColumn<QString>("value");
        QTest::newRow("receiver") << "BitBtn2"
                                  << "EditALICI_FIRMA_VERGI_NO"
                                  << "VERGI_NO"
                                  << "4567890123";
        QTest::newRow("unloading country") << "BitBtn4"
                                           << "EditBOSALTMA_ULKE_KODU"
                                           << "KOD"
                                           << "DE";
        QTest::newRow("loading district") << "BitBtn15"
                                          << "EditYUKLEME_ILCE_MERNIS_NO"
                                          << "KODU"
                                          << "1231";
        QTest::newRow("goods type") << "BitBtn11"
                                    << "EditYUK_TURU_ID"
                                    << "Alan1"
                                    << "2";
        QTest::newRow("unit") << "BitBtn12"
                              << "EditYUK_BIRIMI_ID"
                              << "Alan1"
                              << "TON";
    }

    void aPickerOpensOnTheRowLastPickedForItsEntry()
    {
        QFETCH(QString, button);
        QFETCH(QString, entryName);
        QFETCH(QString, listColumn);
        QFETCH(QString, value);

        auto *plus = URUN_EKLE_PENCERE->findChild<QPushButton *>(button);
        QLineEdit *edit = entry(entryName);
        // Picked once: the row is found and picked through the picker itself.
        ModalSteps steps;
        // Before any pick the picker opens at its top row. The step then selects the row holding
        // value and double-clicks the grid, which picks it into the entry.
        steps.next([&](QWidget *modal) {
            auto *picker = static_cast<PickerWindow *>(modal);
            QCOMPARE(picker->currentRow(), 0); // nothing picked yet: the top of the list
            picker->setCurrentRow(picker->rowHolding(listColumn, value));
            picker->DBGrid1DblClick();
        });
        plus->click();
        QCOMPARE(edit->text(), value);

        // The entry holds the pick, and, once emptied by the next load, remembers it.
        for (bool emptied : {false, true}) {
            // The first pass opens with value still in the entry. The second pass runs
            // Button2Click first, and the picker must still open on the last pick.
            if (emptied)
                URUN_EKLE_PENCERE->Button2Click();
            QString current;
            steps.next([&](QWidget *modal) {
                auto *picker = static_cast<PickerWindow *>(modal);
                current = picker->currentText(listColumn);
                modal->close();
            });
            plus->click();
            QCOMPARE(current, value);
        }
        // One pick and two reads, each handled by its own queued step, and no other modal window
        // appeared.
        QCOMPARE(steps.handled(), 3);
        QCOMPARE(steps.unexpected(), 0);
    }

private:
    // The start of a new load: filled entries selected, so typing replaces them, and nothing
    // counted as typed for the close question; typing then counts.
    void verifyStartedLoad()
    {
        TURUN_EKLE_PENCERE *e = URUN_EKLE_PENCERE;
        for (auto it = LastLoad.cbegin(); it != LastLoad.cend(); ++it) {
            const QLineEdit *edit = entry(it.key());
            // The whole text of each carried entry is selected, so the first key typed replaces
            // it.
            QCOMPARE(edit->selectedText(), edit->text());
        }
        ModalSteps steps;
        e->show();
        // The editor is shown, activated and closed with nothing typed, so it closes without
        // asking.
        QVERIFY(QTest::qWaitForWindowActive(e));
        e->close();
        QVERIFY(!e->isVisible());
        QVERIFY(m_app->boxes().boxes.isEmpty());

        e->show();
        QVERIFY(QTest::qWaitForWindowActive(e));
        e->EditGONDEREN_FIRMA_VERGI_NO->setFocus(Qt::OtherFocusReason);
        e->EditGONDEREN_FIRMA_VERGI_NO->selectAll();
        // Typing over the selection replaces the carried number, and this counts as typed.
        typeText(e->EditGONDEREN_FIRMA_VERGI_NO, QStringLiteral("1234567890"));
        QCOMPARE(e->EditGONDEREN_FIRMA_VERGI_NO->text(), QStringLiteral("1234567890"));
        // The queued yes answers the close question and the editor closes. The unsaved-entries
        // question must be the only text raised.
        m_app->boxes().answers = {true};
        e->close();
        QCOMPARE(m_app->boxes().texts(), QStringList{UnsavedEntriesQuestion});
        m_app->boxes().clear();
    }

    // Opens the picker of plus, reads its list's column and closes it without a pick.
    QStringList openAndRead(QPushButton *plus, const QString &column)
    {
        QStringList values;
        ModalSteps steps;
        // The step reads the picker while it is open and closes it without a pick, so values is
        // filled once click returns.
        steps.next([&](QWidget *modal) {
            values = columnOf(static_cast<PickerWindow *>(modal), column);
            modal->close();
        });
        plus->click();
        return values;
    }

    // Belongs to the test object and is shared by every test; init checks that it is valid.
    SimulatorFixture m_sim;
    // Created in init and reset in cleanup, so it exists only while a test runs.
    std::unique_ptr<SignedInApp> m_app;
};

KORVA_TEST_MAIN(NextTripTest)

#include "tst_nexttrip.moc"
