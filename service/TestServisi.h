#pragma once
// Whether a service address is the ministry's test service or a local stand-in for the service
// (korva-sim, a test server): notifications sent there are not legal notifications, and an office
// that went live with such an address must see it at a glance.

#include <QString>

namespace TestServisi {

// The test service's path on the ministry's server.
inline const QString TestYolu = QStringLiteral("/services/g2g/kdgm/test/korvaesya");

// What the main window and the trip window show while the address is such a one.
inline const QString Uyari = QStringLiteral("TEST SERVİSİ: bildirimler yasal değildir");

// True for an address whose path is the test path, or whose host is this computer (localhost,
// 127.0.0.1 and the rest of 127.0.0.0/8, ::1); a query such as "?wsdl" does not matter.
bool mi(const QString &adres);

} // namespace TestServisi
