#pragma once
// The permission bits of a file or folder, as a chmod number gives them, for tests of files
// that must stay private.

#include <QFile>
#include <QFileDevice>

inline QFileDevice::Permissions modeOf(const QString &path)
{
    constexpr QFileDevice::Permissions bits =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
        QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther |
        QFileDevice::ExeOther;
    return QFile::permissions(path) & bits;
}

inline constexpr QFileDevice::Permissions Mode600 = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
inline constexpr QFileDevice::Permissions Mode644 = Mode600 | QFileDevice::ReadGroup | QFileDevice::ReadOther;
inline constexpr QFileDevice::Permissions Mode700 = Mode600 | QFileDevice::ExeOwner;
