#pragma once
// Files written whole or not at all. QSaveFile::commit() renames a file that a full disk left
// short and reports success (the write error shows only at the flush), so every save here
// checks the bytes written and flushes itself before the commit.

#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

class QFileDevice;
class QIODevice;

namespace CheckedSave {

// Writes every byte to out; what was taken in part is tried again, so that a device that stops
// taking bytes (a full disk) reports why in its errorString(). False when a write takes nothing.
bool writeAll(QIODevice &out, QByteArrayView bytes);

// Writes what the system holds of file to the disk itself; false when the system could not.
bool syncToDisk(QFileDevice &file);

// Flushes, syncs to the disk and only then commits (renames into place) a save file written by
// the caller; a flush taken in part is tried once
// more, so that the file reports why. False on failure, with the reason in file.errorString().
bool finish(QSaveFile &file);

// Replaces path with bytes, or leaves the file that was there. False on failure, with the
// system's reason in *reason.
bool writeWhole(const QString &path, QByteArrayView bytes, QString *reason);

} // namespace CheckedSave
