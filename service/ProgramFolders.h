#pragma once
// The folders that live beside the program: "XMLLog" (exchange log), "BELGELER" (reports) and
// "SERTIFIKALAR" (extra trusted certificates). Installed under a folder the user cannot write,
// the program keeps its own files under the same names in the user's data folder instead.

#include <QString>
#include <QStringList>

namespace ProgramFolders {

// Where the program keeps a folder it writes into: beside the program when that folder is
// writable, otherwise the same name in the user's data folder. The folder is not created here.
QString writable(const QString &name);
// The same for a program that lives in programFolder.
QString writable(const QString &name, const QString &programFolder);

// Every folder whose certificate files are trusted: "SERTIFIKALAR" beside the program, then
// the same name in the user's data folder.
QStringList certificateFolders();

} // namespace ProgramFolders
