// The connection dialog over the real settings store (redirected to a temporary folder), a
// real SQLite database made by korva-db's code, and FreeTDS's ODBC driver against a closed
// local port for a server that does not answer.

#include "ModalSteps.h"
#include "SignedInApp.h"

#include "ANA_SAYFA1.h"
#include "Database.h"
#include "HAKKINDA_PENCERE1.h"
#include "KULLANICI_GIRISI_PENCERE1.h"
#include "SQL_SUNUCU_AYARLARI1.h"
#include "SettingsStore.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QtTest/QtTest>

namespace {

// The value names as the program has always written them, typed here letter by letter.
const QString KindName = QStringLiteral("Veritanabanı Türü");
const QString ServerName = QStringLiteral("Sunucu Adı");
const QString UserName = QStringLiteral("Kullanıcı Adı");
const QString PasswordName = QStringLiteral("Şifre");
const QString DataName = QStringLiteral("Data");

// Prefix of the box shown when a connection cannot be opened. Tests check that a shown text starts
// with it and is longer than it, so the trailing CR LF is part of the match and the database
// layer's own text must follow.
const QString ConnectionFailure = QStringLiteral("Veritabanı bağlantısı sağlanamadı. \r\n");

// Reads every key under the same organization and application names as strings, so a whole store
// can be compared before and after a save. An empty store gives an empty map.
QMap<QString, QString> storedValues()
{
    const QSettings store(QStringLiteral("Vantrel"), QStringLiteral("KORVA"));
    QMap<QString, QString> values;
    for (const QString &name : store.allKeys())
        values.insert(name, store.value(name).toString());
    return values;
}

// Removes every key and syncs at once, so the next read, sign-in or save starts from an empty
// store rather than from the connection values the signed-in app began with.
void clearStore()
{
    QSettings store(QStringLiteral("Vantrel"), QStringLiteral("KORVA"));
    store.clear();
    store.sync();
}

} // namespace

// Drives the connection dialog through its widgets and checks three results: the settings store,
// the AYARLAR table and the message boxes the app records. Each slot gets a fresh signed-in app
// from init, and cleanup drops it, so nothing carries between slots.
class TestConnectionDialog : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void firstShowSelectsTheFileKindWithTheDefaultFile();
    void switchingKindsClearsWhatTheOtherKindUses();
    void everyShowLaysOutTheSelectedKindAgain();
    void fileButtonPutsThePickedPathIntoTheDataEdit_data();
    void fileButtonPutsThePickedPathIntoTheDataEdit();
    void refusesSaveWithoutFirmTitleOrTaxNumber_data();
    void refusesSaveWithoutFirmTitleOrTaxNumber();
    void fileKindSaveStoresKindAndDataOnly();
    void serverKindStoresItsFiveValuesInOrder();
    void theSslChoiceIsPostgresAlone();
    void unreachableServerIsReportedButStoredAndTheDialogStaysOpen();
    void missingSettingsTableIsReportedButTheValuesAreStored();
    void storeThatCannotBeWrittenIsReportedAndTheDialogStaysOpen();
    void saveIntoAnEmptySettingsTableCreatesItsRow();
    void firstRunSignsInAfterTheSettingsAreSaved();
    void helpButtonShowsTheAboutWindowModally();
    void escapeClosesTheDialog();

private:
    // Fills the two firm edits the dialog requires before it saves. The defaults are the values
    // later compared with the AYARLAR row and with the main page's firm panel.
    void fillFirm(const QString &title = QStringLiteral("Kuzey Nakliyat Ltd. Şti."),
                  const QString &taxNumber = QStringLiteral("9876543210"));
    // Clicks the save button. The dialog then checks the firm edits, writes the store, opens the
    // connection, writes the row and closes only if all of these succeed.
    void save() { QTest::mouseClick(dialog->SPED_BTN_1, Qt::LeftButton); }
    // Firm title, tax number and service address of the first settings row.
    QStringList firstSettingsRow()
    {
        QStringList values;
        // Ordering by ID means the first value scalar gives back comes from the lowest ID row.
        // Each column is read by its own query.
        for (const char *column : {"FIRMA_UNVANI", "FIRMA_VERGI_NO", "LINK"})
            values << app->database()
                          .scalar(
                              QStringLiteral("select %1 from AYARLAR order by ID").arg(QLatin1String(column)))
                          .toString();
        return values;
    }

    // Owns the whole application for one slot. Resetting it in cleanup tears down every window,
    // the dialog included.
    std::unique_ptr<SignedInApp> app;
    // Borrows the application's global dialog instance. It is not owned here and becomes invalid
    // once app is reset.
    TSQL_SUNUCU_AYARLARI *dialog = nullptr;
};

