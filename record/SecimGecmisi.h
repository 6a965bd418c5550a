#pragma once
// What the record of the notifications sent tells the load editor: which values of a load field
// were picked most often lately (the pickers list them first), and the last load a user sent
// (a new load starts from it). A database without the record tables answers nothing, so the
// program works as before there.

#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace SecimGecmisi {

// The pickers list at most this many values first; the operator reads only the top of a list.
inline constexpr int EnCokSecilenSiniri = 50;

// True when the database is open and holds both tables of the record.
bool kayitVar(const QSqlDatabase &db);

// The values of the load field named as TYuk names it ("GonderenVergiNo") in the loads of the
// sends started at or after since, the most picked first (equal counts by value), at most
// EnCokSecilenSiniri of them; empty values are not counted. Empty without the record tables; a
// name that is no load field throws KorvaError, a failing query DatabaseError.
QStringList enCokSecilenler(const QSqlDatabase &db, const QString &alan, const QDateTime &since);

// A load as the record holds it: every load field by its TYuk name, and the transport type of
// its send (the goods types and units are the transport type's).
struct KayitliYuk {
    QHash<QString, QVariant> alanlar;
    QString tasimaTuruKodu;
};

// The newest load of the newest send whose KULLANICI is user. nullopt when user sent nothing,
// or without the record tables; a failing query throws DatabaseError.
std::optional<KayitliYuk> sonYuk(const QSqlDatabase &db, const QString &user);

} // namespace SecimGecmisi
