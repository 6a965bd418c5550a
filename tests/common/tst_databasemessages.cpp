// The failures an operator meets with a database file reach them as a Turkish sentence first,
// with the driver's own text after it: each made with a real file.

#include "Database.h"
#include "SettingsStore.h"
#include "SignedInApp.h"

#include "KULLANICI_GIRISI_PENCERE1.h"
#include "SQL_SORGU_PENCERE1.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest/QtTest>

namespace {

const QString ReadOnly = QStringLiteral(
    "Veritabanı dosyası salt okunur: değişiklik kaydedilemedi. Dosyanın yazma iznini denetleyin.");
const QString Locked =
    QStringLiteral("Veritabanı başka bir bağlantı tarafından kilitli. Biraz sonra yeniden deneyin.");
const QString NotADatabase =
    QStringLiteral("Dosya bir veritabanı değil. Ayarlarda doğru veritabanı dosyasını seçin.");
const QString Corrupt = QStringLiteral("Veritabanı dosyası bozuk. Dosyayı bir yedeğinden geri yükleyin.");
const QString CannotOpen =
    QStringLiteral("Veritabanı dosyası açılamadı: dosya ya da klasörü yok veya erişilemiyor.");

enum class FileCase { ReadOnly, Locked, TextFile, Corrupt, Missing };

// A SQLite file with one table of enough rows to fill several pages.
bool makeDatabase(const QString &path)
{
    const QString name = QStringLiteral("maker");
    bool made = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            made = query.exec(QStringLiteral("create table ARACLAR (PLAKA text, SOFOR text)"));
            db.transaction();
            for (int row = 0; made && row < 2000; ++row)
                made = query.exec(QStringLiteral("insert into ARACLAR values ('34 ABC %1', '%2')")
                                      .arg(row)
                                      .arg(QString(40, QLatin1Char('x'))));
            made = db.commit() && made;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return made;
}

// Overwrites the pages of a table with noise, leaving the file's header and schema whole.
bool damagePages(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || file.size() < 8 * 4096)
        return false;
    file.seek(3 * 4096);
    return file.write(QByteArray(4 * 4096, '\x5a')) == 4 * 4096;
}

// The statement's text shown through the program's own helper, or empty text when it ran.
QString refusal(QSqlDatabase db, const QString &sql)
{
    QSqlQuery query(db);
    try {
        Database::execOrThrow(query, sql);
    } catch (const DatabaseError &error) {
        return error.message();
    }
    return QString();
}

// A connection that is not the program's, holding the file in a transaction of its own.
class SecondConnection {
public:
    explicit SecondConnection(const QString &path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Name);
        db.setDatabaseName(path);
        db.open();
    }
    ~SecondConnection()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(Name, false);
            QSqlQuery(db).exec(QStringLiteral("rollback"));
            db.close();
        }
        QSqlDatabase::removeDatabase(Name);
    }
    bool holdExclusively()
    {
        return QSqlQuery(QSqlDatabase::database(Name)).exec(QStringLiteral("begin exclusive"));
    }

private:
    static inline const QString Name = QStringLiteral("second");
};

} // namespace

class TestDatabaseMessages : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        if (QSqlDatabase::contains(QStringLiteral("raw")))
            QSqlDatabase::removeDatabase(QStringLiteral("raw"));
        if (QSqlDatabase::contains(ConnectionName))
            QSqlDatabase::removeDatabase(ConnectionName);
    }

    void eachCommonFailureOfAFileHasOurSentenceAndThenTheDriversText_data();
    void eachCommonFailureOfAFileHasOurSentenceAndThenTheDriversText();
    void otherFailuresKeepTheDriversTextAlone();
    void aLockedDatabaseReachesTheOperatorThroughTheGeneralErrorHandler();
    void aDamagedFileAtSignInIsNamedInTurkish();
};

void TestDatabaseMessages::eachCommonFailureOfAFileHasOurSentenceAndThenTheDriversText_data()
{
    QTest::addColumn<FileCase>("fileCase");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("driverText"); // SQLite's own words, kept after the sentence

    QTest::newRow("read-only file") << FileCase::ReadOnly << ReadOnly
                                    << "attempt to write a readonly database";
    QTest::newRow("file locked by another connection") << FileCase::Locked << Locked << "database is locked";
    QTest::newRow("text file") << FileCase::TextFile << NotADatabase << "file is not a database";
    QTest::newRow("damaged pages") << FileCase::Corrupt << Corrupt << "database disk image is malformed";
    QTest::newRow("missing file") << FileCase::Missing << CannotOpen << "unable to open database file";
}