void TestConnectionDialog::init()
{
    // No user role is signed in; the dialog must still exist. isValid fails the slot early and
    // prints the setup's error text.
    app = std::make_unique<SignedInApp>(SignedInApp::Role::None);
    QVERIFY2(app->isValid(), qPrintable(app->errorText()));
    dialog = SQL_SUNUCU_AYARLARI;
    QVERIFY(dialog);
}

void TestConnectionDialog::cleanup()
{
    // The borrowed pointer is cleared before the app that owns the dialog is destroyed.
    dialog = nullptr;
    app.reset();
}

void TestConnectionDialog::fillFirm(const QString &title, const QString &taxNumber)
{
    dialog->EditFIRMA_UNVAN->setText(title);
    dialog->EditVERGI_NO->setText(taxNumber);
}

// A first show selects index 0, the file kind. The data edit gets the default file, the server
// panel is hidden, and the browse button is shown.
void TestConnectionDialog::firstShowSelectsTheFileKindWithTheDefaultFile()
{
    dialog->show();

    QCOMPARE(dialog->windowTitle(), QStringLiteral("SQL Sunucu"));
    QCOMPARE(dialog->ComboBoxVERITABANI_TURU->count(), 3);
    QCOMPARE(dialog->ComboBoxVERITABANI_TURU->itemText(0), QStringLiteral("Access Veritabanı"));
    QCOMPARE(dialog->ComboBoxVERITABANI_TURU->itemText(1), QStringLiteral("SQL Veritabanı"));
    QCOMPARE(dialog->ComboBoxVERITABANI_TURU->itemText(2), QStringLiteral("PostgreSQL Veritabanı"));
    QVERIFY(!dialog->ComboBoxVERITABANI_TURU->isEditable());
    QCOMPARE(dialog->ComboBoxVERITABANI_TURU->currentIndex(), 0);
    // Native separators are applied to the directory and its trailing slash only. The appended
    // file name has no separator of its own.
    QCOMPARE(dialog->edtDATA->text(),
             QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QLatin1Char('/')) +
                 QStringLiteral("System64.ocx"));
    QVERIFY(!dialog->PanelSUNUCU->isVisible());
    QVERIFY(dialog->Button1->isVisible());
    QCOMPARE(dialog->Button1->text(), QStringLiteral("..."));
    // The password edit here shows its text plainly, unlike the service account window's masked
    // one.
    QCOMPARE(dialog->edtSIFRE1->echoMode(), QLineEdit::Normal);
}

// Switching to the server kind empties the data edit. Switching back restores the default path and
// empties the server, user and password edits, while the firm edits keep their text.
void TestConnectionDialog::switchingKindsClearsWhatTheOtherKindUses()
{
    dialog->show();
    fillFirm();
    dialog->ComboBoxVERITABANI_TURU->setCurrentIndex(1);

    QVERIFY(dialog->edtDATA->text().isEmpty());
    QVERIFY(!dialog->Button1->isVisible());
    QVERIFY(dialog->PanelSUNUCU->isVisible());

    // The C++ escape gives a single backslash, so this is a server name with an instance part.
    dialog->edtSUNUCU->setText(QStringLiteral("sunucu\\KORVA"));
    dialog->edtKULLANICI->setText(QStringLiteral("sa"));
    dialog->edtSIFRE1->setText(QStringLiteral("gizli"));
    dialog->edtDATA->setText(QStringLiteral("KORVA"));
    dialog->ComboBoxVERITABANI_TURU->setCurrentIndex(0);

    QCOMPARE(dialog->edtDATA->text(), TSQL_SUNUCU_AYARLARI::defaultDataPath());
    QVERIFY(dialog->edtSUNUCU->text().isEmpty());
    QVERIFY(dialog->edtKULLANICI->text().isEmpty());
    QVERIFY(dialog->edtSIFRE1->text().isEmpty());
    QVERIFY(!dialog->PanelSUNUCU->isVisible());
    QVERIFY(dialog->Button1->isVisible());
    // The firm edits belong to neither kind.
    QCOMPARE(dialog->EditFIRMA_UNVAN->text(), QStringLiteral("Kuzey Nakliyat Ltd. Şti."));
    QCOMPARE(dialog->EditVERGI_NO->text(), QStringLiteral("9876543210"));
}

