#include "CheckedSave.h"

namespace CheckedSave {

bool finish(QSaveFile &file)
{
    return (file.flush() || file.flush()) && file.commit();
}

bool writeWhole(const QString &path, QByteArrayView bytes, QString *reason)
{
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    // What was taken in part is tried again, so that a full disk reports its reason.
    const char *data = bytes.data();
    for (qint64 left = bytes.size(); written && left > 0;) {
        const qint64 taken = file.write(data, left);
        written = taken > 0;
        data += taken;
        left -= taken;
    }
    if (written && finish(file))
        return true;
    if (reason)
        *reason = file.errorString();
    return false;
}

} // namespace CheckedSave
