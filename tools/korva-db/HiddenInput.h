#pragma once
// A password typed on the terminal, without echo.

#include <QString>

#include <optional>

// Shows prompt on standard error and reads one line from standard input with the terminal's
// echo switched off, then switches it back on. nullopt, without a prompt, when standard input
// is not a terminal (a pipe, a file, a service).
std::optional<QString> readHiddenLine(const QString &prompt);