// Closing and showing again re-runs the layout for the kind that is currently selected. For the
// file kind the data edit returns to the default path. For the server kind the kind and the server
// edit survive but the data edit is emptied.
void TestConnectionDialog::everyShowLaysOutTheSelectedKindAgain()
{
    dialog->show();
    dialog->edtDATA->setText(QStringLiteral("/baska/yer/veri.db"));
    dialog->close();
    dialog->show();
    QCOMPARE(dialog->edtDATA->text(), TSQL_SUNUCU_AYARLARI::defaultDataPath());

    dialog->ComboBoxVERITABANI_TURU->setCurrentIndex(1);
    dialog->edtSUNUCU->setText(QStringLiteral("127.0.0.1,1433"));
    dialog->edtDATA->setText(QStringLiteral("KORVA"));
    dialog->close();
    dialog->show();
    QCOMPARE(dialog->ComboBoxVERITABANI_TURU->currentIndex(), 1);
    QVERIFY(dialog->edtDATA->text().isEmpty());
    QCOMPARE(dialog->edtSUNUCU->text(), QStringLiteral("127.0.0.1,1433"));
    QVERIFY(dialog->PanelSUNUCU->isVisible());
}

// Two rows: one closes the file dialog without a choice, the other types a path and accepts it.
void TestConnectionDialog::fileButtonPutsThePickedPathIntoTheDataEdit_data()
{
    QTest::addColumn<bool>("pick");
    QTest::newRow("cancelled dialog changes nothing") << false;
    QTest::newRow("picked file fills its full path") << true;
}

void TestConnectionDialog::fileButtonPutsThePickedPathIntoTheDataEdit()
{
    QFETCH(bool, pick);
    dialog->show();
    dialog->edtDATA->setText(QStringLiteral("önceki/yol.ocx"));
    // An existing file, the test database itself, is picked so that the file dialog's own check of
    // the choice can pass.
    const QString picked = app->database().path();

    // The step runs when the browse click opens a modal. handled and unexpected are checked
    // afterwards, so a missing or extra modal fails the test.
    ModalSteps steps;
    QString seen;
    steps.next([&](QWidget *modal) {
        auto *files = qobject_cast<QFileDialog *>(modal);
        seen = modal->objectName();
        // A modal that is not a file dialog, and the cancel row, are closed so the click returns.
        // The object name is already recorded for the check below.
        if (!files || !pick) {
            modal->close();
            return;
        }
        // The user types the path into the dialog's file name field and accepts it.
        auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!name) {
            modal->close();
            return;
        }
        name->setText(picked);
        static_cast<QDialog *>(files)->accept(); // QFileDialog::accept checks the choice
    });
    QTest::mouseClick(dialog->Button1, Qt::LeftButton);

    QCOMPARE(steps.handled(), 1);
    QCOMPARE(steps.unexpected(), 0);
    // Checking this object name ties the modal to the dialog's own file dialog, not to some other
    // window.
    QCOMPARE(seen, QStringLiteral("OpenDialog1"));
    // A picked path appears in native separators. On cancel the earlier text is left untouched.
    QCOMPARE(dialog->edtDATA->text(),
             pick ? QDir::toNativeSeparators(picked) : QStringLiteral("önceki/yol.ocx"));
}

