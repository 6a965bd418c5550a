/*
 * Answers two questions from the record of sent notifications: which values of one load field were
 * picked most often since a given moment, and which load a user sent last. Both functions first
 * call kayitVar, so a database without both record tables gives an empty answer instead of an
 * error. A statement that fails to execute goes through calistir and becomes a DatabaseError.
 * Moments are bound as text in the record's own format, so the >= on BASLAMA_ZAMANI compares them
 * as moments.
 */
#include "SecimGecmisi.h"

#include "Errors.h"
#include "RecordSql.h"
#include "Schema.h"
#include "YukAlanlari.h"

#include <QSqlError>
#include <QSqlQuery>

namespace SecimGecmisi {

namespace {

// The record's text form of a moment, which sorts and compares as the moments do.
QString kayitZamani(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

void calistir(QSqlQuery &query)
{
    // Throwing here means callers never check the result of exec themselves.
    if (!query.exec())
        throw DatabaseError(query.lastError().text());
}

} // namespace

bool kayitVar(const QSqlDatabase &db)
{
    if (!db.isValid() || !db.isOpen())
        return false;
    int found = 0;
    for (const QString &table : db.tables())
        if (KorvaDb::isRecordTable(table))
            ++found;
    // Exactly two tables must pass isRecordTable; a database holding only one of them reports no
    // record.
    return found == 2;
}

QStringList enCokSecilenler(const QSqlDatabase &db, const QString &alan, const QDateTime &since)
{
    // The name is checked before the database is looked at, so an unknown name throws even without
    // record tables. The column is written into the SQL text, not bound, so only names YukAlanlari
    // knows reach it.
    if (YukAlanlari::bul(alan) < 0)
        throw KorvaError(QStringLiteral("'%1' bir yük alanı değil").arg(alan));
    if (!kayitVar(db))
        return {};
    const QString column = RecordSql::name(KorvaDb::loadColumnName(alan.toLatin1().constData()));
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral(R"(SELECT Y.%1, COUNT(*) FROM "BILDIRIM_KAYDI_YUK" Y )"
                                 R"(JOIN "BILDIRIM_KAYDI" K ON K."ID" = Y."BILDIRIM_KAYDI_ID" )"
                                 R"(WHERE K."BASLAMA_ZAMANI" >= ? AND Y.%1 IS NOT NULL AND Y.%1 <> '' )"
                                 R"(GROUP BY Y.%1 ORDER BY COUNT(*) DESC, Y.%1)")
                      .arg(column));
    query.addBindValue(kayitZamani(since));
    calistir(query);
    QStringList values;
    // The limit is checked before next(), so no row past EnCokSecilenSiniri is fetched. Rows
    // already arrive in count order, with ties ordered by value.
    while (values.size() < EnCokSecilenSiniri && query.next())
        values << query.value(0).toString();
    return values;
}

std::optional<KayitliYuk> sonYuk(const QSqlDatabase &db, const QString &user)
{
    // An empty user returns at once, without querying.
    if (user.isEmpty() || !kayitVar(db))
        return std::nullopt;
    // The user's sends newest first (an index on KULLANICI and BASLAMA_ZAMANI), then the loads of
    // the first that has any: no join over the whole record.
    QSqlQuery sends(db);
    sends.setForwardOnly(true);
    sends.prepare(
        QStringLiteral(R"(SELECT "ID", "TASIMA_TURU_KODU" FROM "BILDIRIM_KAYDI" WHERE "KULLANICI" = ? )"
                       R"(ORDER BY "BASLAMA_ZAMANI" DESC, "ID" DESC)"));
    sends.addBindValue(user);
    calistir(sends);
    QStringList columns;
    // The columns follow the order of YukAlanlari::Alanlar, so loads.value(at) below belongs to
    // Alanlar[at].
    for (const YukAlanlari::Alan &alan : YukAlanlari::Alanlar)
        columns << KorvaDb::loadColumnName(alan.name.data());
    QSqlQuery loads(db);
    loads.setForwardOnly(true);
    loads.prepare(
        QStringLiteral(
            R"(SELECT %1 FROM "BILDIRIM_KAYDI_YUK" WHERE "BILDIRIM_KAYDI_ID" = ? ORDER BY "ID" DESC)")
            .arg(RecordSql::names(columns)));
    while (sends.next()) {
        // The one prepared loads statement is rebound for each send. Its ORDER BY "ID" DESC makes
        // the first row the newest load of that send.
        loads.bindValue(0, sends.value(0));
        calistir(loads);
        // A send with no loads is passed over, so nullopt comes back only when none of the user's
        // sends has a load.
        if (!loads.next())
            continue;
        KayitliYuk yuk{{}, sends.value(1).toString()};
        for (int at = 0; at < YukAlanlari::Count; ++at)
            yuk.alanlar.insert(QString::fromLatin1(YukAlanlari::Alanlar[at].name.data(),
                                                   qsizetype(YukAlanlari::Alanlar[at].name.size())),
                               loads.value(at));
        return yuk;
    }
    return std::nullopt;
}

} // namespace SecimGecmisi
