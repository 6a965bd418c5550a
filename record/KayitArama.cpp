#include "KayitArama.h"

#include "Schema.h"
#include "YukAlanlari.h"

#include <QSet>
#include <QSqlError>
#include <QSqlRecord>

namespace KayitArama {

namespace {

const QString ZamanBicimi = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");

// The columns of the title filter in sutunlar().
constexpr int GonderenUnvani = 11;
constexpr int AliciUnvani = 13;

// A LIKE pattern that matches texts beginning with text, its own % _ and \ taken literally.
QString baslayan(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('%'), QLatin1String("\\%"));
    escaped.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return escaped + QLatin1Char('%');
}

// A text folded the Turkish way, its Turkish letters in their plain forms, as the pickers'
// searches compare (I is ı and İ is i before lower-casing; ç ğ ı ö ş ü read as c g i o s u), so
// "sisli", "şişli" and "ŞİŞLİ" are one. The library stays free of the widgets' common folder.
QString sade(const QString &text)
{
    QString folded;
    folded.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'I' && i + 1 < text.size() && text.at(i + 1).unicode() == u'\u0307') {
            folded.append(u'i'); // a capital I with a combining dot is the dotted İ
            ++i;
        } else if (c == u'I') {
            folded.append(QChar(u'\u0131'));
        } else if (c == u'\u0130') {
            folded.append(u'i');
        } else {
            folded.append(text.at(i));
        }
    }
    folded = folded.toLower();
    for (QChar &c : folded) {
        switch (c.unicode()) {
        case u'\u00e7': c = u'c'; break; // ç
        case u'\u011f': c = u'g'; break; // ğ
        case u'\u0131': c = u'i'; break; // ı
        case u'\u00ee': c = u'i'; break; // î
        case u'\u00f6': c = u'o'; break; // ö
        case u'\u015f': c = u's'; break; // ş
        case u'\u00fc': c = u'u'; break; // ü
        case u'\u00fb': c = u'u'; break; // û
        case u'\u00e2': c = u'a'; break; // â
        default: break;
        }
    }
    return folded;
}

// A name of the record's tables, quoted: PostgreSQL keeps the upper case of a quoted name only
// (an unquoted one is folded to lower case and not found), and SQLite takes the quotes alike.
QString ad(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// "k.NAME" as k."NAME".
QString alanAdi(const char *alan)
{
    const QString text = QString::fromLatin1(alan);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    return dot < 0 ? ad(text) : text.left(dot + 1) + ad(text.mid(dot + 1));
}

bool rakamlar(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// More titles than this in a search's list make the query no quicker than reading the rows.
constexpr qsizetype EnCokUnvan = 500;

// The titles of the record, senders' and receivers', each once, that contain the folded text,
// found by stepping from one title to the next greater one on the title's index, so the cost
// grows with the firms, not with the loads. False when the database cannot step this way or more
// than EnCokUnvan titles match: the rows are then tested as they are read, as before.
// *hepsi counts the distinct titles read.
bool eslesenUnvanlar(const QSqlDatabase &db, const QString &katlanmis, QStringList *unvanlar,
                     qsizetype *hepsi)
{
    QSet<QString> found;
    QSet<QString> all;
    for (const char *column : {"GONDEREN_UNVAN", "ALICI_UNVAN"}) {
        const QString name = ad(QString::fromLatin1(column));
        const QString table = ad(KorvaDb::RecordLoadTable);
        QSqlQuery query(db);
        query.setForwardOnly(true);
        const QString sql = QStringLiteral("WITH RECURSIVE t(u) AS (SELECT MIN(%1) FROM %2 UNION ALL "
                                           "SELECT (SELECT MIN(%1) FROM %2 WHERE %1 > t.u) FROM t "
                                           "WHERE t.u IS NOT NULL) SELECT u FROM t WHERE u IS NOT NULL")
                                .arg(name, table);
        if (!query.exec(sql))
            return false;
        while (query.next()) {
            const QString unvan = query.value(0).toString();
            all.insert(unvan);
            if (!found.contains(unvan) && sade(unvan).contains(katlanmis)) {
                found.insert(unvan);
                if (found.size() > EnCokUnvan)
                    return false;
            }
        }
        if (query.lastError().isValid())
            return false;
    }
    *hepsi = all.size();
    *unvanlar = QStringList(found.begin(), found.end());
    unvanlar->sort();
    return true;
}

// The sends whose loads have one of the titles (list: their placeholders), at most EnCokUnvan
// of them; false when there are more or the query cannot run.
bool gonderimler(const QSqlDatabase &db, const QString &list, const QStringList &unvanlar, QList<qint64> *ids)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("SELECT DISTINCT \"BILDIRIM_KAYDI_ID\" FROM ") +
                       ad(KorvaDb::RecordLoadTable) + QStringLiteral(" WHERE \"GONDEREN_UNVAN\" IN (") +
                       list + QStringLiteral(") OR \"ALICI_UNVAN\" IN (") + list + QStringLiteral(")")))
        return false;
    for (int twice = 0; twice < 2; ++twice)
        for (const QString &unvan : unvanlar)
            query.addBindValue(unvan);
    if (!query.exec())
        return false;
    while (query.next()) {
        *ids << query.value(0).toLongLong();
        if (ids->size() > EnCokUnvan)
            return false;
    }
    return !query.lastError().isValid();
}