// The third row shows the title is checked before the tax number, so only the title's message
// appears.
void TestConnectionDialog::refusesSaveWithoutFirmTitleOrTaxNumber_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("taxNumber");
    QTest::addColumn<QString>("message");
    QTest::newRow("no title") << QString() << QStringLiteral("9876543210")
                              << QStringLiteral("Lütfen firma ünvanı giriniz.");
    QTest::newRow("no tax number") << QStringLiteral("Kuzey Nakliyat") << QString()
                                   << QStringLiteral("Lütfen vergi no giriniz.");
    QTest::newRow("neither: title first")
        << QString() << QString() << QStringLiteral("Lütfen firma ünvanı giriniz.");
}

void TestConnectionDialog::refusesSaveWithoutFirmTitleOrTaxNumber()
{
    QFETCH(QString, title);
    QFETCH(QString, taxNumber);
    QFETCH(QString, message);
    // Both snapshots are taken before the dialog is shown, so the checks prove a refused save
    // writes neither the store nor the row.
    const QMap<QString, QString> storeBefore = storedValues();
    const QStringList rowBefore = firstSettingsRow();
    dialog->show();
    // A valid data path makes the firm fields the only reason for the refusal.
    dialog->edtDATA->setText(app->database().path());
    fillFirm(title, taxNumber);

    save();

    // Exactly one box, the one for the first missing field, appears, and the dialog stays visible.
    QCOMPARE(app->boxes().texts(), QStringList{message});
    QCOMPARE(storedValues(), storeBefore);
    QCOMPARE(firstSettingsRow(), rowBefore);
    QVERIFY(dialog->isVisible());
}

void TestConnectionDialog::fileKindSaveStoresKindAndDataOnly()
{
    // The store is cleared and then seeded with server values. This lets the test show that a
    // file-kind save writes only the kind and data keys and leaves the other three as they were.
    clearStore();
    SettingsStore::write(ServerName, QStringLiteral("eski-sunucu,1433"));
    SettingsStore::write(UserName, QStringLiteral("eski-kullanici"));
    SettingsStore::write(PasswordName, QStringLiteral("eski-şifre"));
    SettingsStore::write(DataName, QStringLiteral("ESKI_VERI"));
    // LINK has no edit in this dialog. Its current value is read first so the row check can prove
    // the save keeps it.
    const QString link = firstSettingsRow().at(2);
    dialog->show();
    dialog->edtDATA->setText(app->database().path());
    fillFirm();

    save();

    // No box at all is expected. If any appears, the texts are joined into the failure message.
    QVERIFY2(app->boxes().boxes.isEmpty(), qPrintable(app->boxes().texts().join(" | ")));
    QVERIFY(!dialog->isVisible());
    const QMap<QString, QString> expected{{KindName, QStringLiteral("Access Veritabanı")},
                                          {DataName, app->database().path()},
                                          {ServerName, QStringLiteral("eski-sunucu,1433")},
                                          {UserName, QStringLiteral("eski-kullanici")},
                                          {PasswordName, QStringLiteral("eski-şifre")}};
    QCOMPARE(storedValues(), expected);
    QCOMPARE(firstSettingsRow(),
             (QStringList{QStringLiteral("Kuzey Nakliyat Ltd. Şti."), QStringLiteral("9876543210"), link}));
    // Still one row, so the save updated the existing settings row rather than adding one.
    QCOMPARE(app->database().count(QStringLiteral("AYARLAR")), 1);
    // The connection stays open on the chosen file, and the login window's row shows the save.
    QVERIFY(KULLANICI_GIRISI_PENCERE->DB.isOpen());
    QCOMPARE(KULLANICI_GIRISI_PENCERE->UniQueryAYARLAR.FieldByName(QStringLiteral("FIRMA_UNVANI")),
             QStringLiteral("Kuzey Nakliyat Ltd. Şti."));
}

