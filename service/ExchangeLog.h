#pragma once
// The exchange log: the latest request and reply of each operation as request_<operation>.xml
// and response_<operation>.xml, UTF-8 without byte-order mark, every line ending in CR LF.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QIODevice;

namespace korvaesya::soap {

// The file that writeExchangeLog writes for that prefix and operation: prefix + operation + ".xml" in folder.
QString exchangeLogPath(const QString &folder, const QString &prefix, const QString &operation);

// Writes prefix + operation + ".xml" into folder, every line of xml ending in CR LF. A folder that cannot be
// created is silently left without a log; a file that cannot be written whole throws SoapCallError naming the
// file and the system's reason, and an earlier file of that name stays as it was.
void writeExchangeLog(const QString &folder, const QString &prefix, const QString &operation,
                      const QByteArray &xml);

// Writes text with each line ended by CR LF, the last one too; CR, LF and CR LF each end a line.
// False when the device takes less than all of it (its errorString() says why).
bool writeCrLfLines(QIODevice &out, QByteArrayView text);

} // namespace korvaesya::soap