QVariant degerOf(const QVariant &stored, Tur tur)
{
    if (stored.isNull())
        return QVariant();
    switch (tur) {
    case Tur::Metin: return stored.toString();
    case Tur::Zaman: {
        const QDateTime moment = QDateTime::fromString(stored.toString(), ZamanBicimi);
        return moment.isValid() ? QVariant(moment) : QVariant(stored.toString());
    }
    case Tur::Tamsayi: return stored.toLongLong();
    case Tur::Sayi: return stored.toDouble();
    }
    return stored;
}

// The titles of the send's columns in the detail; the load's fields are titled as the editor
// labels them.
const QList<QPair<const char *, const char *>> &kayitBasliklari()
{
    static const QList<QPair<const char *, const char *>> titles = {
        {"BASLAMA_ZAMANI", "Gönderim Başlangıcı"},
        {"BITIS_ZAMANI", "Gönderim Bitişi"},
        {"KULLANICI", "Kullanıcı"},
        {"BILGISAYAR", "Bilgisayar"},
        {"ADRES", "Servis Adresi"},
        {"PLAKA1", "Plaka 1"},
        {"PLAKA2", "Plaka 2"},
        {"SOFOR1_TC_NO", "Şoför 1 TC No"},
        {"SOFOR2_TC_NO", "Şoför 2 TC No"},
        {"TASIMA_TURU_KODU", "Taşıma Türü Kodu"},
        {"FIRMA_SEFER_NO", "Firma Sefer No"},
        {"FIRMA_YUK_NO", "Yük Numaraları"},
        {"DURUM", "Durum"},
        {"HATA", "Hata"},
    };
    return titles;
}

const QList<QPair<const char *, const char *>> &yukSonucBasliklari()
{
    static const QList<QPair<const char *, const char *>> titles = {
        {"SIRA", "Sıra"},
        {"SONUC_KODU", "Sonuç Kodu"},
        {"SONUC_MESAJI", "Sonuç Mesajı"},
        {"REFERANS_NO", "Referans No"},
        {"IPTAL_ZAMANI", "İptal Zamanı"},
        {"IPTAL_TUR_KODU", "İptal Tür Kodu"},
        {"IPTAL_EDEN", "İptal Eden"},
    };
    return titles;
}

QString gosterilen(const QVariant &stored)
{
    if (stored.isNull())
        return QString();
    const QString text = stored.toString();
    const QDateTime moment = QDateTime::fromString(text, ZamanBicimi);
    return moment.isValid() ? moment.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) : text;
}

