#pragma once
// The service's reply in the encoding it declares, turned into the UTF-8 that the reader and the
// exchange log take.

#include <QByteArray>
#include <QByteArrayView>

namespace korvaesya::soap {

// Returns body as UTF-8 without byte-order mark, its XML declaration (if any) naming UTF-8. A body
// already in UTF-8 comes back unchanged but for a byte-order mark. Throws SoapCallError for an
// encoding that cannot be decoded, a body that does not fit the encoding it declares, and an
// MTOM/XOP or other multipart reply (contentType: the reply's Content-Type value).
QByteArray replyAsUtf8(QByteArray body, QByteArrayView contentType);

} // namespace korvaesya::soap
