#pragma once
// The notice after a sign-in about sends whose outcome is unknown: a trip whose request left
// but whose answer never came (a cut connection, a crash) may or may not be at the service.
// The notice lists them and, when the operator asks, reconciles each with the service and shows
// what it found, so nobody sends a trip twice or forgets one the service never got.

#include <QSqlDatabase>
#include <QString>

namespace UnknownOutcomeNotice {

inline const QString Caption = QStringLiteral("Sonucu Bilinmeyen Gönderimler");
inline const QString QueryButton = QStringLiteral("Sonucu Sorgula");
inline const QString LaterButton = QStringLiteral("Daha Sonra");

// Shows the notice when the record holds such sends of this computer or this user; does nothing
// otherwise. Reconciling needs the service settings already handed to the service layer.
void show(QSqlDatabase db, const QString &bilgisayar, const QString &kullanici);

} // namespace UnknownOutcomeNotice
