#include "ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace ProgramFolders {

namespace {

// The program's own data folder (where AppLocalDataLocation puts it for the program, organisation
// "Vantrel", application "KORVA"), named explicitly so that korva-cli and the tests find the
// same folder as the program.
QString userDataFolder(const QString &name)
{
    const QDir data(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    return data.filePath(QStringLiteral("Vantrel/KORVA/") + name);
}

// Whether a file can be made in folder, found by making one and removing it again. The
// permission bits QFileInfo::isWritable reads say nothing of NTFS rights (Program Files), of a
// read-only mount, or of a folder the system keeps to itself.
bool takesFiles(const QString &folder)
{
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".korva-yazma-denemesi-XXXXXX")));
    return probe.open(); // removed again when probe goes
}

} // namespace

QString writable(const QString &name)
{
    return writable(name, QCoreApplication::applicationDirPath());
}

QString writable(const QString &name, const QString &programFolderPath)
{
    const QDir programFolder(programFolderPath);
    const QFileInfo beside(programFolder.filePath(name));
    // An existing folder must itself take files; a missing one needs a writable program folder.
    const bool usable =
        beside.exists() ? beside.isDir() && takesFiles(beside.filePath()) : takesFiles(programFolder.path());
    return usable ? beside.filePath() : userDataFolder(name);
}

QStringList certificateFolders()
{
    const QString name = QStringLiteral("SERTIFIKALAR");
    return {QDir(QCoreApplication::applicationDirPath()).filePath(name), userDataFolder(name)};
}

} // namespace ProgramFolders
