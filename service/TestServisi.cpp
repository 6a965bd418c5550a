/*
 * Decides, from the parsed URL alone and without any name lookup, whether an address uses the test
 * path or points at this computer.
 */
#include "TestServisi.h"

#include <QHostAddress>
#include <QUrl>

namespace TestServisi {

bool mi(const QString &adres)
{
    const QUrl url(adres.trimmed());
    QString path = url.path();
    // Trailing slashes are dropped, keeping a lone "/", so that the test path with a final slash
    // matches too.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    if (path.compare(TestYolu, Qt::CaseInsensitive) == 0)
        return true;
    QString host = url.host();
    if (host.endsWith(QLatin1Char('.')))
        host.chop(1); // "localhost." names the same host
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // Only an IP literal parses. Any other host name gives a null address and so false.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace TestServisi
