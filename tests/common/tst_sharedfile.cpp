// A small office's shared SQLite file, two program connections on it as two dock computers: a
// save never overwrites or deletes a row changed meanwhile, five clients recording at once lose
// no send, and a lock that cannot be had is told in Turkish with the typed change kept.

#include "ConcurrentSends.h"
#include "Database.h"
#include "DockConnection.h"
#include "Errors.h"
#include "TableDataSet.h"
#include "TestDatabase.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

const QString ChangedMeanwhile =
    QStringLiteral("Bu kayıt başka bir bilgisayarda değiştirildi; liste yenilendi.");

using Dock = DockConnection;

} // namespace

class TestSharedFile : public QObject {
    Q_OBJECT

private slots:
    void aRowChangedOnAnotherComputerIsNeverOverwritten_data();
    void aRowChangedOnAnotherComputerIsNeverOverwritten();
    void aSaveOfOnesOwnRowsStillWorks();
    void fiveClientsRecordTheirSendsAtOnce();
    void aLockThatCannotBeHadIsToldAndKeepsTheChange();
};

void TestSharedFile::aRowChangedOnAnotherComputerIsNeverOverwritten_data()
{
    QTest::addColumn<bool>("deleting");
    QTest::newRow("save") << false;
    QTest::newRow("delete") << true;
}

void TestSharedFile::aRowChangedOnAnotherComputerIsNeverOverwritten()
{
    QFETCH(bool, deleting);
    TestDatabase file;
    QVERIFY2(file.isValid(), qPrintable(file.errorText()));
    Dock first(QStringLiteral("first"), file.path());
    Dock second(QStringLiteral("second"), file.path());
    QVERIFY2(first.opened() && second.opened(), qPrintable(first.error() + second.error()));
    TableDataSet a(QStringLiteral("FIRMALAR"));
    TableDataSet b(QStringLiteral("FIRMALAR"));
    a.open(first.db());
    b.open(second.db());
    const int rows = b.rowCount();
    const QString id = a.text(QStringLiteral("ID"));
    QCOMPARE(b.text(QStringLiteral("ID")), id);

    a.setValue(QStringLiteral("TELEFON"), QStringLiteral("0216 111 11 11"));
    a.post();
    try {
        if (deleting) {
            b.remove();
        } else {
            b.setValue(QStringLiteral("ADRES"), QStringLiteral("Rampa 4"));
            b.post();
        }
        QFAIL("a row changed meanwhile was overwritten or deleted");
    } catch (const DatabaseError &failure) {
        QCOMPARE(failure.message(), ChangedMeanwhile);
    }
    QCOMPARE(b.state(), TableDataSet::State::Browse);
    QCOMPARE(b.rowCount(), rows);
    QCOMPARE(b.text(QStringLiteral("TELEFON")), QStringLiteral("0216 111 11 11")); // the list reloaded
    QCOMPARE(
        scalar(first.db(), QStringLiteral("SELECT COUNT(*) FROM \"FIRMALAR\" WHERE \"ID\" = ") + id).toInt(),
        1);
    QVERIFY(scalar(first.db(), QStringLiteral("SELECT \"ADRES\" FROM \"FIRMALAR\" WHERE \"ID\" = ") + id)
                .toString() != QStringLiteral("Rampa 4"));
}