void TestConnectionDialog::theSslChoiceIsPostgresAlone()
{
    dialog->show();
    QVERIFY(!dialog->ComboBoxSSL->isVisible());
    dialog->ComboBoxVERITABANI_TURU->setCurrentIndex(2);
    QVERIFY(dialog->PanelSUNUCU->isVisible());
    QVERIFY(dialog->LabelSSL->isVisible() && dialog->ComboBoxSSL->isVisible());
    QCOMPARE(dialog->ComboBoxSSL->count(), 2);
    QCOMPARE(dialog->ComboBoxSSL->currentText(), QStringLiteral("prefer"));
    QCOMPARE(dialog->ComboBoxSSL->itemText(1), QStringLiteral("require"));
    dialog->ComboBoxSSL->setCurrentIndex(1);
    // Leaving the PostgreSQL kind hides the SSL label and combo. It keeps the server panel, which
    // both server kinds share.
    dialog->ComboBoxVERITABANI_TURU->setCurrentIndex(1);
    QVERIFY(dialog->PanelSUNUCU->isVisible());
    QVERIFY(!dialog->LabelSSL->isVisible() && !dialog->ComboBoxSSL->isVisible());
    dialog->ComboBoxVERITABANI_TURU->setCurrentIndex(2);
    QCOMPARE(dialog->ComboBoxSSL->currentText(), QStringLiteral("prefer")); // laid out afresh

    // Stored beside the login, before the kind; read back, and "prefer" where never written.
    ConnectionSettings server{PostgresKind, QStringLiteral("db.ofis:5432"), QStringLiteral("ofis"),
                              QStringLiteral("pw"), QStringLiteral("korva")};
    server.ssl = QStringLiteral("require");
    const QList<std::pair<QString, QString>> expected{{ServerName, QStringLiteral("db.ofis:5432")},
                                                      {UserName, QStringLiteral("ofis")},
                                                      {PasswordName, QStringLiteral("pw")},
                                                      {DataName, QStringLiteral("korva")},
                                                      {QStringLiteral("SSL"), QStringLiteral("require")},
                                                      {KindName, QStringLiteral("PostgreSQL Veritabanı")}};
    QCOMPARE(SettingsStore::valuesToStore(server), expected);
    QCOMPARE(SettingsStore::connectionSettings().ssl, QStringLiteral("prefer"));
    // The write reports success as a bool. Reading back afterwards gives the value written instead
    // of the fallback.
    QVERIFY(SettingsStore::writeConnectionSettings(server));
    QCOMPARE(SettingsStore::connectionSettings().ssl, QStringLiteral("require"));
}

// The server kind stores all five values with the kind written last.
void TestConnectionDialog::serverKindStoresItsFiveValuesInOrder()
{
    const ConnectionSettings server{SqlServerKind, QStringLiteral("srv"), QStringLiteral("sa"),
                                    QStringLiteral("pw"), QStringLiteral("KORVA")};
    const QList<std::pair<QString, QString>> expected{{ServerName, QStringLiteral("srv")},
                                                      {UserName, QStringLiteral("sa")},
                                                      {PasswordName, QStringLiteral("pw")},
                                                      {DataName, QStringLiteral("KORVA")},
                                                      {KindName, QStringLiteral("SQL Veritabanı")}};
    QCOMPARE(SettingsStore::valuesToStore(server), expected);

    // The file kind stores only the kind and then the data. Server, user and password are dropped
    // even though they are set.
    const ConnectionSettings file{AccessKind, QStringLiteral("srv"), QStringLiteral("sa"),
                                  QStringLiteral("pw"), QStringLiteral("/veri/korva.db")};
    const QList<std::pair<QString, QString>> fileValues{{KindName, QStringLiteral("Access Veritabanı")},
                                                        {DataName, QStringLiteral("/veri/korva.db")}};
    QCOMPARE(SettingsStore::valuesToStore(file), fileValues);
}

