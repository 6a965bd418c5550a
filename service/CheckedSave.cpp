#include "CheckedSave.h"

namespace CheckedSave {

bool writeAll(QIODevice &out, QByteArrayView bytes)
{
    const char *data = bytes.data();
    for (qint64 left = bytes.size(); left > 0;) {
        const qint64 taken = out.write(data, left);
        if (taken <= 0)
            return false;
        data += taken;
        left -= taken;
    }
    return true;
}

bool finish(QSaveFile &file)
{
    return (file.flush() || file.flush()) && file.commit();
}

bool writeWhole(const QString &path, QByteArrayView bytes, QString *reason)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && writeAll(file, bytes) && finish(file))
        return true;
    if (reason)
        *reason = file.errorString();
    return false;
}

} // namespace CheckedSave
