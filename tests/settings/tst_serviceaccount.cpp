// The service account window over the settings row of a real SQLite database, with an
// administrator signed in.

#include "ModalSteps.h"
#include "ShownText.h"
#include "SignedInApp.h"

#include "ANA_SAYFA1.h"
#include "BAKANLIK_BILGILERI_PENCERE1.h"
#include "Database.h"
#include "KorvaDb.h"
#include "TableDataSet.h"
#include "uKorva_WS.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QtTest/QtTest>

namespace {

// The edits in the order of the row's columns below.
const QStringList Columns{QStringLiteral("FIRMA_UNVANI"), QStringLiteral("FIRMA_VERGI_NO"),
                          QStringLiteral("LINK"), QStringLiteral("KULLANICI_ADI"), QStringLiteral("SIFRE")};

// The values the settings row starts with in the demo database, in Columns order. The title and
// tax number are literal; the address and account come from KorvaDb's demo constants.
const QStringList DemoRow{QStringLiteral("Örnek Lojistik Taşımacılık A.Ş."), QStringLiteral("1234567890"),
                          KorvaDb::DemoServiceLink, KorvaDb::DemoServiceUser, KorvaDb::DemoServicePassword};

} // namespace

// Each slot signs in an administrator, then drives the service account window's edits and buttons.
// Results are compared with the first AYARLAR row and with the service values the running program
// holds.
class TestServiceAccountWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void showingFillsTheEditsFromTheFirstRow_data();
    void showingFillsTheEditsFromTheFirstRow();
    void serviceButtonsFillTheAddressesAndTheTestAccount();
    void refusesSaveWithABlankField_data();
    void refusesSaveWithABlankField();
    void saveWritesTheRowAndCloses_data();
    void saveWritesTheRowAndCloses();
    void closingDropsUnsavedChanges();
    void savedAccountDoesNotReachTheRunningProgram();
    void refusedPostKeepsTheWindowOpenWithTheEdits();
    void missingColumnReachesTheGeneralErrorHandler();
    void menuOpensItModallyAndEscapeClosesIt();

private:
    // Same order as Columns, so index i in editTexts, type and storedRow always refers to one
    // column.
    QList<QLineEdit *> edits() const
    {
        return {window->EditFIRMA_UNVANI, window->EditVERGI_NO, window->EditBAKANLIK_LINK,
                window->EditKULLANICI_ADI, window->EditSIFRE};
    }
    QStringList editTexts() const
    {
        QStringList texts;
        for (QLineEdit *edit : edits())
            texts << edit->text();
        return texts;
    }
    // Only as many edits as texts given are set; any further edits keep their text.
    void type(const QStringList &texts)
    {
        for (int i = 0; i < texts.size(); ++i)
            edits().at(i)->setText(texts.at(i));
    }
    // Each column is read by its own query, and the ordering makes the lowest ID row the one read.
    QStringList storedRow()
    {
        QStringList values;
        for (const QString &column : Columns)
            values << app->database()
                          .scalar(QStringLiteral("select %1 from AYARLAR order by ID").arg(column))
                          .toString();
        return values;
    }
    void save() { QTest::mouseClick(window->ButtonOK, Qt::LeftButton); }

    // Owns the application for one slot; reset in cleanup.
    std::unique_ptr<SignedInApp> app;
    // Borrows the global window instance and is cleared before app is reset.
    TBAKANLIK_BILGILERI_PENCERE *window = nullptr;
};

void TestServiceAccountWindow::init()
{
    app = std::make_unique<SignedInApp>(SignedInApp::Role::Admin);
    QVERIFY2(app->isValid(), qPrintable(app->errorText()));
    window = BAKANLIK_BILGILERI_PENCERE;
    QVERIFY(window);
}

void TestServiceAccountWindow::cleanup()
{
    window = nullptr;
    app.reset();
}

// Four setups run before the window is shown: none, deleting every row, adding a second row, or
// nulling two columns. In every case the window must show only the lowest ID row and read nulls as
// empty text.
void TestServiceAccountWindow::showingFillsTheEditsFromTheFirstRow_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("the demo row") << QString() << DemoRow;
    QTest::newRow("empty table: all empty")
        << QStringLiteral("delete from AYARLAR") << QStringList{{}, {}, {}, {}, {}};
    QTest::newRow("only the first of two rows")
        << QStringLiteral("insert into AYARLAR (FIRMA_UNVANI, FIRMA_VERGI_NO, LINK, KULLANICI_ADI, SIFRE) "
                          "values ('İkinci', '2', 'https://ikinci', 'u2', 's2')")
        << DemoRow;
    QTest::newRow("null columns read as empty")
        << QStringLiteral("update AYARLAR set LINK = null, SIFRE = null")
        << QStringList{DemoRow.at(0), DemoRow.at(1), {}, DemoRow.at(3), {}};
}

