#pragma once
// korva-db run as a child process, as an office runs it from a script: standard input closed
// (no terminal, so nothing can be asked for), its exit code and both outputs read whole.
//
//     const KorvaDbRun run = runKorvaDb({"check", path});
//     QCOMPARE(run.exitCode, 0);

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct KorvaDbRun {
    int exitCode = -1; // -1 when it crashed or did not end within two minutes
    QString out;
    QString err;
};

inline QString korvaDbProgram()
{
    return QStringLiteral(KORVA_BIN_DIR "/korva-db");
}

inline KorvaDbRun
runKorvaDb(const QStringList &arguments,
           const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(korvaDbProgram(), arguments);
    process.closeWriteChannel();
    KorvaDbRun run;
    if (!process.waitForFinished(120000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}
