/*
 * Routes open through one function-local static opener that setOpener replaces; while that opener
 * is empty, QDesktopServices opens the address.
 */
#include "DesktopOpener.h"

#include <QDesktopServices>

namespace DesktopOpener {

namespace {

Opener &replacement()
{
    static Opener opener;
    return opener;
}

} // namespace

bool open(const QUrl &url)
{
    if (replacement())
        return replacement()(url);
    return QDesktopServices::openUrl(url);
}

void setOpener(Opener opener)
{
    replacement() = std::move(opener);
}

} // namespace DesktopOpener