// Rows holding NULL, rows written by this connection just before: the match is NULL-safe and
// follows the data set's own saves.
void TestSharedFile::aSaveOfOnesOwnRowsStillWorks()
{
    TestDatabase file;
    QVERIFY2(file.isValid(), qPrintable(file.errorText()));
    Dock dock(QStringLiteral("dock"), file.path());
    QVERIFY2(dock.opened(), qPrintable(dock.error()));
    QVERIFY(QSqlQuery(dock.db()).exec(QStringLiteral("UPDATE \"FIRMALAR\" SET \"VERGI_DAIRESI\" = NULL")));
    TableDataSet firms(QStringLiteral("FIRMALAR"));
    firms.open(dock.db());
    for (const QString &phone : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}) {
        firms.setValue(QStringLiteral("TELEFON"), phone);
        firms.post();
    }
    firms.insert();
    firms.setValue(QStringLiteral("FIRMA_UNVANI"), QStringLiteral("Yeni Firma"));
    firms.post();
    firms.setValue(QStringLiteral("VERGI_NO"), QStringLiteral("9876543210"));
    firms.post();
    QCOMPARE(scalar(dock.db(),
                    QStringLiteral("SELECT \"VERGI_NO\" FROM \"FIRMALAR\" WHERE \"FIRMA_UNVANI\" = 'Yeni "
                                   "Firma'"))
                 .toString(),
             QStringLiteral("9876543210"));
    firms.remove();
    QCOMPARE(
        scalar(dock.db(), QStringLiteral("SELECT COUNT(*) FROM \"FIRMALAR\" WHERE \"FIRMA_UNVANI\" = 'Yeni "
                                         "Firma'"))
            .toInt(),
        0);
}

void TestSharedFile::fiveClientsRecordTheirSendsAtOnce()
{
    TestDatabase file(TestDatabase::Content::SchemaOnly);
    QVERIFY2(file.isValid(), qPrintable(file.errorText()));
    const ConcurrentSends sends = recordSendsAtOnce({AccessKind, {}, {}, {}, file.path()}, 5, 200, 2);
    // One file takes one writer at a time: a writer kept waiting past the busy timeout is told
    // so in Turkish and its send written not at all, never half of it, never silently lost.
    QCOMPARE(sends.ids.size() + sends.errors.size(), 1000);
    for (const QString &error : sends.errors)
        QVERIFY2(error.startsWith(QStringLiteral("Veritabanı başka bir bağlantı tarafından kilitli.")),
                 qPrintable(error));
    QCOMPARE(QSet<qint64>(sends.ids.begin(), sends.ids.end()).size(), sends.ids.size());
    QCOMPARE(file.count(QStringLiteral("BILDIRIM_KAYDI")), sends.ids.size());
    QCOMPARE(file.count(QStringLiteral("BILDIRIM_KAYDI_YUK")), 2 * sends.ids.size());
    QVERIFY(!sends.ids.isEmpty());
}

void TestSharedFile::aLockThatCannotBeHadIsToldAndKeepsTheChange()
{
    TestDatabase file;
    QVERIFY2(file.isValid(), qPrintable(file.errorText()));
    Dock holder(QStringLiteral("holder"), file.path());
    Dock dock(QStringLiteral("dock"), file.path());
    QVERIFY2(holder.opened() && dock.opened(), qPrintable(holder.error() + dock.error()));
    TableDataSet firms(QStringLiteral("FIRMALAR"));
    firms.open(dock.db());
    const QString id = firms.text(QStringLiteral("ID"));
    // Another computer is writing and does not finish within the busy timeout.
    QVERIFY(QSqlQuery(holder.db()).exec(QStringLiteral("BEGIN IMMEDIATE")));
    QVERIFY(QSqlQuery(holder.db())
                .exec(QStringLiteral("INSERT INTO \"ARACLAR\" (\"PLAKA\") VALUES ('06 ABC 1')")));
    firms.setValue(QStringLiteral("ADRES"), QStringLiteral("Rampa 9"));
    try {
        firms.post();
        QFAIL("a save went through a lock");
    } catch (const DatabaseError &failure) {
        QVERIFY2(
            failure.message().startsWith(QStringLiteral("Veritabanı başka bir bağlantı tarafından kilitli.")),
            qPrintable(failure.message()));
    }
    QCOMPARE(firms.state(), TableDataSet::State::Edit);
    QCOMPARE(firms.text(QStringLiteral("ADRES")), QStringLiteral("Rampa 9"));
    QVERIFY(QSqlQuery(holder.db()).exec(QStringLiteral("COMMIT")));
    firms.post(); // the lock gone, the same save goes through
    QCOMPARE(scalar(holder.db(), QStringLiteral("SELECT \"ADRES\" FROM \"FIRMALAR\" WHERE \"ID\" = ") + id)
                 .toString(),
             QStringLiteral("Rampa 9"));
}

QTEST_MAIN(TestSharedFile)
#include "tst_sharedfile.moc"
