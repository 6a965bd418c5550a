#pragma once
// How a window shows another one it does not own: the shell knows every long-lived window and
// installs the opener when it creates them; the window folders ask through this interface, so
// none of them needs the shell. Without an installed opener the windows the shell owns are
// simply not shown (a window test that builds one window alone).

#include "uKorva_WS.h"

#include <QDateTime>
#include <QString>
#include <memory>

class QWidget;

class WindowOpener {
public:
    virtual ~WindowOpener() = default;

    // The opener in force: the installed one, or one that opens nothing.
    static WindowOpener &current();
    // Takes opener over as the one in force; nullptr goes back to the one that opens nothing.
    static void install(std::unique_ptr<WindowOpener> opener);

    // The trip window, beside the main window.
    virtual void openTripWindow() = 0;
    // The trip window filled with a trip to send anew (its plates, drivers, transport type and
    // loads), unless the operator keeps a trip of theirs not sent yet.
    virtual void openTripWindowWith(const uKorva::WS::TYukBilgisi &trip) = 0;
    // The report window for one plate, its time set to now.
    virtual void openReportWindow(const QString &plate) = 0;
    // The report window for one plate, its date and time set to a moment of that plate's day.
    virtual void openDayReportWindow(const QString &plate, const QDateTime &at) = 0;
    // The cancellation window with a notification's number filled in and the focus on its type.
    virtual void openCancellationWindow(const QString &number) = 0;
    // The About window, modally.
    virtual void showAbout() = 0;
};

// Shows a working window beside the main window and brings it to the front; one already open
// keeps its content.
void ShowModeless(QWidget *window);
// Shows a dialog modally and returns when it closes (QDialog::exec for dialogs, a local loop
// for plain windows).
void ShowModal(QWidget *window);
