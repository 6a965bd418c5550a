/*
 * Writes notification-record rows straight into the database with prepared INSERTs, so a suite can
 * read them without running a send. send() writes one BILDIRIM_KAYDI row, takes the ID the driver
 * reports for it, then adds one BILDIRIM_KAYDI_YUK row per Load that points at that ID. Columns
 * the tests never vary are fixed in the SQL text. Send and Load carry the varied values with
 * defaults, accepted() builds a Load that has a result code and a reference, and moment() gives
 * the timestamp text of the send row. Any failed INSERT throws, which stops the test.
 */
#pragma once
// Rows of the notification record written straight into the database with INSERTs of the test's
// own, for suites that read the record (its searches, its window, its exports) without sending.
//
//     RecordRows record(db.open());
//     const qint64 send = record.send({QDateTime::currentDateTime(), "34ABC123"},
//                                     {RecordRows::Load{"Y1"}.reference(4300000001)});

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <stdexcept>

class RecordRows {
public:
    struct Send {
        // Only the time and the first plate must be given; the status defaults to "GÖNDERİLDİ" and
        // the other arguments to empty text.
        Send(const QDateTime &at, const QString &plaka1, const QString &plaka2 = QString(),
             const QString &seferNo = QString(), const QString &durum = QStringLiteral("GÖNDERİLDİ"))
            : at(at), plaka1(plaka1), plaka2(plaka2), seferNo(seferNo), durum(durum)
        {
        }
        QDateTime at;
        QString plaka1;
        QString plaka2;
        QString seferNo;
        QString durum;
        QString adres = QStringLiteral("https://korva.example/services/g2g/kdgm/korvaesya");
        QString kullanici = QStringLiteral("Operatör");
        QString istekXml = QStringLiteral("<istek/>");
        QString yanitXml = QStringLiteral("<yanit/>");
        QString sofor1 = QStringLiteral("12345678901");
        QString tasimaTuru = QStringLiteral("2");
    };
    struct Load {
        QString yukNo;
        QString gonderenVergiNo = QStringLiteral("1111111111");
        QString gonderenUnvan = QStringLiteral("GÖNDEREN A.Ş.");
        QString aliciVergiNo = QStringLiteral("2222222222");
        QString aliciUnvan = QStringLiteral("ALICI LTD.");
        // A null of type long long, so an unset reference is written as SQL NULL rather than as
        // text or zero.
        QVariant referans = QVariant(QMetaType(QMetaType::LongLong));
        // Null by default; while it is null, send() writes no result message for the load.
        QVariant sonucKodu = QVariant(QMetaType(QMetaType::Int));
        QVariant miktar = 1250.5;
        QVariant bedel = 3000.25;
        QString iptalZamani;
    };

    // Keeps the connection handle; every query of send() runs on it.
    explicit RecordRows(const QSqlDatabase &db) : m_db(db) {}

