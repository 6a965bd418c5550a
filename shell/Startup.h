#pragma once
// Start-up: the program's visual style, Qt's own Turkish texts for the standard buttons, and
// the long-lived windows with the login window shown.

#include <QString>

#include <optional>

class QApplication;

inline const QString LunaStyleName = QStringLiteral("Luna");
// The style sheet that gives Luna its look, carried among the program's resources.
inline const QString LunaStyleSheetPath = QStringLiteral(":/luna/luna.qss");

// Applies "Luna": Fusion with a light-blue palette and the sheet at sheetPath. When that
// cannot be done (no Fusion, no sheet) it says so in a message box and the default look
// stays; returns whether Luna is in force.
bool ApplyLunaStyle(QApplication &app, const QString &sheetPath = LunaStyleSheetPath);

// Loads Qt's Turkish translations (qtbase_tr) from Qt's translations folder, so that
// standard buttons read "Evet" and "Hayır"; returns false when they are not installed.
bool LoadTurkishTranslations(QApplication &app);

// The program's name for its settings and folders. No display name is set: Qt would append it
// to every window's caption.
void SetProgramIdentity();

// Everything before the event loop: Turkish texts, the Luna style from the resources, the 23
// long-lived windows (the login window first), and the login window shown. The login window is
// the main window: its closing ends the event loop, and its hiding after the sign-in does not.
void StartProgram(QApplication &app);

// What the program answers before it makes its application object, which would need a
// display: the text of --help or --version on stdout (exit 0), or, on a Linux machine without
// a display (an SSH session) and no QT_QPA_PLATFORM chosen, a Turkish sentence on stderr in
// place of Qt's English abort (exit 1). nullopt: go on and start the windows.
std::optional<int> AnswerWithoutWindows(int argc, char **argv);

// The sentence said on stderr when there is no display.
inline const QString NoDisplayText = QStringLiteral(
    "Ekran bulunamadı: KORVA Otomasyonu bir masaüstü oturumunda çalışır (DISPLAY ya da WAYLAND_DISPLAY "
    "tanımlı değil). Programı masaüstünden başlatın; SSH üzerinden \"ssh -X\" ile bağlanın. Komut "
    "satırındaki işler için korva-cli ve korva-db kullanılabilir.");
