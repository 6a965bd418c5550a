#pragma once
// The desktop shell's "Open" action on a web address, a "mailto:" address or a file. It tells
// whether the desktop found a program for it. Tests put their own opener in its place, so that
// no browser, mail program or word processor starts.

#include <QUrl>
#include <functional>

namespace DesktopOpener {

// True when a program took the address.
using Opener = std::function<bool(const QUrl &)>;

// Hands url to the opener in force: the desktop's unless another was set. False when no
// program could open it.
bool open(const QUrl &url);

// An empty opener puts the desktop's back.
void setOpener(Opener opener);

} // namespace DesktopOpener