void TestServiceAccountWindow::showingFillsTheEditsFromTheFirstRow()
{
    QFETCH(QString, setup);
    QFETCH(QStringList, shown);
    // An empty setup means the demo row as created.
    if (!setup.isEmpty())
        app->database().exec(setup);

    window->show();

    QCOMPARE(window->windowTitle(), QStringLiteral("KORVA Bilgileri"));
    QCOMPARE(editTexts(), shown);
    // The password edit masks its text.
    QCOMPARE(window->EditSIFRE->echoMode(), QLineEdit::Password);
    QVERIFY(app->boxes().boxes.isEmpty());
}

// Button1 puts the test service address and the test account into the edits. Button2 swaps only
// the path for the live one on the same host. Neither touches the firm edits or the stored row.
void TestServiceAccountWindow::serviceButtonsFillTheAddressesAndTheTestAccount()
{
    const QStringList before = storedRow();
    window->show();
    window->EditKULLANICI_ADI->setText(QStringLiteral("gercek-kullanici"));

    QTest::mouseClick(window->Button1, Qt::LeftButton);
    QCOMPARE(shownText(window->Button1->text()), QStringLiteral("Test Servisi"));
    // The host is not fixed by the test. It is read from the test address and reused to build the
    // expected live one.
    const QUrl test(window->EditBAKANLIK_LINK->text());
    QCOMPARE(test.scheme(), QStringLiteral("https"));
    QVERIFY(!test.host().isEmpty());
    QCOMPARE(test.path(), QStringLiteral("/services/g2g/kdgm/test/korvaesya"));
    QCOMPARE(test.query(), QStringLiteral("wsdl"));
    QCOMPARE(window->EditBAKANLIK_LINK->text(), QStringLiteral("https://") + test.host() +
                                                    QStringLiteral("/services/g2g/kdgm/test/korvaesya?wsdl"));
    QCOMPARE(window->EditKULLANICI_ADI->text(), QStringLiteral("999999"));
    QCOMPARE(window->EditSIFRE->text(), QStringLiteral("482617demodemo"));

    // The live address on the same host; the test account stays in the edits.
    QTest::mouseClick(window->Button2, Qt::LeftButton);
    QCOMPARE(shownText(window->Button2->text()), QStringLiteral("Gerçek Servis"));
    QCOMPARE(window->EditBAKANLIK_LINK->text(),
             QStringLiteral("https://") + test.host() + QStringLiteral("/services/g2g/kdgm/korvaesya?wsdl"));
    QCOMPARE(window->EditKULLANICI_ADI->text(), QStringLiteral("999999"));
    QCOMPARE(window->EditSIFRE->text(), QStringLiteral("482617demodemo"));
    QCOMPARE(window->EditFIRMA_UNVANI->text(), DemoRow.at(0));

    QCOMPARE(storedRow(), before);
    QVERIFY(window->isVisible());
}

// The rows fix the check order: link, user, password, firm title, then tax number. Only the first
// blank field's message appears.
void TestServiceAccountWindow::refusesSaveWithABlankField_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("message");
    const QString title = QStringLiteral("Kuzey Nakliyat");
    const QString tax = QStringLiteral("9876543210");
    const QString link = QStringLiteral("https://servis.example/korvaesya?wsdl");
    const QString user = QStringLiteral("kullanici");
    const QString password = QStringLiteral("sifre");
    // In the order of the edits: title, tax number, link, user, password.
    QTest::newRow("all blank: link first")
        << QStringList{{}, {}, {}, {}, {}} << QStringLiteral("Lütfen KORVA link giriniz.");
    QTest::newRow("only link blank") << QStringList{title, tax, {}, user, password}
                                     << QStringLiteral("Lütfen KORVA link giriniz.");
    QTest::newRow("user before password")
        << QStringList{{}, {}, link, {}, {}} << QStringLiteral("Lütfen kullanıcı giriniz.");
    QTest::newRow("password before firm")
        << QStringList{{}, {}, link, user, {}} << QStringLiteral("Lütfen şifre giriniz.");
    QTest::newRow("title before tax number")
        << QStringList{{}, {}, link, user, password} << QStringLiteral("Lütfen firma ünvanı giriniz.");
    QTest::newRow("only tax number blank")
        << QStringList{title, {}, link, user, password} << QStringLiteral("Lütfen firma vergi no giriniz.");
}