// The save goes through three steps. The refused connection is reported with the prefix plus the
// driver's text. Writing the settings row then fails with a second box naming AYARLAR. All five
// values are already in the store by then, and the dialog stays open.
void TestConnectionDialog::unreachableServerIsReportedButStoredAndTheDialogStaysOpen()
{
    const QStringList rowBefore = firstSettingsRow();
    dialog->show();
    dialog->ComboBoxVERITABANI_TURU->setCurrentIndex(1);
    // Port 1 on the local machine is closed: the driver is refused at once.
    dialog->edtSUNUCU->setText(QStringLiteral("127.0.0.1,1"));
    dialog->edtKULLANICI->setText(QStringLiteral("sa"));
    // A password with a semicolon and non-ASCII letters must be stored exactly as typed, as the
    // map comparison below checks.
    dialog->edtSIFRE1->setText(QStringLiteral("yanlış;şifre"));
    dialog->edtDATA->setText(QStringLiteral("KORVA"));
    fillFirm();

    save();

    const QStringList shown = app->boxes().texts();
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown.at(0).startsWith(ConnectionFailure), qPrintable(shown.at(0)));
    // The first box must carry more than the prefix: the database layer's own error follows it.
    QVERIFY2(shown.at(0).size() > ConnectionFailure.size(), "the database layer's text is missing");
    // The settings row cannot be written: the general error handler names the table.
    QVERIFY2(shown.at(1).contains(QStringLiteral("AYARLAR")), qPrintable(shown.at(1)));
    QVERIFY(dialog->isVisible());
    const QMap<QString, QString> expected{{KindName, QStringLiteral("SQL Veritabanı")},
                                          {DataName, QStringLiteral("KORVA")},
                                          {ServerName, QStringLiteral("127.0.0.1,1")},
                                          {UserName, QStringLiteral("sa")},
                                          {PasswordName, QStringLiteral("yanlış;şifre")}};
    QCOMPARE(storedValues(), expected);

    // The next sign-in attempt uses the stored (wrong) server.
    app->boxes().clear();
    dialog->close();
    QVERIFY(!app->signIn(SignedInApp::passwordOf(SignedInApp::Role::Admin)));
    // Exactly one box, the failed connection, appears. This time there is no settings-row error.
    QCOMPARE(app->boxes().boxes.size(), 1);
    QVERIFY2(app->boxes().lastText().startsWith(ConnectionFailure), qPrintable(app->boxes().lastText()));
    QVERIFY(KULLANICI_GIRISI_PENCERE->isVisible());

    // The SQLite row is untouched, because nothing reached the file database while the server kind
    // was chosen.
    QCOMPARE(firstSettingsRow(), rowBefore);
}

// With AYARLAR dropped the file itself opens, yet the save reports a connection failure that names
// the table, then a second error naming it. The kind and data keys still reach the store and the
// dialog stays open.
void TestConnectionDialog::missingSettingsTableIsReportedButTheValuesAreStored()
{
    clearStore();
    app->database().exec(QStringLiteral("drop table AYARLAR"));
    dialog->show();
    dialog->edtDATA->setText(app->database().path());
    fillFirm();

    save();

    const QStringList shown = app->boxes().texts();
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown.at(0).startsWith(ConnectionFailure) && shown.at(0).contains(QStringLiteral("AYARLAR")),
             qPrintable(shown.at(0)));
    QVERIFY2(shown.at(1).contains(QStringLiteral("AYARLAR")), qPrintable(shown.at(1)));
    QVERIFY(dialog->isVisible());
    const QMap<QString, QString> expected{{KindName, QStringLiteral("Access Veritabanı")},
                                          {DataName, app->database().path()}};
    // Only two keys appear: the store was cleared first and the file kind writes no server values.
    QCOMPARE(storedValues(), expected);
}

// A folder takes the place of the store's file, so writing the store fails. One box with the
// save-failure prefix appears, and the dialog stays open with its edits. The AYARLAR row is
// unchanged, so a failed store write stops the save before the row is written.
void TestConnectionDialog::storeThatCannotBeWrittenIsReportedAndTheDialogStaysOpen()
{
    clearStore();
    const QString storeFile = SettingsStore::location();
    const QStringList before = firstSettingsRow();
    // A folder where the store's file belongs: no save can reach it, whoever runs the test.
    QVERIFY(QFile::remove(storeFile) || !QFile::exists(storeFile));
    QVERIFY(QDir().mkpath(storeFile));
    dialog->show();
    dialog->edtDATA->setText(app->database().path());
    fillFirm();

    save();

    // The folder is removed before any check, because a failing check returns at once and would
    // leave it in place of the store file.
    QVERIFY(QDir(storeFile).removeRecursively());
    const QStringList shown = app->boxes().texts();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.at(0).startsWith(QStringLiteral("Bağlantı ayarları kaydedilemedi: ")),
             qPrintable(shown.at(0)));
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->EditFIRMA_UNVAN->text(), QStringLiteral("Kuzey Nakliyat Ltd. Şti."));
    QCOMPARE(firstSettingsRow(), before);
}