    // Writes one send and its loads (SIRA 1, 2, ... in the order given); its ID.
    qint64 send(const Send &send, const QList<Load> &loads)
    {
        // The load numbers joined with ", " fill the send row's FIRMA_YUK_NO: loads Y1 and Y2 give
        // "Y1, Y2".
        QStringList waybills;
        for (const Load &load : loads)
            waybills << load.yukNo;
        QSqlQuery query(m_db);
        query.prepare(QStringLiteral(
            "INSERT INTO BILDIRIM_KAYDI (BASLAMA_ZAMANI, BITIS_ZAMANI, KULLANICI, BILGISAYAR, ADRES, PLAKA1, "
            "PLAKA2, SOFOR1_TC_NO, SOFOR2_TC_NO, TASIMA_TURU_KODU, FIRMA_SEFER_NO, FIRMA_YUK_NO, DURUM, "
            "HATA, "
            "ISTEK_XML, YANIT_XML) VALUES (?, ?, ?, 'PC-1', ?, ?, ?, ?, '', ?, ?, ?, ?, '', ?, ?)"));
        // Values are bound in placeholder order. The end time is two seconds after at, so a send
        // at 10:00:00.000 ends at 10:00:02.000.
        for (const QVariant &value :
             QVariantList{moment(send.at), moment(send.at.addSecs(2)), send.kullanici, send.adres,
                          send.plaka1, send.plaka2, send.sofor1, send.tasimaTuru, send.seferNo,
                          waybills.join(QStringLiteral(", ")), send.durum, send.istekXml, send.yanitXml})
            query.addBindValue(value);
        run(query);
        // Read before any load is written, because each load row refers to this ID.
        const qint64 id = query.lastInsertId().toLongLong();
        int sira = 0;
        for (const Load &load : loads) {
            QSqlQuery row(m_db);
            row.prepare(QStringLiteral(
                "INSERT INTO BILDIRIM_KAYDI_YUK (BILDIRIM_KAYDI_ID, SIRA, FIRMA_YUK_NO, GONDEREN_VERGI_NO, "
                "GONDEREN_UNVAN, ALICI_VERGI_NO, ALICI_UNVAN, YUKLEME_ULKE_KODU, YUKLEME_IL_MERNIS_KODU, "
                "YUKLEME_ILCE_MERNIS_KODU, BOSALTMA_ULKE_KODU, BOSALTMA_IL_MERNIS_KODU, "
                "BOSALTMA_ILCE_MERNIS_KODU, "
                "YUKLEME_TARIHI, YUKLEME_SAATI, BOSALTMA_TARIHI, BOSALTMA_SAATI, YUK_CINS_ID, "
                "YUK_DIGER_ACIKLAMA, "
                "YUK_BIRIMI, YUK_MIKTARI, TASIMA_BEDELI, UN_NUMARASI, TEHLIKELI_MADDE_TASIMA_SEKLI, "
                "SONUC_KODU, "
                "SONUC_MESAJI, REFERANS_NO, IPTAL_ZAMANI) VALUES (?, ?, ?, ?, ?, ?, ?, 'TR', '34', '1234', "
                "'TR', "
                "'06', '5678', ?, ?, ?, ?, '77', 'Koli', 'KG', ?, ?, '', '', ?, ?, ?, ?)"));
            // SIRA counts from 1 in the list's order. The loading date and time come from at, and
            // unloading is the next day at 08:30:00. The cancellation time is a typed null when
            // iptalZamani is empty.
            for (const QVariant &value : QVariantList{
                     id, ++sira, load.yukNo, load.gonderenVergiNo, load.gonderenUnvan, load.aliciVergiNo,
                     load.aliciUnvan, send.at.date().toString(QStringLiteral("yyyy-MM-dd")),
                     send.at.time().toString(QStringLiteral("HH:mm:ss")),
                     send.at.date().addDays(1).toString(QStringLiteral("yyyy-MM-dd")),
                     QStringLiteral("08:30:00"), load.miktar, load.bedel, load.sonucKodu,
                     load.sonucKodu.isNull() ? QString() : QStringLiteral("Başarılı"), load.referans,
                     load.iptalZamani.isEmpty() ? QVariant(QMetaType(QMetaType::QString))
                                                : QVariant(load.iptalZamani)})
                row.addBindValue(value);
            run(row);
        }
        return id;
    }

    // Date, time and milliseconds, in the text form the send row's start and end columns hold.
    static QString moment(const QDateTime &at)
    {
        return at.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    }

    // An accepted load: result code 0 and the given reference, so send() also writes "Başarılı" as
    // its message.
    static Load accepted(const QString &yukNo, qint64 referans)
    {
        Load load;
        load.yukNo = yukNo;
        load.referans = referans;
        load.sonucKodu = 0;
        return load;
    }

private:
    // Throws with the driver's error text, so the test stops at the first INSERT that fails
    // instead of reading a record with rows missing.
    static void run(QSqlQuery &query)
    {
        if (!query.exec())
            throw std::runtime_error(query.lastError().text().toStdString());
    }

    QSqlDatabase m_db;
};
