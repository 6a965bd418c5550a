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

void open(const QUrl &url)
{
    if (replacement())
        replacement()(url);
    else
        QDesktopServices::openUrl(url);
}

void setOpener(Opener opener)
{
    replacement() = std::move(opener);
}

} // namespace DesktopOpener