void TestServiceAccountWindow::refusesSaveWithABlankField()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, message);
    const QStringList before = storedRow();
    window->show();
    type(typed);

    save();

    QCOMPARE(app->boxes().texts(), QStringList{message});
    QCOMPARE(storedRow(), before);
    QVERIFY(window->isVisible());
    // After a refusal the edits still hold exactly what was typed.
    QCOMPARE(editTexts(), typed);
}

void TestServiceAccountWindow::saveWritesTheRowAndCloses_data()
{
    QTest::addColumn<bool>("emptyTable");
    QTest::newRow("changes the first row") << false;
    QTest::newRow("empty table: creates the row") << true;
}

// With the row present the save updates it; with an empty table it creates the row. Either way the
// window closes and its query is closed, and showing again reads back the typed values.
void TestServiceAccountWindow::saveWritesTheRowAndCloses()
{
    QFETCH(bool, emptyTable);
    if (emptyTable)
        app->database().exec(QStringLiteral("delete from AYARLAR"));
    // Only emptiness is tested: an address, user and tax number of any form are stored.
    const QStringList typed{QStringLiteral("Kuzey Nakliyat Ltd. Şti."), QStringLiteral("VN-12 a"),
                            QStringLiteral("adres değil"), QStringLiteral("kullanıcı'adı"),
                            QStringLiteral("ş;f=re")};
    window->show();
    type(typed);

    save();

    QVERIFY2(app->boxes().boxes.isEmpty(), qPrintable(app->boxes().texts().join(" | ")));
    QVERIFY(!window->isVisible());
    // A successful save leaves the query closed, so the next show opens it again and reads the row
    // afresh.
    QVERIFY(!window->UniQueryAYARLAR->isOpen());
    QCOMPARE(app->database().count(QStringLiteral("AYARLAR")), 1);
    QCOMPARE(storedRow(), typed);

    window->show();
    QCOMPARE(editTexts(), typed);
}

// Typing and Button1 change only the edits. Closing without saving closes the query, and the next
// show reads the unchanged demo row.
void TestServiceAccountWindow::closingDropsUnsavedChanges()
{
    window->show();
    type({QStringLiteral("Başka"), QStringLiteral("1"), QStringLiteral("https://baska"), QStringLiteral("u"),
          QStringLiteral("p")});
    QTest::mouseClick(window->Button1, Qt::LeftButton);
    window->close();
    QVERIFY(!window->UniQueryAYARLAR->isOpen());

    QCOMPARE(storedRow(), DemoRow);
    window->show();
    QCOMPARE(editTexts(), DemoRow);
}

void TestServiceAccountWindow::savedAccountDoesNotReachTheRunningProgram()
{
    // The running program starts on the demo service values.
    QCOMPARE(uKorva::WS::URL, KorvaDb::DemoServiceLink);
    const QString firmPanel = ANA_SAYFA->panelText(0);
    window->show();
    QTest::mouseClick(window->Button2, Qt::LeftButton);
    window->EditKULLANICI_ADI->setText(QStringLiteral("yeni-kullanici"));
    window->EditSIFRE->setText(QStringLiteral("yeni-sifre"));
    window->EditFIRMA_UNVANI->setText(QStringLiteral("Yeni Ünvan"));

    save();

    QVERIFY(!window->isVisible());
    // The row now holds the live address that Button2 put into the edit.
    QCOMPARE(storedRow().at(2), TBAKANLIK_BILGILERI_PENCERE::liveServiceAddress());
    // The saved account changes only the row. The program's service URL, user and password and the
    // main page's firm panel keep their demo values.
    QCOMPARE(uKorva::WS::URL, KorvaDb::DemoServiceLink);
    QCOMPARE(uKorva::WS::Username, KorvaDb::DemoServiceUser);
    QCOMPARE(uKorva::WS::Password, KorvaDb::DemoServicePassword);
    QCOMPARE(ANA_SAYFA->panelText(0), firmPanel);
}

