#pragma once
// The searches of the record of notifications sent: the loads of the sends that match a filter,
// each joined with its send, newest send first and the loads of one send in the order they were
// sent. Every filter but the party's title is a bound condition of one query; the title is
// matched the Turkish way ("sisli" finds "ŞİŞLİ"), which no database's LIKE does alike, so it is
// tested here on the rows the query reads. Rows are read from a forward-only query as they are
// asked for, never all at once: the window's model, the exports and the benchmarks share it.

#include "uKorva_WS.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <memory>

namespace KayitArama {

// The states of a send, as DURUM holds them.
inline const QString Gonderiliyor = QStringLiteral("GÖNDERİLİYOR");
inline const QString Gonderildi = QStringLiteral("GÖNDERİLDİ");
inline const QString Kismen = QStringLiteral("KISMEN");
inline const QString Reddedildi = QStringLiteral("REDDEDİLDİ");
inline const QString Hata = QStringLiteral("HATA");
inline const QString SonucuBilinmiyor = QStringLiteral("SONUCU BİLİNMİYOR");
QStringList durumlar();

// What the operator searches by; an empty text does not restrict.
struct Filtre {
    QDate baslangic = QDate::currentDate(); // first day of BASLAMA_ZAMANI
    QDate bitis = QDate::currentDate();     // last day, included
    QString plaka;                          // the beginning of PLAKA1 or PLAKA2
    QString referansNo;                     // a whole reference number
    QString yukVeyaSeferNo;                 // the beginning of the load's waybill or the trip number
    QString taraf;                          // sender or receiver: the beginning of a tax number, or
                                            // a part of a title, Turkish-folded
    QString durum;                          // one of durumlar()
};

enum class Tur { Metin, Zaman, Tamsayi, Sayi };

// A column of a result row: the title the grid and the exports show, the record's column, its kind.
struct Sutun {
    const char *baslik; // UTF-8
    const char *alan;   // "k." a column of the send, "y." one of the load
    Tur tur;
};

// The columns of a result row, in the order the grid and the exports show them.
const QList<Sutun> &sutunlar();
// Places in sutunlar() that the window's commands read.
enum SutunNo {
    GonderimZamani = 0,
    Plaka1 = 4,
    Durum = 7,
    IlkYukSutunu = 8, // the load's columns begin here; those before it are the send's
    ReferansNo = 20,
    IptalZamani = 21,
};

// One load of the result: the values of sutunlar() (a null QVariant where the record holds none;
// a QDateTime for a moment, qint64 for a whole number, double for a quantity), and the keys.
struct Satir {
    qint64 kayitId = 0; // BILDIRIM_KAYDI.ID
    qint64 yukId = 0;   // BILDIRIM_KAYDI_YUK.ID; 0 for a send without loads on record
    QList<QVariant> degerler;
};

// Reads the rows of one search from a forward-only query.
class Imlec {
public:
    Imlec(const QSqlDatabase &db, const Filtre &filtre);
    // False when the query could not run (hata() says why).
    bool gecerli() const { return m_hata.isEmpty(); }
    QString hata() const { return m_hata; }
    // The next row that matches, false once there are no more.
    bool sonraki(Satir &satir);

private:
    QSqlQuery m_query;
    QString m_tarafKatlanmis; // the title filter, folded; empty when it does not apply
    QString m_hata;
    bool m_bitti = false;
};

// The result of a search for a grid: rows are read as the view asks for them, a page at a time.
// The loads of one send are grouped: the send's columns are shown on its first load only (the
// edit role still holds them on every row).
class Model : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit Model(QObject *parent = nullptr);
    ~Model() override;

    // Runs the search anew; the error text of a query that failed, empty otherwise.
    QString ara(const QSqlDatabase &db, const Filtre &filtre);
    void temizle();

    const Satir &satir(int row) const { return m_satirlar.at(row); }
    // Rows read so far.
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    static constexpr int Sayfa = 200; // rows read at a time

private:
    std::unique_ptr<Imlec> m_imlec;
    QList<Satir> m_satirlar;
};

// A value of a result row as a grid or a text file shows it: a moment "dd.MM.yyyy HH:mm:ss".
QString metin(const QVariant &deger, Tur tur);

// Every field of one send and one of its loads as the record holds them, a title and a text per
// field in the table's order; then ISTEK_XML and YANIT_XML.
struct Ayrinti {
    QList<QPair<QString, QString>> alanlar;
    QString istekXml;
    QString yanitXml;
};
Ayrinti ayrinti(const QSqlDatabase &db, qint64 kayitId, qint64 yukId);

// The trip of one send as it was sent (plates, drivers, transport type, trip number, every load
// in the order sent), its loading and unloading dates and times set to now, to be sent as a new
// trip. Empty (no loads) when the send is not on record.
uKorva::WS::TYukBilgisi yeniSefer(const QSqlDatabase &db, qint64 kayitId, const QDateTime &simdi);

} // namespace KayitArama
