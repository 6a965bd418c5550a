#pragma once
// The desktop shell's "Open" action on a web address, a "mailto:" address or a file. Its
// outcome is never examined. Tests put their own opener in its place, so that no browser, mail
// program or word processor starts.

#include <QUrl>
#include <functional>

namespace DesktopOpener {

using Opener = std::function<void(const QUrl &)>;

// Hands url to the opener in force: the desktop's unless another was set.
void open(const QUrl &url);

// An empty opener puts the desktop's back.
void setOpener(Opener opener);

} // namespace DesktopOpener
