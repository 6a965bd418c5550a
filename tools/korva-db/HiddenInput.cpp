#include "HiddenInput.h"

#include <QTextStream>
#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <termios.h>
#include <unistd.h>

#include <iostream>
#include <string>
#endif

std::optional<QString> readHiddenLine(const QString &prompt)
{
    QTextStream err(stderr);
#ifdef Q_OS_WIN
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    if (input == INVALID_HANDLE_VALUE || !GetConsoleMode(input, &mode))
        return std::nullopt;
    SetConsoleMode(input, mode & ~DWORD(ENABLE_ECHO_INPUT));
    err << prompt << Qt::flush;
    // The console hands UTF-16 to ReadConsoleW whatever its code page, so Turkish letters survive.
    QString line;
    wchar_t buffer[256];
    DWORD read = 0;
    while (!line.endsWith(QLatin1Char('\n')) && ReadConsoleW(input, buffer, 256, &read, nullptr) && read > 0)
        line += QString::fromWCharArray(buffer, int(read));
    SetConsoleMode(input, mode);
#else
    termios saved{};
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved) != 0)
        return std::nullopt;
    termios silent = saved;
    silent.c_lflag &= ~tcflag_t(ECHO);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
    err << prompt << Qt::flush; // after the switch, so nothing typed in answer is echoed
    std::string bytes;
    std::getline(std::cin, bytes);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    QString line = QString::fromLocal8Bit(bytes.data(), qsizetype(bytes.size()));
#endif
    err << "\n" << Qt::flush; // the Enter that the terminal did not show
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    return line;
}
