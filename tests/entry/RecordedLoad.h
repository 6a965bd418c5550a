/*
 * Writes an earlier send straight into the two record tables, so a test can set up the history a
 * new send is checked against without calling the service. A test fills a RecordedLoad and changes
 * only the fields its case is about. recordLoad then runs two INSERTs in a fixed order: the send
 * row first, then the load row, which points back at that send. Every text value passes through
 * sqlText, so a null QString becomes SQL NULL rather than an empty string.
 */
#pragma once
// Rows of the notification record written by hand, as the record's writer leaves them after a
// send: one send (BILDIRIM_KAYDI) with one load (BILDIRIM_KAYDI_YUK) each call.

#include "TestDatabase.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

struct RecordedLoad {
    // Written into both the start and the end column of the send. The duplicate-send tests move it
    // to the edges of today, yesterday and the day before.
    QDateTime start = QDateTime::currentDateTime();
    QString user = QStringLiteral("Yükleme Operatörü");
    QString plate = QStringLiteral("34ABC123");
    // Null by default, so the send's FIRMA_SEFER_NO is stored as NULL. A QString built from "" is
    // not null and is stored as ''.
    QString tripNumber;
    QString transportType = QStringLiteral("2");
    // The tests expect the question only with 0 here and a nonzero reference. A code of 12, or a
    // reference of 0, raises no question.
    qint64 resultCode = 0;
    qint64 reference = 4300000001;
    QString cancelled; // the cancellation's moment, empty for none
    // Load columns by name ("FIRMA_YUK_NO", "GONDEREN_VERGI_NO", ...) and their texts.
    QMap<QString, QString> columns;
};

// Quotes text for an SQL literal by doubling each single quote, so O'Neil becomes 'O''Neil'. A
// null QString gives the bare word NULL, while an empty but non-null one gives ''.
inline QString sqlText(const QString &text)
{
    return text.isNull() ? QStringLiteral("NULL")
                         : QLatin1Char('\'') + QString(text).replace('\'', "''") + QLatin1Char('\'');
}

// The send must be inserted first, because the load row finds its parent through MAX(ID). A send
// row inserted by anything else in between would take the load.
inline void recordLoad(TestDatabase &db, const RecordedLoad &load)
{
    const QString start = load.start.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    // %1 appears twice, so the start and end moments are the same. FIRMA_YUK_NO comes from
    // columns; when that key is missing, value() returns a null QString and the column gets NULL.
    db.exec(QStringLiteral("INSERT INTO BILDIRIM_KAYDI (BASLAMA_ZAMANI, BITIS_ZAMANI, KULLANICI, PLAKA1, "
                           "TASIMA_TURU_KODU, FIRMA_SEFER_NO, FIRMA_YUK_NO, DURUM) "
                           "VALUES (%1, %1, %2, %3, %4, %5, %6, 'GÖNDERİLDİ')")
                .arg(sqlText(start), sqlText(load.user), sqlText(load.plate), sqlText(load.transportType),
                     sqlText(load.tripNumber), sqlText(load.columns.value(QStringLiteral("FIRMA_YUK_NO")))));
    // The fixed columns come first, then every entry of load.columns in the map's key order, so
    // names and values stay matched pair by pair.
    QStringList names{QStringLiteral("BILDIRIM_KAYDI_ID"), QStringLiteral("SIRA"),
                      QStringLiteral("SONUC_KODU"), QStringLiteral("REFERANS_NO"),
                      QStringLiteral("IPTAL_ZAMANI")};
    QStringList values{QStringLiteral("(SELECT MAX(ID) FROM BILDIRIM_KAYDI)"), QStringLiteral("1"),
                       QString::number(load.resultCode), QString::number(load.reference),
                       load.cancelled.isEmpty() ? QStringLiteral("NULL") : sqlText(load.cancelled)};
    for (auto it = load.columns.cbegin(); it != load.columns.cend(); ++it) {
        names << it.key();
        values << sqlText(it.value());
    }
    db.exec(QStringLiteral("INSERT INTO BILDIRIM_KAYDI_YUK (%1) VALUES (%2)")
                .arg(names.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
}
