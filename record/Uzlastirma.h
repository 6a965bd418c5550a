#pragma once
// The reconciliation of a send whose outcome is unknown: the record says a trip left (its
// request may or may not have reached the service), so the service is asked what it holds for
// that plate and those days, and the send's loads are matched to the notifications found there.
// Matched loads get their reference numbers, the rest are marked not received, and the send's
// state becomes "GÖNDERİLDİ", "KISMEN" or "HATA", so the operator knows whether to send again.
//
// Only the list and detail queries of the service are used; neither raises a notification
// moment, so nothing that hangs on a send takes these queries for one.

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace Uzlastirma {

// The states of BILDIRIM_KAYDI.DURUM that this unit reads and writes.
inline const QString Gonderiliyor = QStringLiteral("GÖNDERİLİYOR");
inline const QString Gonderildi = QStringLiteral("GÖNDERİLDİ");
inline const QString Kismen = QStringLiteral("KISMEN");
inline const QString Hata = QStringLiteral("HATA");
inline const QString SonucuBilinmiyor = QStringLiteral("SONUCU BİLİNMİYOR");

// What a load matched at the service is marked with, and one that was not.
inline const QString BulunduMesaji = QStringLiteral("Serviste bulundu (sonradan sorgulandı)");
inline const QString BulunamadiMesaji = QStringLiteral("Serviste bulunamadı");
// BILDIRIM_KAYDI.HATA of a send the service never got, and of one it got only in part.
inline const QString HicAlinmadiHatasi = QStringLiteral("Servis bu seferi almamış; yeniden gönderilebilir.");
inline const QString KismenAlindiHatasi =
    QStringLiteral("Servis bu seferin bazı yüklerini almamış; alınmayanlar yeniden gönderilebilir.");

// A "GÖNDERİLİYOR" row younger than this may belong to a send still under way (on another
// computer, or korva-cli), so it is left alone.
inline constexpr int StaleSendMinutes = 10;

struct Sonuc {
    QString hata;              // empty when the reconciliation ran; otherwise why nothing changed
    QString durum;             // the send's new DURUM
    int bulunan = 0;           // loads the service holds
    int iptalEdilmis = 0;      // of those, notifications the service shows as cancelled
    int bulunamayan = 0;       // loads the service does not hold
    QList<qint64> referanslar; // the reference numbers found, in the order of the loads

    bool basarili() const { return hata.isEmpty(); }
};

// Asks the service (uKorva::WS, with its module state as configured) about the send of record
// row kayitId and writes what it found into the record, in one transaction. A failed service
// call, a reply that does not convert, a row in another state, a send made to another service
// address or a database error changes nothing and comes back in Sonuc::hata.
Sonuc uzlastir(QSqlDatabase db, qint64 kayitId);

// The result in Turkish, for a message box.
QString sonucMetni(const Sonuc &sonuc);

// A send whose outcome is unknown, as the sign-in notice lists it.
struct Bekleyen {
    qint64 id = 0;
    QString plaka;
    QDateTime baslama;
    QString seferNo;
};

// The sends of this computer or of this user whose outcome is unknown ("SONUCU BİLİNMİYOR", or
// a "GÖNDERİLİYOR" older than StaleSendMinutes), oldest first. Empty when the database has no
// record tables or cannot be read: the notice is a courtesy and never stands in a sign-in's way.
QList<Bekleyen> bekleyenler(QSqlDatabase db, const QString &bilgisayar, const QString &kullanici);

} // namespace Uzlastirma
