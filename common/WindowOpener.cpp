/*
 * Keeps the opener in force in one function-local owner and falls back to a static opener whose
 * methods all do nothing. install replaces the owned opener, which destroys the previous one.
 * ShowModeless brings a window forward. ShowModal uses QDialog::exec for dialogs; for any other
 * widget it makes the window application-modal and runs a local event loop that ends when the
 * window is hidden or destroyed.
 */
#include "WindowOpener.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace {

class OpensNothing : public WindowOpener {
public:
    void openTripWindow() override {}
    void openTripWindowWith(const uKorva::WS::TYukBilgisi &) override {}
    void openReportWindow(const QString &) override {}
    void openDayReportWindow(const QString &, const QDateTime &) override {}
    void openCancellationWindow(const QString &) override {}
    void showAbout() override {}
};

std::unique_ptr<WindowOpener> &installed()
{
    // A function-local static is built on its first call, so it exists whatever order the statics
    // of other files start in.
    static std::unique_ptr<WindowOpener> opener;
    return opener;
}

} // namespace

WindowOpener &WindowOpener::current()
{
    static OpensNothing nothing;
    if (installed())
        return *installed();
    return nothing;
}

void WindowOpener::install(std::unique_ptr<WindowOpener> opener)
{
    installed() = std::move(opener);
}

void ShowModeless(QWidget *window)
{
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
}

void ShowModal(QWidget *window)
{
    if (!window)
        return;
    if (auto *dialog = qobject_cast<QDialog *>(window)) {
        dialog->exec();
        return;
    }
    // The window's own modality is put back afterwards, so a window shown later without ShowModal
    // is not left application-modal.
    const Qt::WindowModality before = window->windowModality();
    window->setWindowModality(Qt::ApplicationModal);
    // The window can be destroyed while the loop runs, which also quits the loop; the guard is
    // then null and the window is not touched.
    QPointer<QWidget> guard(window);
    QEventLoop loop;
    struct HideWatcher : QObject {
        QEventLoop *loop;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Hide)
                loop->quit();
            // Returning false lets the hide event still reach the window.
            return false;
        }
    } watcher;
    watcher.loop = &loop;
    window->installEventFilter(&watcher);
    window->show();
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
    if (guard) {
        guard->removeEventFilter(&watcher);
        guard->setWindowModality(before);
    }
}