void TestDatabaseMessages::eachCommonFailureOfAFileHasOurSentenceAndThenTheDriversText()
{
    QFETCH(FileCase, fileCase);
    QFETCH(QString, sentence);
    QFETCH(QString, driverText);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("korva.db"));
    QVERIFY(makeDatabase(path));
    const ConnectionSettings settings{AccessKind, {}, {}, {}, path};
    QSqlDatabase db = Database::connection();
    QString message;

    switch (fileCase) {
    case FileCase::ReadOnly: {
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        QString openError;
        QVERIFY2(Database::openDatabase(db, settings, &openError), qPrintable(openError));
        // An account with administrator rights writes into read-only files anyway; it is shown
        // the same refusal by opening the file read-only.
        if (QFile probe(path); probe.open(QIODevice::WriteOnly | QIODevice::Append)) {
            probe.close();
            db.close();
            db.setDatabaseName(path);
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            QVERIFY(db.open());
        }
        message = refusal(db, QStringLiteral("insert into ARACLAR values ('06 X 1', 'Ali')"));
        break;
    }
    case FileCase::Locked: {
        SecondConnection second(path);
        QVERIFY(second.holdExclusively());
        // A connection that does not wait for the lock to pass, so the refusal comes at once.
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        raw.setDatabaseName(path);
        raw.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        QVERIFY(raw.open());
        message = refusal(raw, QStringLiteral("select count(*) from ARACLAR"));
        raw.close();
        break;
    }
    case FileCase::TextFile: {
        // The program refuses a text file before the driver sees it; a driver that is handed one
        // anyway says so in its own words.
        QFile text(path);
        QVERIFY(text.open(QIODevice::WriteOnly | QIODevice::Truncate));
        text.write(QByteArrayLiteral("PLAKA;SOFOR\n34 ABC 1;Ali\n").repeated(200));
        text.close();
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        raw.setDatabaseName(path);
        QVERIFY(raw.open());
        message = refusal(raw, QStringLiteral("select count(*) from sqlite_master"));
        raw.close();
        break;
    }
    case FileCase::Corrupt: {
        QVERIFY(damagePages(path));
        QString openError;
        QVERIFY2(Database::openDatabase(db, settings, &openError), qPrintable(openError));
        message = refusal(db, QStringLiteral("select count(*), max(SOFOR) from ARACLAR"));
        break;
    }
    case FileCase::Missing: {
        // A file that went away after the program looked for it: SQLite must not make a new one.
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        raw.setDatabaseName(QUrl::fromLocalFile(folder.filePath(QStringLiteral("yok/korva.db"))).toString() +
                            QStringLiteral("?mode=rw"));
        raw.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
        QVERIFY(!raw.open());
        message = Database::errorText(raw.lastError());
        break;
    }
    }
    db.close();

    QVERIFY2(message.startsWith(sentence + QStringLiteral(" (")), qPrintable(message));
    QVERIFY2(message.indexOf(driverText, sentence.size()) > 0, qPrintable(message));
    QVERIFY(message.endsWith(QLatin1Char(')')));
}

void TestDatabaseMessages::otherFailuresKeepTheDriversTextAlone()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("korva.db"));
    QVERIFY(makeDatabase(path));
    QSqlDatabase db = Database::connection();
    QString openError;
    QVERIFY2(Database::openDatabase(db, {AccessKind, {}, {}, {}, path}, &openError), qPrintable(openError));
    QSqlQuery query(db);
    QVERIFY(!query.exec(QStringLiteral("select * from YOK_TABLO")));
    QCOMPARE(refusal(db, QStringLiteral("select * from YOK_TABLO")), query.lastError().text().trimmed());
    db.close();
}

void TestDatabaseMessages::aLockedDatabaseReachesTheOperatorThroughTheGeneralErrorHandler()
{
    SignedInApp app(SignedInApp::Role::Admin);
    QVERIFY2(app.isValid(), qPrintable(app.errorText()));
    // No wait for the lock to pass: the refusal comes at once.
    QVERIFY(
        QSqlQuery(QSqlDatabase::database(ConnectionName)).exec(QStringLiteral("pragma busy_timeout = 0")));
    SecondConnection second(app.database().path());
    QVERIFY(second.holdExclusively());
    app.boxes().clear();

    SQL_SORGUSU_PENCERE->show();
    // A write: the database keeps a write-ahead log, so readers pass a writer's lock.
    SQL_SORGUSU_PENCERE->Memo1->setPlainText(QStringLiteral("update ARACLAR set KAPASITE = KAPASITE"));
    QTest::mouseClick(SQL_SORGUSU_PENCERE->Button1, Qt::LeftButton);

    QCOMPARE(app.boxes().boxes.size(), 1);
    const QString shown = app.boxes().lastText();
    QVERIFY2(shown.startsWith(Locked + QStringLiteral(" (")) &&
                 shown.contains(QStringLiteral("database is locked")),
             qPrintable(shown));
    SQL_SORGUSU_PENCERE->hide();
}

void TestDatabaseMessages::aDamagedFileAtSignInIsNamedInTurkish()
{
    SignedInApp app(SignedInApp::Role::None);
    QVERIFY2(app.isValid(), qPrintable(app.errorText()));
    QTemporaryDir folder;
    const QString damaged = folder.filePath(QStringLiteral("bozuk.db"));
    QFile file(damaged);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("SQLite format 3\0", 16) + QByteArray(4096, '\x7f'));
    file.close();
    QVERIFY(SettingsStore::write(SettingsStore::DataValue, damaged));

    QVERIFY(!app.signIn(SignedInApp::passwordOf(SignedInApp::Role::Admin)));
    const QString shown = app.boxes().lastText();
    QVERIFY2(shown.startsWith(QStringLiteral("Veritabanı bağlantısı sağlanamadı. \r\n") + NotADatabase +
                              QStringLiteral(" (")),
             qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("not a database")), qPrintable(shown));
    QVERIFY(KULLANICI_GIRISI_PENCERE->isVisible());
}

KORVA_TEST_MAIN(TestDatabaseMessages)
#include "tst_databasemessages.moc"