void TestServiceAccountWindow::refusedPostKeepsTheWindowOpenWithTheEdits()
{
    app->database().exec(QStringLiteral("create trigger AYARLAR_LINK before update on AYARLAR "
                                        "when NEW.LINK not like 'https://%' "
                                        "begin select raise(abort, 'LINK https ile başlamalı'); end"));
    window->show();
    window->EditBAKANLIK_LINK->setText(QStringLiteral("http://eski.example/korvaesya?wsdl"));

    save();

    // One box carries the database's abort message.
    QCOMPARE(app->boxes().boxes.size(), 1);
    QVERIFY2(app->boxes().lastText().contains(QStringLiteral("LINK https ile başlamalı")),
             qPrintable(app->boxes().lastText()));
    QVERIFY(window->isVisible());
    QCOMPARE(window->EditBAKANLIK_LINK->text(), QStringLiteral("http://eski.example/korvaesya?wsdl"));
    QCOMPARE(storedRow(), DemoRow);

    // Corrected, the same window saves.
    app->boxes().clear();
    QTest::mouseClick(window->Button1, Qt::LeftButton);
    save();
    QVERIFY2(app->boxes().boxes.isEmpty(), qPrintable(app->boxes().texts().join(" | ")));
    QVERIFY(!window->isVisible());
    // Still one row, so the retry updated it rather than inserting.
    QCOMPARE(storedRow().at(2), TBAKANLIK_BILGILERI_PENCERE::testServiceAddress());
    QCOMPARE(app->database().count(QStringLiteral("AYARLAR")), 1);
}

// With LINK dropped, showing the window reports an error naming the column, yet the title is
// already filled. A later save fails the same way, and the row keeps its demo user and title.
void TestServiceAccountWindow::missingColumnReachesTheGeneralErrorHandler()
{
    app->database().exec(QStringLiteral("alter table AYARLAR drop column LINK"));

    window->show();

    QCOMPARE(app->boxes().boxes.size(), 1);
    QVERIFY2(app->boxes().lastText().contains(QStringLiteral("LINK")), qPrintable(app->boxes().lastText()));
    QVERIFY(window->isVisible());
    QCOMPARE(window->EditFIRMA_UNVANI->text(), DemoRow.at(0));

    // Saving cannot write the missing column either; the row keeps what it had.
    app->boxes().clear();
    // Button1 fills the address, user and password, so the save gets past its blank-field checks.
    QTest::mouseClick(window->Button1, Qt::LeftButton);
    window->EditVERGI_NO->setText(DemoRow.at(1)); // the show stopped before the tax number
    save();
    QCOMPARE(app->boxes().boxes.size(), 1);
    QVERIFY2(app->boxes().lastText().contains(QStringLiteral("LINK")), qPrintable(app->boxes().lastText()));
    QVERIFY(window->isVisible());
    // The failed save left KULLANICI_ADI at the demo user.
    QCOMPARE(app->database().scalar(QStringLiteral("select KULLANICI_ADI from AYARLAR")).toString(),
             KorvaDb::DemoServiceUser);
    // The title is checked after closing, so closing does not write the pending edits either.
    window->close();
    QCOMPARE(app->database().scalar(QStringLiteral("select FIRMA_UNVANI from AYARLAR")).toString(),
             DemoRow.at(0));
}

// The main page's action opens the window as a modal. The step records the edits while the window
// is open and closes it with Escape; any other modal is closed so the counts expose it.
void TestServiceAccountWindow::menuOpensItModallyAndEscapeClosesIt()
{
    ModalSteps steps;
    QStringList seen;
    steps.next([&](QWidget *modal) {
        seen = editTexts();
        if (modal == window)
            QTest::keyClick(modal, Qt::Key_Escape);
        else
            modal->close();
    });
    ANA_SAYFA->KantarBilgileri1->trigger();

    QCOMPARE(steps.handled(), 1);
    QCOMPARE(steps.unexpected(), 0);
    QCOMPARE(seen, DemoRow);
    QVERIFY(!window->isVisible());
    // Escape also closes the query, as a plain close does.
    QVERIFY(!window->UniQueryAYARLAR->isOpen());
}

// The moc output is included after this line because the Q_OBJECT class is declared in this source
// file.
KORVA_TEST_MAIN(TestServiceAccountWindow)
#include "tst_serviceaccount.moc"
