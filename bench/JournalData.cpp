/*
 * Fills the record tables of an SQLite file with made-up notification sends and their loads.
 * generate reads the highest send ID and reference number already present, then inserts each send
 * and its loads through two prepared statements in one transaction. Every choice comes from a
 * generator seeded with shape.seed, so equal shapes over equal starting tables give equal rows.
 * plates, firmTaxNumbers and firmTitles build fixed lists once and hand the same lists to generate
 * and to benchmarks that search for them. makeFile creates the file, drops the record tables'
 * indexes, relaxes SQLite durability, generates the rows, then rebuilds the indexes and returns
 * the file to a write-ahead log.
 */
#include "JournalData.h"

#include "KorvaDb.h"
#include "Schema.h"
#include "YukAlanlari.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace JournalData {

namespace {

// firmTitles combines Regions, Trades and Forms by the firm's index.
const char *const Regions[] = {"Anadolu",  "Ege",    "Marmara",   "Karadeniz", "Akdeniz", "Toros", "Boğaziçi",
                               "Çukurova", "Trakya", "Kapadokya", "Göller",    "Fırat",   "Ilgaz", "Uludağ"};
const char *const Trades[] = {"Tekstil", "Gıda",    "Lojistik", "İnşaat",  "Kimya",       "Otomotiv",
                              "Tarım",   "Mobilya", "Plastik",  "Ambalaj", "Demir Çelik", "Seramik"};
const char *const Forms[] = {"Sanayi ve Ticaret A.Ş.", "Ticaret Ltd. Şti.", "Pazarlama A.Ş."};
const char *const Users[] = {"Ayşe Yılmaz", "Mehmet Öztürk", "Zeynep Çelik", "Hakan Şahin",
                             "Sistem Yöneticisi"};
const char *const Computers[] = {"OFIS-PC1", "OFIS-PC2", "SEVKIYAT-01"};
const char *const Units[] = {"KG", "TON", "L", "AD", "PK"};
// Province and district codes of the national address register.
const char *const Places[][2] = {{"34", "2053"}, {"34", "1103"}, {"34", "2003"}, {"6", "1231"},
                                 {"35", "1203"}, {"16", "1832"}, {"41", "1440"}, {"1", "1104"},
                                 {"7", "1126"},  {"42", "1854"}, {"27", "1974"}, {"55", "1756"}};
const char *const RefusalTexts[] = {"Yükleme ilçesi yükleme iline ait değil.",
                                    "Gönderen vergi numarası geçersiz.",
                                    "Yük miktarı sıfırdan büyük olmalıdır."};

// Senders and receivers are drawn from this many firms.
constexpr int FirmCount = 400;
// The driver number of a send is derived from its plate index, so each plate has one driver.
constexpr int PlateCount = 60;

// Milliseconds are included, so starts and ends within one second still differ.
QString dateTimeText(const QDateTime &t)
{
    return t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

// A send's state, as often as an office sees each.
QString stateOf(quint32 draw)
{
    // draw runs 0 to 999: 930 sent, 30 partial, 20 refused, 15 error and 5 unknown per thousand.
    if (draw < 930)
        return QStringLiteral("GÖNDERİLDİ");
    if (draw < 960)
        return QStringLiteral("KISMEN");
    if (draw < 980)
        return QStringLiteral("REDDEDİLDİ");
    if (draw < 995)
        return QStringLiteral("HATA");
    return QStringLiteral("SONUCU BİLİNMİYOR");
}

QString exchangeText(const QString &element, int bytes)
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope><soap:Body><%1>")
                       .arg(element);
    // The length is checked before each append, so the text ends at or somewhat past bytes,
    // counted in QString characters.
    while (text.size() < bytes)
        text += QStringLiteral("<alan>değer ğüşıöç</alan>");
    return text + QStringLiteral("</%1></soap:Body></soap:Envelope>").arg(element);
}

QString placeholders(qsizetype count)
{
    // placeholders(3) gives "?, ?, ?", one mark per column name.
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

bool fail(QString *error, const QSqlError &sqlError)
{
    *error = sqlError.text();
    // Returns false so callers can write return fail(...).
    return false;
}

} // namespace

QStringList plates()
{
    static const QStringList all = [] {
        static const char *const provinces[] = {"34", "06", "35", "16", "41", "01", "07", "27", "42", "55"};
        QStringList list;
        // The fixed seed 7, separate from shape.seed, keeps the plate list the same in every run;
        // the static builds it on first call only.
        QRandomGenerator random(7);
        for (int i = 0; i < PlateCount; ++i) {
            QString letters;
            // Plates get 1, 2 or 3 letters in turn, then a number from 100 to 9999.
            for (int l = 0; l < 1 + i % 3; ++l)
                letters += QChar(u'A' + char16_t(random.bounded(26)));
            list << QString::fromLatin1(provinces[i % 10]) + letters +
                        QString::number(100 + random.bounded(9900));
        }
        return list;
    }();
    return all;
}

QStringList firmTaxNumbers()
{
    static const QStringList all = [] {
        QStringList list;
        for (int i = 0; i < FirmCount; ++i)
            list << QString::number(1000000000LL + qint64(i) * 7919LL);
        return list;
    }();
    return all;
}

QStringList firmTitles()
{
    static const QStringList all = [] {
        QStringList list;
        for (int i = 0; i < FirmCount; ++i)
            list << QStringLiteral("%1 %2 %3")
                        .arg(QString::fromUtf8(Regions[i % std::size(Regions)]),
                             QString::fromUtf8(Trades[(i / std::size(Regions)) % std::size(Trades)]),
                             QString::fromUtf8(Forms[i % std::size(Forms)]));
        return list;
    }();
    return all;
}

bool generate(QSqlDatabase db, const Shape &shape, qint64 *loads, QString *error)
{
    *loads = 0;
    QRandomGenerator random(shape.seed);
    QSqlQuery query(db);
    // New IDs continue after the largest one present, so rows are appended beside existing ones.
    if (!query.exec(QStringLiteral("SELECT COALESCE(MAX(ID), 0) FROM BILDIRIM_KAYDI")) || !query.next())
        return fail(error, query.lastError());
    qint64 sendId = query.value(0).toLongLong();
    if (!query.exec(
            QStringLiteral("SELECT COALESCE(MAX(REFERANS_NO), 4300000000) FROM BILDIRIM_KAYDI_YUK")) ||
        !query.next())
        return fail(error, query.lastError());
    // Reference numbers continue after the largest present, or after the fixed base on an empty
    // table; each accepted load takes the next one.
    qint64 referansNo = query.value(0).toLongLong();
    // Releases the read result before the transaction begins.
    query.finish();

    const QStringList sendColumns{"ID",
                                  "BASLAMA_ZAMANI",
                                  "BITIS_ZAMANI",
                                  "KULLANICI",
                                  "BILGISAYAR",
                                  "ADRES",
                                  "PLAKA1",
                                  "PLAKA2",
                                  "SOFOR1_TC_NO",
                                  "SOFOR2_TC_NO",
                                  "TASIMA_TURU_KODU",
                                  "FIRMA_SEFER_NO",
                                  "FIRMA_YUK_NO",
                                  "DURUM",
                                  "HATA",
                                  "ISTEK_XML",
                                  "YANIT_XML"};
    // The values bound below follow this order: the send ID and position, one value per
    // YukAlanlari::Alanlar entry in that list's order, then the six result and cancellation
    // columns.
    QStringList loadColumns{"BILDIRIM_KAYDI_ID", "SIRA"};
    for (const YukAlanlari::Alan &alan : YukAlanlari::Alanlar)
        loadColumns << KorvaDb::loadColumnName(alan.name.data());
    loadColumns << "SONUC_KODU"
                << "SONUC_MESAJI"
                << "REFERANS_NO"
                << "IPTAL_ZAMANI"
                << "IPTAL_TUR_KODU"
                << "IPTAL_EDEN";

    if (!db.transaction())
        return fail(error, db.lastError());
    QSqlQuery sendInsert(db);
    QSqlQuery loadInsert(db);
    // Used for every failure after the transaction starts, including a failed commit. The
    // statements are finished first so the rollback leaves nothing written.
    const auto rollback = [&](const QSqlError &sqlError) {
        sendInsert.finish();
        loadInsert.finish();
        db.rollback();
        return fail(error, sqlError);
    };
    if (!sendInsert.prepare(
            QStringLiteral("INSERT INTO BILDIRIM_KAYDI (%1) VALUES (%2)")
                .arg(sendColumns.join(QStringLiteral(", ")), placeholders(sendColumns.size()))))
        return rollback(sendInsert.lastError());
    if (!loadInsert.prepare(
            QStringLiteral("INSERT INTO BILDIRIM_KAYDI_YUK (%1) VALUES (%2)")
                .arg(loadColumns.join(QStringLiteral(", ")), placeholders(loadColumns.size()))))
        return rollback(loadInsert.lastError());

    const QStringList plateList = plates();
    const QStringList taxNumbers = firmTaxNumbers();
    const QStringList titles = firmTitles();
    const QString liveLink = KorvaDb::liveServiceLink();
    const QString testLink = KorvaDb::DemoServiceLink;
    // days counts both ends, so ten years span about 3,652 or 3,653 days.
    const QDate firstDay = shape.lastDay.addYears(-shape.years);
    const qint64 days = firstDay.daysTo(shape.lastDay) + 1;
    const QDate exchangeFrom = shape.lastDay.addDays(-shape.exchangeDays);
    const QString request = exchangeText(QStringLiteral("yeniYukKaydiBildir"), 2400);
    const QString reply = exchangeText(QStringLiteral("yeniYukKaydiBildirResponse"), 700);
    const QVariant none;

    for (qint64 send = 0; send < shape.sends; ++send) {
        ++sendId;
        // Sends are spread evenly, oldest first. If days is 3,653 and there are 100,000 sends,
        // send 50,000 falls 50,000 × 3,653 / 100,000 = 1,826 days after firstDay.
        const QDate day = firstDay.addDays(send * days / qMax<qint64>(shape.sends, 1));
        // Starts fall from 06:00 to just before 22:00; ends come 300 to 1,999 ms later.
        const QDateTime started(
            day, QTime(6, 0).addSecs(int(random.bounded(16 * 3600))).addMSecs(int(random.bounded(1000))));
        const QDateTime ended = started.addMSecs(300 + int(random.bounded(1700)));
        const int plate = int(random.bounded(PlateCount));
        const QString durum = stateOf(random.bounded(1000));
        // minLoads to maxLoads inclusive: with 1 and 5 the draw is bounded(5), giving 1 to 5.
        const int loadCount = shape.minLoads + int(random.bounded(shape.maxLoads - shape.minLoads + 1));
        // Only sends strictly after exchangeFrom keep their request and reply, and a HATA send
        // never does.
        const bool keepsExchange = day > exchangeFrom && durum != QStringLiteral("HATA");
        const QString seferNo =
            QStringLiteral("SEF-%1-%2").arg(day.year()).arg(send % 100000, 5, 10, QLatin1Char('0'));
        QStringList waybills;
        // sendId * 8 + sira stays distinct across sends while no send has more than eight loads;
        // send 10 gives İRS81, İRS82, and so on.
        for (int sira = 1; sira <= loadCount; ++sira)
            waybills << QStringLiteral("İRS%1").arg(sendId * 8 + sira);

        // Values follow sendColumns. A braced list evaluates left to right, and every ternary
        // draws its number whatever the state, so the sequence of draws is fixed for a given seed.
        // An unknown send has no end time. One send in three has a second plate seven places on in
        // the list. One in fifty goes to the demo link. One in twenty gets transport code "1".
        const QVariantList sendValues{
            sendId,
            dateTimeText(started),
            durum == QStringLiteral("SONUCU BİLİNMİYOR") ? none : QVariant(dateTimeText(ended)),
            QString::fromUtf8(Users[random.bounded(int(std::size(Users)))]),
            QString::fromLatin1(Computers[random.bounded(int(std::size(Computers)))]),
            random.bounded(50) == 0 ? testLink : liveLink,
            plateList[plate],
            random.bounded(3) == 0 ? plateList[(plate + 7) % PlateCount] : QString(QStringLiteral("")),
            QString::number(10000000000LL + qint64(plate) * 1234567LL),
            QStringLiteral(""),
            random.bounded(20) == 0 ? QStringLiteral("1") : QStringLiteral("2"),
            seferNo,
            waybills.join(QStringLiteral(", ")),
            durum,
            durum == QStringLiteral("HATA")
                ? QVariant(QStringLiteral("Servise bağlanılamadı: Connection refused"))
            : durum == QStringLiteral("SONUCU BİLİNMİYOR")
                ? QVariant(QStringLiteral("Bağlantı koptu; istek servise ulaşmış olabilir"))
                : none,
            keepsExchange ? QVariant(request) : none,
            keepsExchange ? QVariant(reply) : none,
        };
        // Values bind by position, once per exec, in the order of the prepared columns.
        for (const QVariant &value : sendValues)
            sendInsert.addBindValue(value);
        if (!sendInsert.exec())
            return rollback(sendInsert.lastError());

        for (int sira = 1; sira <= loadCount; ++sira) {
            const int sender = int(random.bounded(FirmCount));
            // The offset runs from 1 to 399, so the receiver is never the sender: sender 399 with
            // draw 0 gives (399 + 1) % 400 = 0.
            const int receiver = (sender + 1 + int(random.bounded(FirmCount - 1))) % FirmCount;
            const auto *from = Places[random.bounded(int(std::size(Places)))];
            const auto *to = Places[random.bounded(int(std::size(Places)))];
            // Loading starts up to four hours before the send; delivery is set for the next day at
            // 18:30.
            const QDateTime loaded = started.addSecs(-int(random.bounded(4 * 3600)));
            // A sent send accepts every load; a partial one accepts all but its last.
            const bool accepted = durum == QStringLiteral("GÖNDERİLDİ") ||
                                  (durum == QStringLiteral("KISMEN") && sira != loadCount);
            // HATA and unknown sends got no answer, so their loads have no result code or message.
            const bool answered =
                durum != QStringLiteral("HATA") && durum != QStringLiteral("SONUCU BİLİNMİYOR");
            // One accepted load in a hundred is cancelled, an hour after the send ended.
            const bool cancelled = accepted && random.bounded(100) == 0;
            // Left-to-right evaluation makes the message read referansNo + 1 before ++referansNo
            // stores that same number in REFERANS_NO. The two amounts step by halves and by
            // quarters.
            const QVariantList values{
                sendId,
                sira,
                waybills[sira - 1],
                taxNumbers[sender],
                titles[sender],
                taxNumbers[receiver],
                titles[receiver],
                QStringLiteral("TR"),
                QString::fromLatin1(from[0]),
                QString::fromLatin1(from[1]),
                QStringLiteral("TR"),
                QString::fromLatin1(to[0]),
                QString::fromLatin1(to[1]),
                loaded.date().toString(QStringLiteral("yyyy-MM-dd")),
                loaded.time().toString(QStringLiteral("HH:mm:00")),
                loaded.date().addDays(1).toString(QStringLiteral("yyyy-MM-dd")),
                QStringLiteral("18:30:00"),
                QString::number(1 + random.bounded(10)),
                QStringLiteral(""),
                QString::fromLatin1(Units[random.bounded(int(std::size(Units)))]),
                double(1 + random.bounded(25000)) / 2,
                double(500 + random.bounded(200000)) / 4,
                QStringLiteral(""),
                QStringLiteral(""),
                answered ? QVariant(accepted ? 0 : 23) : none,
                !answered ? none
                : accepted
                    ? QVariant(
                          QStringLiteral("Yük bildirimi kaydedildi. Referans No: %1").arg(referansNo + 1))
                    : QVariant(QString::fromUtf8(RefusalTexts[random.bounded(int(std::size(RefusalTexts)))])),
                accepted ? QVariant(++referansNo) : none,
                cancelled ? QVariant(dateTimeText(ended.addSecs(3600))) : none,
                cancelled ? QVariant(QStringLiteral("2")) : none,
                cancelled ? QVariant(QStringLiteral("Sistem Yöneticisi")) : none,
            };
            for (const QVariant &value : values)
                loadInsert.addBindValue(value);
            if (!loadInsert.exec())
                return rollback(loadInsert.lastError());
            ++*loads;
        }
    }
    // No statement stays active when the commit runs.
    sendInsert.finish();
    loadInsert.finish();
    if (!db.commit())
        return rollback(db.lastError());
    return true;
}

bool makeFile(const QString &file, const Shape &shape, qint64 *loads, QString *error)
{
    // The program's tables are created with no rows; generate fills them afterwards.
    if (!KorvaDb::createDatabase(file, {}, error))
        return false;
    // A named connection leaves the application's default connection untouched.
    const QString name = QStringLiteral("journal-data");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        // From here on each step runs through ok &&, so a failed open skips all the rest.
        ok = db.open();
        if (!ok)
            *error = db.lastError().text();
        QSqlQuery query(db);
        // The rows go in first and the indexes are built once over them, which is several times
        // faster than keeping nine indexes up to date row by row.
        QStringList indexes;
        for (const KorvaDb::Table &table : KorvaDb::schema()) {
            // Only the record tables lose their indexes; other tables keep theirs.
            if (!KorvaDb::isRecordTable(QString::fromLatin1(table.name)))
                continue;
            for (const KorvaDb::Index &index : table.indexes) {
                // CREATE statements are collected even after a failure, but they run only while ok
                // holds.
                ok = ok && query.exec(QStringLiteral("DROP INDEX %1").arg(QString::fromLatin1(index.name)));
                indexes << QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                               .arg(QString::fromLatin1(index.name), QString::fromLatin1(table.name),
                                    index.columns.join(QStringLiteral(", ")));
            }
        }
        ok = ok && query.exec(QStringLiteral("PRAGMA synchronous = OFF")) &&
             query.exec(QStringLiteral("PRAGMA journal_mode = MEMORY"));
        // The first error already set is kept.
        if (!ok && error->isEmpty())
            *error = query.lastError().text();
        query.finish(); // the journal mode's answer row would hold the transaction open
        // generate writes its own error text on failure.
        ok = ok && generate(db, shape, loads, error);
        for (const QString &statement : indexes) {
            // The first index that fails to build stops the rest.
            if (ok && !query.exec(statement)) {
                *error = query.lastError().text();
                ok = false;
            }
        }
        // Leaving the memory journal turns the file back to the write-ahead log that
        // korva-db create gave it, so the benchmarks write as the program does.
        ok = ok && query.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace JournalData
