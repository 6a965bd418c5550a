// Errors thrown by handlers (a missing table or column, a text that is not a number) are caught
// where the handler runs and shown by the general error handler; none crosses Qt's event
// dispatch. Each path is driven by real events on a real SQLite file, and cleanup() checks that
// the application object's last net saw nothing.

#include "ModalSteps.h"
#include "SignedInApp.h"

#include "ANA_SAYFA1.h"
#include "ARAC_SOFOR_SECIMI_PENCERE1.h"
#include "Database.h"
#include "Errors.h"
#include "FIRMALAR_PENCERE1.h"
#include "KULLANICI_GIRISI_PENCERE1.h"
#include "KeyPreview.h"
#include "KorvaApplication.h"
#include "URUN_EKLE_PENCERE1.h"
#include "YUK_BILDIRIMI_PENCERE1.h"
#include "YukListesi.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlTableModel>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>
#include <memory>

namespace {

// What a whole-table data set reports when it cannot read table.
QString tableErrorOf(const QString &table)
{
    // False keeps the program's named connection as it is; select() fails when the table has been
    // renamed away, so the text returned is what the program's error formatting makes of that
    // failure, and empty means the table was readable.
    QSqlTableModel model(nullptr, QSqlDatabase::database(ConnectionName, false));
    model.setTable(table);
    return model.select() ? QString() : Database::errorText(model.lastError());
}

// Goes through the login window's real button with the administrator's password, so sign-in runs
// from a click event as an operator would start it.
void signInByClick()
{
    KULLANICI_GIRISI_PENCERE->EditSIFRE->setText(SignedInApp::passwordOf(SignedInApp::Role::Admin));
    QTest::mouseClick(KULLANICI_GIRISI_PENCERE->Button1, Qt::LeftButton);
}

} // namespace

class TestErrorGuard : public QObject {
    Q_OBJECT
private slots:
    // Compared against a count taken before each test rather than against zero, so only errors
    // that escaped during this test fail it.
    void init() { m_escapedBefore = KorvaApplication::escapedErrors(); }
    void cleanup()
    {
        // The app is torn down first, so an error thrown while its windows go away is counted
        // before the comparison.
        m_app.reset();
        QCOMPARE(KorvaApplication::escapedErrors(), m_escapedBefore);
    }

    void guardedSlotShowsTheErrorAndTheProgramGoesOn()
    {
        auto *boxes = RecordingMessageBoxes::install();
        QWidget window;
        auto *edit = new QLineEdit(&window);
        auto *button = new QPushButton(QStringLiteral("Dene"), &window);
        QString seen;
        int laterSlots = 0;
        // The slot records its argument and then throws; the edit must still end with "a", so the
        // error does not undo the keystroke.
        QObject::connect(edit, &QLineEdit::textChanged, &window, guarded([&](const QString &text) {
                             seen = text;
                             throw ConversionError(QStringLiteral("'%1' geçerli bir sayı değil").arg(text));
                         }));
        QObject::connect(button, &QPushButton::clicked, &window,
                         guarded([] { throw DatabaseError(QStringLiteral("no such table: ARACLAR")); }));
        // Connected after the throwing slot: its count of 1 shows that the other slots of the same
        // click still run after one throws.
        QObject::connect(button, &QPushButton::clicked, &window, [&] { ++laterSlots; });
        window.show();

        QTest::keyClick(edit, Qt::Key_A);
        QCOMPARE(seen, QStringLiteral("a")); // the slot took the signal's argument
        QCOMPARE(edit->text(), QStringLiteral("a"));
        QTest::mouseClick(button, Qt::LeftButton);
        // One box per failure, in the order the events came: the text change first, then the
        // click.
        QCOMPARE(boxes->texts(), (QStringList{QStringLiteral("'a' geçerli bir sayı değil"),
                                              QStringLiteral("no such table: ARACLAR")}));
        QCOMPARE(laterSlots, 1);
        // The button is not left pressed: its release still reached it after the click handler
        // threw.
        QVERIFY(!button->isDown());
        MessageBoxes::install(nullptr);
    }