// A load field's value read back from its column, as the field keeps it.
QVariant alanDegeri(const YukAlanlari::Alan &alan, const QVariant &stored)
{
    if (stored.isNull())
        return QVariant();
    switch (alan.kind) {
    case YukAlanlari::Kind::Text: return stored.toString();
    case YukAlanlari::Kind::Date: return QDate::fromString(stored.toString(), QStringLiteral("yyyy-MM-dd"));
    case YukAlanlari::Kind::Time: return QTime::fromString(stored.toString(), QStringLiteral("HH:mm:ss"));
    case YukAlanlari::Kind::Real: return stored.toDouble();
    case YukAlanlari::Kind::Amount: return QVariant::fromValue(Amount::fromDouble(stored.toDouble()));
    }
    return QVariant();
}

} // namespace

QStringList durumlar()
{
    return {Gonderiliyor, Gonderildi, Kismen, Reddedildi, Hata, SonucuBilinmiyor};
}

const QList<Sutun> &sutunlar()
{
    static const QList<Sutun> columns = {
        {"Gönderim Zamanı", "k.BASLAMA_ZAMANI", Tur::Zaman},
        {"Kullanıcı", "k.KULLANICI", Tur::Metin},
        {"Bilgisayar", "k.BILGISAYAR", Tur::Metin},
        {"Servis Adresi", "k.ADRES", Tur::Metin},
        {"Plaka 1", "k.PLAKA1", Tur::Metin},
        {"Plaka 2", "k.PLAKA2", Tur::Metin},
        {"Sefer No", "k.FIRMA_SEFER_NO", Tur::Metin},
        {"Durum", "k.DURUM", Tur::Metin},
        {"Sıra", "y.SIRA", Tur::Tamsayi},
        {"Yük No", "y.FIRMA_YUK_NO", Tur::Metin},
        {"Gönderen V.No.", "y.GONDEREN_VERGI_NO", Tur::Metin},
        {"Gönderen Ünvanı", "y.GONDEREN_UNVAN", Tur::Metin},
        {"Alıcı V.No", "y.ALICI_VERGI_NO", Tur::Metin},
        {"Alıcı Ünvanı", "y.ALICI_UNVAN", Tur::Metin},
        {"Yük Cins ID", "y.YUK_CINS_ID", Tur::Metin},
        {"Açıklama", "y.YUK_DIGER_ACIKLAMA", Tur::Metin},
        {"Miktarı", "y.YUK_MIKTARI", Tur::Sayi},
        {"Birimi", "y.YUK_BIRIMI", Tur::Metin},
        {"Sonuç Kodu", "y.SONUC_KODU", Tur::Tamsayi},
        {"Sonuç Mesajı", "y.SONUC_MESAJI", Tur::Metin},
        {"Referans No", "y.REFERANS_NO", Tur::Tamsayi},
        {"İptal Zamanı", "y.IPTAL_ZAMANI", Tur::Zaman},
        {"İptal Tür Kodu", "y.IPTAL_TUR_KODU", Tur::Metin},
        {"İptal Eden", "y.IPTAL_EDEN", Tur::Metin},
    };
    return columns;
}

QString metin(const QVariant &deger, Tur tur)
{
    if (deger.isNull())
        return QString();
    if (tur == Tur::Zaman && deger.typeId() == QMetaType::QDateTime)
        return deger.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    if (tur == Tur::Sayi)
        return QString::number(deger.toDouble(), 'g', 15);
    return deger.toString();
}