// After every row is deleted, the save inserts one row with the firm values. LINK has no edit
// here, so it comes back empty.
void TestConnectionDialog::saveIntoAnEmptySettingsTableCreatesItsRow()
{
    app->database().exec(QStringLiteral("delete from AYARLAR"));
    dialog->show();
    dialog->edtDATA->setText(app->database().path());
    fillFirm(QStringLiteral("İlk Firma"), QStringLiteral("1111111111"));

    save();

    QVERIFY2(app->boxes().boxes.isEmpty(), qPrintable(app->boxes().texts().join(" | ")));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(app->database().count(QStringLiteral("AYARLAR")), 1);
    QCOMPARE(firstSettingsRow(),
             (QStringList{QStringLiteral("İlk Firma"), QStringLiteral("1111111111"), QString()}));
}

// With an empty store the first sign-in fails. Button4 on the login window then opens this dialog
// as a modal, and the step fills it and saves. A second sign-in succeeds, and the main page shows
// the saved firm and data path.
void TestConnectionDialog::firstRunSignsInAfterTheSettingsAreSaved()
{
    clearStore();
    const QString password = SignedInApp::passwordOf(SignedInApp::Role::Admin);

    QVERIFY(!app->signIn(password));
    QCOMPARE(app->boxes().boxes.size(), 1);
    QVERIFY2(app->boxes().lastText().startsWith(ConnectionFailure), qPrintable(app->boxes().lastText()));

    ModalSteps steps;
    bool savedAndClosed = false;
    steps.next([&](QWidget *modal) {
        QCOMPARE(modal, static_cast<QWidget *>(dialog));
        dialog->edtDATA->setText(app->database().path());
        fillFirm();
        QTest::mouseClick(dialog->SPED_BTN_1, Qt::LeftButton);
        // This is read right after the click, since a successful save hides the dialog. The close
        // that follows only ends the modal if the save left it open.
        savedAndClosed = !dialog->isVisible();
        dialog->close();
    });
    QTest::mouseClick(KULLANICI_GIRISI_PENCERE->Button4, Qt::LeftButton);
    QCOMPARE(steps.handled(), 1);
    QCOMPARE(steps.unexpected(), 0);
    QVERIFY(savedAndClosed);
    // Still only the box from the first failed sign-in, so the save itself added none.
    QCOMPARE(app->boxes().boxes.size(), 1);

    QVERIFY2(app->signIn(password), qPrintable(app->errorText()));
    // Panel 0 shows the firm title from the saved row, and panel 2 shows the data path from the
    // store.
    QCOMPARE(ANA_SAYFA->panelText(0), QStringLiteral("Firma: Kuzey Nakliyat Ltd. Şti."));
    QCOMPARE(ANA_SAYFA->panelText(2), QStringLiteral("Data: ") + app->database().path());
}

// SpeedButton1 opens the about window as a modal. Closing it returns to the settings dialog, which
// stays visible.
void TestConnectionDialog::helpButtonShowsTheAboutWindowModally()
{
    dialog->show();
    ModalSteps steps;
    QWidget *seen = nullptr;
    steps.next([&](QWidget *modal) {
        seen = modal;
        modal->close();
    });
    QTest::mouseClick(dialog->SpeedButton1, Qt::LeftButton);

    QCOMPARE(steps.handled(), 1);
    QCOMPARE(seen, static_cast<QWidget *>(HAKKINDA_PENCERE));
    QVERIFY(!HAKKINDA_PENCERE->isVisible());
    QVERIFY(dialog->isVisible());
}

// The dialog is opened from the login window as a modal. Escape closes it without saving, and the
// login window stays shown.
void TestConnectionDialog::escapeClosesTheDialog()
{
    ModalSteps steps;
    steps.next([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    QTest::mouseClick(KULLANICI_GIRISI_PENCERE->Button4, Qt::LeftButton);

    QCOMPARE(steps.handled(), 1);
    QCOMPARE(steps.unexpected(), 0);
    QVERIFY(!dialog->isVisible());
    QVERIFY(KULLANICI_GIRISI_PENCERE->isVisible());
}

// The moc output is included after this line because the Q_OBJECT class is declared in this source
// file.
KORVA_TEST_MAIN(TestConnectionDialog)
#include "tst_connection.moc"
