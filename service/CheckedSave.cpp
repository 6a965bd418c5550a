#include "CheckedSave.h"

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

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

bool syncToDisk(QFileDevice &file)
{
    const int handle = file.handle();
    if (handle < 0)
        return false;
#ifdef Q_OS_WIN
    return _commit(handle) == 0;
#else
    return fsync(handle) == 0;
#endif
}

bool finish(QSaveFile &file)
{
    // Without the sync, a power cut right after the rename can leave an empty file where the
    // old one was: the rename may reach the disk before the bytes do.
    return (file.flush() || file.flush()) && syncToDisk(file) && file.commit();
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