Imlec::Imlec(const QSqlDatabase &db, const Filtre &filtre) : m_query(db)
{
    QStringList fields;
    for (const Sutun &sutun : sutunlar())
        fields << alanAdi(sutun.alan);
    fields << alanAdi("k.ID") << alanAdi("y.ID");

    QStringList where{QStringLiteral("k.\"BASLAMA_ZAMANI\" >= ?"),
                      QStringLiteral("k.\"BASLAMA_ZAMANI\" < ?")};
    QVariantList values{filtre.baslangic.toString(QStringLiteral("yyyy-MM-dd")),
                        filtre.bitis.addDays(1).toString(QStringLiteral("yyyy-MM-dd"))};
    const QString like = QStringLiteral(" LIKE ? ESCAPE '\\'");

    const QString plaka = filtre.plaka.trimmed().toUpper();
    if (!plaka.isEmpty()) {
        where << QStringLiteral("(k.\"PLAKA1\"") + like + QStringLiteral(" OR k.\"PLAKA2\"") + like +
                     QLatin1Char(')');
        values << baslayan(plaka) << baslayan(plaka);
    }
    const QString referans = filtre.referansNo.trimmed();
    if (!referans.isEmpty()) {
        // Only a whole number can be a reference number: anything else finds nothing.
        bool ok = false;
        const qint64 number = referans.toLongLong(&ok);
        where << QStringLiteral("y.\"REFERANS_NO\" = ?");
        values << (ok && rakamlar(referans) ? number : qint64(-1));
    }
    const QString no = filtre.yukVeyaSeferNo.trimmed();
    if (!no.isEmpty()) {
        where << QStringLiteral("(y.\"FIRMA_YUK_NO\"") + like + QStringLiteral(" OR k.\"FIRMA_SEFER_NO\"") +
                     like + QLatin1Char(')');
        values << baslayan(no) << baslayan(no);
    }
    const QString taraf = filtre.taraf.trimmed();
    bool unvanIndeksi = false;
    if (rakamlar(taraf)) {
        where << QStringLiteral("(y.\"GONDEREN_VERGI_NO\"") + like +
                     QStringLiteral(" OR y.\"ALICI_VERGI_NO\"") + like + QLatin1Char(')');
        values << baslayan(taraf) << baslayan(taraf);
    } else if (!taraf.isEmpty()) {
        m_tarafKatlanmis = sade(taraf);
        // The titles that match are looked up first, so that a rare one over years of sends is
        // found on the titles' indexes; the rows read are still tested, as the list may be too
        // long to be of use.
        QStringList unvanlar;
        qsizetype hepsi = 0;
        if (eslesenUnvanlar(db, m_tarafKatlanmis, &unvanlar, &hepsi)) {
            // A rare title over months or years is read on the titles' indexes and its few loads
            // sorted; SQLite takes that way only when the loads are joined, not left-joined (a
            // left join keeps the sends outermost, walked on the date index, which for a rare
            // title is every send of the range). The join loses nothing: a send without loads
            // has no title to match. A short range or a common title keeps the date index, on
            // which the newest rows come first and soon.
            unvanIndeksi = unvanlar.size() * 10 <= hepsi && filtre.baslangic.daysTo(filtre.bitis) > 31;
            if (unvanlar.isEmpty()) {
                where << QStringLiteral("1 = 0");
            } else {
                QStringList marks(unvanlar.size(), QStringLiteral("?"));
                const QString list = marks.join(QStringLiteral(", "));
                where << QStringLiteral("(y.\"GONDEREN_UNVAN\" IN (") + list +
                             QStringLiteral(") OR y.\"ALICI_UNVAN\" IN (") + list + QStringLiteral("))");
                for (int twice = 0; twice < 2; ++twice)
                    for (const QString &unvan : unvanlar)
                        values << unvan;
                // PostgreSQL reckons a title it has no statistics for at a few thousand loads and
                // joins them to every send of the range read whole; naming the few sends lets
                // both databases read them on the key.
                QList<qint64> kayitlar;
                if (unvanIndeksi && gonderimler(db, list, unvanlar, &kayitlar)) {
                    QStringList ids;
                    for (const qint64 id : kayitlar)
                        ids << QString::number(id);
                    where << QStringLiteral("k.\"ID\" IN (") +
                                 (ids.isEmpty() ? QStringLiteral("NULL") : ids.join(QStringLiteral(", "))) +
                                 QLatin1Char(')');
                }
            }
        }
    }
    if (!filtre.durum.isEmpty()) {
        where << QStringLiteral("k.\"DURUM\" = ?");
        values << filtre.durum;
    }

    // A send whose loads are not on record still shows, as one row without a load.
    const QString sql = QStringLiteral("SELECT ") + fields.join(QStringLiteral(", ")) +
                        QStringLiteral(" FROM ") + ad(KorvaDb::RecordTable) +
                        (unvanIndeksi ? QStringLiteral(" k JOIN ") : QStringLiteral(" k LEFT JOIN ")) +
                        ad(KorvaDb::RecordLoadTable) +
                        QStringLiteral(" y ON y.\"BILDIRIM_KAYDI_ID\" = k.\"ID\" WHERE ") +
                        where.join(QStringLiteral(" AND ")) +
                        QStringLiteral(" ORDER BY k.\"BASLAMA_ZAMANI\" DESC, k.\"ID\" DESC, y.\"SIRA\"");
    m_query.setForwardOnly(true);
    if (!m_query.prepare(sql)) {
        m_hata = m_query.lastError().text();
        return;
    }
    for (const QVariant &value : values)
        m_query.addBindValue(value);
    if (!m_query.exec())
        m_hata = m_query.lastError().text();
}

