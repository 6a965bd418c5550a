/*
 * Starts one thread per client, each with a QSQLITE-named connection "dock-N" set up through its
 * DatabaseKinds row. Each thread records its sends with recordOne, one transaction per send. Each
 * thread gathers its ids and errors locally and appends them to the shared result under the mutex
 * only at its end. The ids therefore come grouped by client, in the order the threads finish.
 */
#include "ConcurrentSends.h"

#include "DatabaseKinds.h"

#include <QMutex>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>

#include <memory>
#include <vector>

namespace {

// Quotes a table or column name with Database::identifier, so the same statement text serves every
// database kind.
QString q(const char *name)
{
    return Database::identifier(QString::fromLatin1(name));
}

// One send: the trip's row, then its loads, committed together or not at all.
bool recordOne(QSqlDatabase &db, int client, int send, int loads, qint64 *id, QString *error)
{
    // SQLite's writers take the write lock at the start: a deferred transaction that reads first
    // and writes second is refused at once when another writer is ahead, busy timeout or not.
    const bool sqlite = db.driverName() == QLatin1String("QSQLITE");
    QSqlQuery begin(db);
    // Non-SQLite kinds open an ordinary transaction; on failure nothing has been written and the
    // error comes from whichever call failed.
    if (sqlite ? !begin.exec(QStringLiteral("BEGIN IMMEDIATE")) : !db.transaction()) {
        *error = Database::errorText(sqlite ? begin.lastError() : db.lastError());
        return false;
    }
    QSqlQuery trip(db);
    trip.prepare(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8) VALUES (?, ?, ?, ?, ?, ?, ?)")
                     .arg(q("BILDIRIM_KAYDI"), q("BASLAMA_ZAMANI"), q("KULLANICI"), q("BILGISAYAR"),
                          q("PLAKA1"), q("FIRMA_SEFER_NO"), q("FIRMA_YUK_NO"), q("DURUM")));
    QStringList waybills;
    for (int load = 1; load <= loads; ++load)
        waybills << QStringLiteral("I%1-%2-%3").arg(client).arg(send).arg(load);
    // BASLAMA_ZAMANI is built from client and send: client 3, send 117 gives
    // "2024-05-04T10:57:00.000" (1 + 3 % 9 = 4, 117 % 60 = 57), so the day always stays a single
    // digit from 1 to 9.
    trip.addBindValue(QStringLiteral("2024-05-0%1T10:%2:00.000")
                          .arg(1 + client % 9)
                          .arg(send % 60, 2, 10, QLatin1Char('0')));
    trip.addBindValue(QStringLiteral("Kullanıcı %1").arg(client));
    trip.addBindValue(QStringLiteral("RAMPA-%1").arg(client));
    trip.addBindValue(QStringLiteral("34 KRV %1").arg(100 + client));
    trip.addBindValue(QStringLiteral("%1-%2").arg(client).arg(send));
    // The trip row carries all its waybills joined, for example "I3-117-1, I3-117-2" for two
    // loads.
    trip.addBindValue(waybills.join(QStringLiteral(", ")));
    trip.addBindValue(QStringLiteral("GÖNDERİLDİ"));
    bool ok = trip.exec();
    // The id is read only after a successful insert; the load rows below point at it.
    if (ok)
        *id = trip.lastInsertId().toLongLong();
    QSqlQuery load(db);
    // When the trip insert failed, ok is already false, so the load statement is neither prepared
    // nor run.
    ok = ok && load.prepare(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6) VALUES (?, ?, ?, ?, ?)")
                                .arg(q("BILDIRIM_KAYDI_YUK"), q("BILDIRIM_KAYDI_ID"), q("SIRA"),
                                     q("FIRMA_YUK_NO"), q("SONUC_KODU"), q("REFERANS_NO")));
    for (int sira = 1; ok && sira <= loads; ++sira) {
        load.addBindValue(*id);
        load.addBindValue(sira);
        load.addBindValue(waybills[sira - 1]);
        load.addBindValue(0);
        // REFERANS_NO for client 3, send 117, load 2 is 3000000 + 11700 + 2 = 3011702; values stay
        // distinct while loads stay under 100 and sends under 10000.
        load.addBindValue(qint64(client) * 1000000 + send * 100 + sira);
        ok = load.exec();
    }
    if (ok && db.commit())
        return true;
    *error = Database::errorText(!trip.lastError().isValid() && load.lastError().isValid() ? load.lastError()
                                 : trip.lastError().isValid()                              ? trip.lastError()
                                                                                           : db.lastError());
    // Rolling back leaves no trip row without its loads.
    db.rollback();
    return false;
}

} // namespace

ConcurrentSends recordSendsAtOnce(const ConnectionSettings &settings, int clients, int sends, int loadsEach)
{
    ConcurrentSends result;
    QMutex mutex;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int client = 1; client <= clients; ++client) {
        // The lambda captures result, mutex and settings by reference; they stay valid because
        // every thread is waited for before the function returns.
        threads.emplace_back(QThread::create([&, client] {
            const QString name = QStringLiteral("dock-%1").arg(client);
            QList<qint64> ids;
            QStringList errors;
            {
                // A Qt connection is used only on the thread that made it, so each thread adds its
                // own under a name unique to its client.
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                QString error;
                // The kind's own set-up, without openDatabase's wait cursor, which belongs to
                // the window thread.
                const DatabaseKinds::Kind *kind = DatabaseKinds::forSettings(settings, &error);
                if (!kind || !kind->prepare(db, settings, &error) || !db.open()) {
                    // When the kind gave no text of its own, the failure is worded from the
                    // driver's last error.
                    errors << (error.isEmpty() && kind ? kind->failureText(db.lastError()) : error);
                } else {
                    for (int send = 1; send <= sends; ++send) {
                        qint64 id = 0;
                        if (recordOne(db, client, send, loadsEach, &id, &error))
                            ids << id;
                        else
                            errors << error;
                    }
                }
                // The inner block ends db before removeDatabase, so the connection is no longer
                // held when it is removed.
                db.close();
            }
            QSqlDatabase::removeDatabase(name);
            const QMutexLocker lock(&mutex);
            result.ids << ids;
            result.errors << errors;
        }));
    }
    // Started together, so that the writers meet.
    for (auto &thread : threads)
        thread->start();
    // Waiting on every thread keeps the by-reference captures alive and makes result complete
    // before it is returned.
    for (auto &thread : threads)
        thread->wait();
    return result;
}
