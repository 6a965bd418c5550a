#pragma once
// The sends both record-search suites read, on SQLite and on PostgreSQL alike:
// - at today (the suites give today's 10:00), 34ABC123 / 34TR001, trip S-1: loads Y1 and Y2
//   accepted, one sender, two receivers with Turkish titles;
// - an hour later, 06XYZ99, trip S-2, outcome unknown: one load whose waybill and titles hold
//   quotes and LIKE wildcards;
// - the day before, 34ABC123, trip S-3: load Y4 accepted.

#include "RecordRows.h"

#include <QDateTime>

// Writes the sends above; the ID of the first one.
inline qint64 writeSearchedSends(RecordRows &record, const QDateTime &today)
{
    RecordRows::Send a{today, QStringLiteral("34ABC123"), QStringLiteral("34TR001"), QStringLiteral("S-1")};
    RecordRows::Load y1 = RecordRows::accepted(QStringLiteral("Y1"), 4300000001);
    y1.gonderenVergiNo = QStringLiteral("1234567890");
    y1.gonderenUnvan = QStringLiteral("ŞİŞLİ NAKLİYAT A.Ş.");
    y1.aliciVergiNo = QStringLiteral("9876543210");
    y1.aliciUnvan = QStringLiteral("ÇANKAYA GIDA");
    RecordRows::Load y2 = RecordRows::accepted(QStringLiteral("Y2"), 4300000002);
    y2.gonderenVergiNo = QStringLiteral("1234567890");
    y2.gonderenUnvan = QStringLiteral("ŞİŞLİ NAKLİYAT A.Ş.");
    y2.aliciVergiNo = QStringLiteral("5555555555");
    y2.aliciUnvan = QStringLiteral("IĞDIR TİCARET");
    const qint64 first = record.send(a, {y1, y2});

    RecordRows::Send b{today.addSecs(3600), QStringLiteral("06XYZ99"), QString(), QStringLiteral("S-2"),
                       QStringLiteral("SONUCU BİLİNMİYOR")};
    RecordRows::Load y3;
    y3.yukNo = QStringLiteral("A'B%_1");
    y3.gonderenUnvan = QStringLiteral("O'Brien \"Lojistik\"");
    y3.aliciUnvan = QStringLiteral("Şişli Depo");
    record.send(b, {y3});

    RecordRows::Send c{today.addDays(-1), QStringLiteral("34ABC123"), QString(), QStringLiteral("S-3")};
    record.send(c, {RecordRows::accepted(QStringLiteral("Y4"), 4300000004)});
    return first;
}