bool Imlec::sonraki(Satir &satir)
{
    if (!gecerli() || m_bitti)
        return false;
    const QList<Sutun> &columns = sutunlar();
    while (m_query.next()) {
        if (!m_tarafKatlanmis.isEmpty() &&
            !sade(m_query.value(GonderenUnvani).toString()).contains(m_tarafKatlanmis) &&
            !sade(m_query.value(AliciUnvani).toString()).contains(m_tarafKatlanmis))
            continue;
        satir.degerler.clear();
        satir.degerler.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i)
            satir.degerler << degerOf(m_query.value(i), columns[i].tur);
        satir.kayitId = m_query.value(int(columns.size())).toLongLong();
        satir.yukId = m_query.value(int(columns.size()) + 1).toLongLong();
        return true;
    }
    // The statement lets go of the database once the last row is read.
    m_bitti = true;
    m_query.finish();
    return false;
}

Model::Model(QObject *parent) : QAbstractTableModel(parent) {}

Model::~Model() = default;

QString Model::ara(const QSqlDatabase &db, const Filtre &filtre)
{
    beginResetModel();
    m_satirlar.clear();
    m_imlec = std::make_unique<Imlec>(db, filtre);
    const QString error = m_imlec->hata();
    if (!error.isEmpty())
        m_imlec.reset();
    endResetModel();
    if (error.isEmpty())
        fetchMore(QModelIndex());
    return error;
}

void Model::temizle()
{
    beginResetModel();
    m_satirlar.clear();
    m_imlec.reset();
    endResetModel();
}

int Model::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_satirlar.size());
}

int Model::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(sutunlar().size());
}

QVariant Model::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_satirlar.size())
        return QVariant();
    const QVariant &value = m_satirlar.at(index.row()).degerler.value(index.column());
    const Tur tur = sutunlar().at(index.column()).tur;
    if (role == Qt::DisplayRole) {
        if (index.column() < IlkYukSutunu && index.row() > 0 &&
            m_satirlar.at(index.row() - 1).kayitId == m_satirlar.at(index.row()).kayitId)
            return QString();
        return metin(value, tur);
    }
    if (role == Qt::EditRole)
        return value;
    if (role == Qt::TextAlignmentRole && (tur == Tur::Tamsayi || tur == Tur::Sayi))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return QVariant();
}

QVariant Model::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < sutunlar().size())
        return QString::fromUtf8(sutunlar().at(section).baslik);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool Model::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_imlec != nullptr;
}

void Model::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid() || !m_imlec)
        return;
    QList<Satir> page;
    Satir satir;
    while (page.size() < Sayfa && m_imlec->sonraki(satir))
        page << satir;
    if (page.size() < Sayfa)
        m_imlec.reset();
    if (page.isEmpty())
        return;
    beginInsertRows(QModelIndex(), int(m_satirlar.size()), int(m_satirlar.size() + page.size() - 1));
    m_satirlar << page;
    endInsertRows();
}