    void keyPreviewHandlerErrorSwallowsTheKey()
    {
        auto *boxes = RecordingMessageBoxes::install();
        QWidget window;
        auto *edit = new QLineEdit(&window);
        // Returns false for every other key so it goes on to the edit; the key whose handler
        // throws is swallowed, which is why "axb" ends as "ab".
        KeyPreview::install(&window, [](QKeyEvent *key) -> bool {
            if (key->key() == Qt::Key_X)
                throw DatabaseError(QStringLiteral("'X' alanı bulunamadı."));
            return false;
        });
        window.show();

        QTest::keyClicks(edit, QStringLiteral("axb"));
        QCOMPARE(edit->text(), QStringLiteral("ab"));
        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("'X' alanı bulunamadı.")});
        QVERIFY(window.isVisible());
        MessageBoxes::install(nullptr);
    }

    void signInOverAMissingTableShowsTheErrorAndStaysAtLogin_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("AYARLAR") << "AYARLAR";
        QTest::newRow("KULLANICILAR") << "KULLANICILAR";
    }
    void signInOverAMissingTableShowsTheErrorAndStaysAtLogin()
    {
        QFETCH(QString, table);
        m_app = std::make_unique<SignedInApp>(SignedInApp::Role::None);
        QVERIFY2(m_app->isValid(), qPrintable(m_app->errorText()));
        // Renaming rather than dropping keeps the rows, while any query by the old name fails.
        m_app->database().exec(QStringLiteral("alter table %1 rename to %1_KAYIP").arg(table));

        signInByClick();
        // Exactly one box, naming the missing table, and the main window never opens.
        QCOMPARE(m_app->boxes().boxes.size(), 1);
        QVERIFY2(m_app->boxes().lastText().contains(table), qPrintable(m_app->boxes().lastText()));
        QVERIFY(KULLANICI_GIRISI_PENCERE->isVisible());
        QVERIFY(!ANA_SAYFA->isVisible());
    }

    void mainWindowShownOverAMissingSettingsColumnShowsTheErrorAndOpens()
    {
        m_app = std::make_unique<SignedInApp>(SignedInApp::Role::None);
        QVERIFY2(m_app->isValid(), qPrintable(m_app->errorText()));
        // Only one column of the settings table is missing, so sign-in itself succeeds; the error
        // comes when that column is read, and the main window still opens.
        m_app->database().exec(QStringLiteral("alter table AYARLAR rename column LINK to LINK_KAYIP"));

        signInByClick();
        QCOMPARE(m_app->boxes().texts(), QStringList{QStringLiteral("'LINK' alanı bulunamadı.")});
        QVERIFY(ANA_SAYFA->isVisible());
        QVERIFY(!KULLANICI_GIRISI_PENCERE->isVisible());
    }

    void pickerShownOverAMissingTableShowsTheErrorAndCloses()
    {
        m_app = std::make_unique<SignedInApp>(SignedInApp::Role::Admin);
        QVERIFY2(m_app->isValid(), qPrintable(m_app->errorText()));
        m_app->database().exec(QStringLiteral("alter table FIRMALAR rename to FIRMALAR_KAYIP"));
        // The expected text is worked out on the same connection after the rename, so the test
        // does not hardcode SQLite's wording.
        const QString expected = tableErrorOf(QStringLiteral("FIRMALAR"));
        QVERIFY(!expected.isEmpty());
        // Clearing after setup leaves only the boxes the click itself raises.
        m_app->boxes().clear();

        URUN_EKLE_PENCERE->show();
        URUN_EKLE_PENCERE->PageControl1->setCurrentWidget(URUN_EKLE_PENCERE->TabSheet3);
        ModalSteps steps;
        QStringList shownWhilePickerUp;
        // Runs while the company picker is up as a modal window: the error must already be shown
        // by then, and the step closes the picker so the click can return.
        steps.next([&](QWidget *modal) {
            QCOMPARE(modal, static_cast<QWidget *>(FIRMALAR_PENCERE));
            shownWhilePickerUp = m_app->boxes().texts();
            modal->close();
        });
        QTest::mouseClick(URUN_EKLE_PENCERE->findChild<QPushButton *>("BitBtn1"), Qt::LeftButton);
        QCOMPARE(steps.handled(), 1);
        QCOMPARE(steps.unexpected(), 0);
        // The same single text both while the picker was up and after it closed, so closing it
        // adds no second box.
        QCOMPARE(shownWhilePickerUp, QStringList{expected});
        QCOMPARE(m_app->boxes().texts(), QStringList{expected});
        QVERIFY(!FIRMALAR_PENCERE->isVisible());
        QVERIFY(URUN_EKLE_PENCERE->isVisible());
    }

    void searchKeystrokeOverAMissingColumnShowsTheErrorAndKeepsTheText()
    {
        m_app = std::make_unique<SignedInApp>(SignedInApp::Role::Admin);
        QVERIFY2(m_app->isValid(), qPrintable(m_app->errorText()));
        m_app->database().exec(QStringLiteral("alter table ARACLAR rename column PLAKA to PLAKA_KAYIP"));
        // Opens the trip window; its BitBtn5 then brings up the vehicle and driver picker modally,
        // where the step types into the search edit.
        ANA_SAYFA->YkBildirimi1Click();
        m_app->boxes().clear();

        ModalSteps steps;
        QString typed;
        steps.next([&](QWidget *modal) {
            // One keystroke runs the search over the renamed column; the typed "3" must stay in
            // the edit despite the failed query.
            QTest::keyClick(ARAC_SOFOR_SECIMI_PENCERE->Edit1UNVAN, Qt::Key_3);
            typed = ARAC_SOFOR_SECIMI_PENCERE->Edit1UNVAN->text();
            modal->close();
        });
        QTest::mouseClick(YUK_BILDIRIMI_PENCERE->findChild<QPushButton *>("BitBtn5"), Qt::LeftButton);
        QCOMPARE(steps.handled(), 1);
        QCOMPARE(steps.unexpected(), 0);
        QCOMPARE(typed, QStringLiteral("3"));
        QCOMPARE(m_app->boxes().texts(), QStringList{QStringLiteral("'PLAKA' alanı bulunamadı")});
        QVERIFY(YUK_BILDIRIMI_PENCERE->isVisible());
    }

    void quantityTypedAsTextShowsTheErrorAndKeepsTheLoad()
    {
        m_app = std::make_unique<SignedInApp>(SignedInApp::Role::Admin);
        QVERIFY2(m_app->isValid(), qPrintable(m_app->errorText()));
        ANA_SAYFA->YkBildirimi1Click();
        TYUK_BILDIRIMI_PENCERE *trip = YUK_BILDIRIMI_PENCERE;
        uKorva::WS::TYuk load;
        load.FirmaYukNo = QStringLiteral("1");
        load.YukBirimi = QStringLiteral("KG");
        load.YukMiktari = 1000;
        // A load of 1000 KG is put straight into the grid's model, so there is a valid quantity to
        // overwrite.
        trip->tblYukler->appendRow(load);
        trip->PageControl1->setCurrentWidget(trip->TabSheet4);
        m_app->boxes().clear();

        auto *grid = trip->findChild<QTableView *>("DBGrid2");
        const QModelIndex miktar =
            trip->tblYukler->index(0, YukListesi::columnIndex(QStringLiteral("YukMiktari")));
        grid->setCurrentIndex(miktar);
        grid->edit(miktar);
        // The cell editor is a child of the grid's viewport while editing is open; without it the
        // keys would go nowhere.
        auto *editor = grid->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        // Selecting all first makes "on iki" replace the 1000 rather than append to it.
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("on iki"));
        QTest::keyClick(editor, Qt::Key_Return); // the grid commits on its next turn of the loop

        QTRY_COMPARE(m_app->boxes().texts(),
                     QStringList{QStringLiteral("'on iki', 'Miktarı' alanı için geçerli bir sayı değil.")});
        // After the refused commit the row still holds 1000, so the bad entry did not overwrite
        // the quantity.
        QCOMPARE(trip->tblYukler->row(0).YukMiktari, std::optional<double>(1000));
        QVERIFY(trip->isVisible());
    }

private:
    std::unique_ptr<SignedInApp> m_app;
    // The application object's count of escaped errors as it stood when this test began.
    int m_escapedBefore = 0;
};

KORVA_TEST_MAIN(TestErrorGuard)
#include "tst_errorguard.moc"