Ayrinti ayrinti(const QSqlDatabase &db, qint64 kayitId, qint64 yukId)
{
    Ayrinti result;
    QSqlQuery kayit(db);
    kayit.prepare(QStringLiteral("SELECT * FROM ") + ad(KorvaDb::RecordTable) +
                  QStringLiteral(" WHERE \"ID\" = ?"));
    kayit.addBindValue(kayitId);
    if (kayit.exec() && kayit.next()) {
        for (const auto &[column, title] : kayitBasliklari())
            result.alanlar << qMakePair(QString::fromUtf8(title),
                                        gosterilen(kayit.value(QString::fromLatin1(column))));
        result.istekXml = kayit.value(QStringLiteral("ISTEK_XML")).toString();
        result.yanitXml = kayit.value(QStringLiteral("YANIT_XML")).toString();
    }
    if (yukId == 0)
        return result;
    QSqlQuery yuk(db);
    yuk.prepare(QStringLiteral("SELECT * FROM ") + ad(KorvaDb::RecordLoadTable) +
                QStringLiteral(" WHERE \"ID\" = ?"));
    yuk.addBindValue(yukId);
    if (!yuk.exec() || !yuk.next())
        return result;
    for (const YukAlanlari::Alan &alan : YukAlanlari::Alanlar)
        result.alanlar << qMakePair(QString::fromUtf8(alan.label),
                                    gosterilen(yuk.value(KorvaDb::loadColumnName(alan.name.data()))));
    for (const auto &[column, title] : yukSonucBasliklari())
        result.alanlar << qMakePair(QString::fromUtf8(title),
                                    gosterilen(yuk.value(QString::fromLatin1(column))));
    return result;
}

uKorva::WS::TYukBilgisi yeniSefer(const QSqlDatabase &db, qint64 kayitId, const QDateTime &simdi)
{
    uKorva::WS::TYukBilgisi bilgi;
    QSqlQuery kayit(db);
    kayit.prepare(QStringLiteral("SELECT \"PLAKA1\", \"PLAKA2\", \"SOFOR1_TC_NO\", \"SOFOR2_TC_NO\", "
                                 "\"TASIMA_TURU_KODU\" FROM ") +
                  ad(KorvaDb::RecordTable) + QStringLiteral(" WHERE \"ID\" = ?"));
    kayit.addBindValue(kayitId);
    if (!kayit.exec() || !kayit.next())
        return bilgi;
    bilgi.Plaka1 = kayit.value(0).toString();
    bilgi.Plaka2 = kayit.value(1).toString();
    bilgi.Sofor1TCNo = kayit.value(2).toString();
    bilgi.Sofor2TCNo = kayit.value(3).toString();
    bilgi.TasimaTuruKodu = kayit.value(4).toString();

    QStringList columns;
    for (const YukAlanlari::Alan &alan : YukAlanlari::Alanlar)
        columns << ad(KorvaDb::loadColumnName(alan.name.data()));
    QSqlQuery yukler(db);
    yukler.setForwardOnly(true);
    yukler.prepare(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                   ad(KorvaDb::RecordLoadTable) +
                   QStringLiteral(" WHERE \"BILDIRIM_KAYDI_ID\" = ? ORDER BY \"SIRA\""));
    yukler.addBindValue(kayitId);
    if (!yukler.exec())
        return bilgi;
    // The new trip leaves now: its loads are loaded and unloaded from now on, to the minute.
    const QDate bugun = simdi.date();
    const QTime saat(simdi.time().hour(), simdi.time().minute());
    while (yukler.next()) {
        uKorva::WS::TYuk yuk;
        for (int i = 0; i < YukAlanlari::Count; ++i)
            YukAlanlari::Alanlar[i].set(yuk, alanDegeri(YukAlanlari::Alanlar[i], yukler.value(i)));
        yuk.YuklemeTarihi = bugun;
        yuk.YuklemeSaati = saat;
        yuk.BosaltmaTarihi = bugun;
        yuk.BosaltmaSaati = saat;
        bilgi.Yukler << yuk;
    }
    return bilgi;
}

} // namespace KayitArama
