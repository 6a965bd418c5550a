#pragma once
// The skeleton every window of the program stands on. A window derives from
// KorvaWindow<QDialog> or KorvaWindow<QMainWindow>, names itself and its caption in the base's
// constructor and gets:
//  - key preview: its key handler sees every key before the controls, and Escape closes it;
//  - FormShow each time the program shows it, FormClose each time it is hidden (every way out
//    of a window hides it: a button, Escape, the close box);
//  - its global instance pointer cleared when it is destroyed (clearsOnDestruction);
//  - the frame it asks for: a dialog whose size follows its content (or is fixed by the window
//    with setFixedSize), a resizable window, and whether it first shows centred on its screen;
//  - for a resizable window that asks for it (remembersGeometry), the size and place its user
//    last left it at;
//  - each edit named for a screen reader after its label (AccessibleNames), as it is shown.
//  - a question before Escape or the close box throws away entries the user typed and has not
//    saved or sent (hasUnsavedEntries).

#include "AccessibleNames.h"
#include "KeyPreview.h"
#include "KorvaApplication.h"
#include "WindowGeometry.h"

#include "MessageBoxes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHideEvent>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QWidget>
#include <functional>

enum class WindowFrame {
    FixedDialog, // title and close box; the layout fixes the size to the content
    FixedWindow, // the same as a window of its own, with its own taskbar entry
    Dialog,      // title, minimise/maximise and close box; the user sizes it
    MainWindow,  // a top-level window of its own
};

template <class QtWindow> class KorvaWindow : public QtWindow {
public:
    // What the window does each time the program shows it, and each time it is hidden.
    virtual void FormShow() {}
    virtual void FormClose() {}

    // The size a window that remembers its geometry opens at before its user sized it.
    QSize firstSize() const { return m_firstSize; }

    ~KorvaWindow() override
    {
        // A window still open when the program ends is never hidden, so its place is kept here.
        if (m_remembersGeometry && this->isVisible())
            WindowGeometry::save(this);
        if (m_clearInstance)
            m_clearInstance();
    }

protected:
    KorvaWindow(QWidget *parent, const char *objectName, const QString &caption,
                WindowFrame frame = WindowFrame::FixedDialog)
        : QtWindow(parent), m_frame(frame)
    {
        this->setObjectName(QString::fromLatin1(objectName));
        this->setWindowTitle(caption);
        switch (frame) {
        case WindowFrame::FixedDialog:
            this->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
            break;
        case WindowFrame::FixedWindow:
            this->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
            break;
        case WindowFrame::Dialog:
            this->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint |
                                 Qt::WindowCloseButtonHint);
            break;
        case WindowFrame::MainWindow: break;
        }
        KeyPreview::install(this, [this](QKeyEvent *key) { return FormKeyDown(key); }); // owned by the window
    }

    // True while the window holds entries the user typed and has not saved or sent. Closing the
    // window then asks whether to throw them away; the program's own closes after a save or a
    // send find nothing unsaved and close at once.
    virtual bool hasUnsavedEntries() const { return false; }

    void closeEvent(QCloseEvent *event) override
    {
        bool keep = false;
        if (this->isVisible())
            runGuarded([this, &keep] { keep = hasUnsavedEntries() && !confirmDiscardingUnsavedEntries(); });
        if (keep) {
            event->ignore();
            return;
        }
        QtWindow::closeEvent(event);
    }

    // Sees every key aimed at the window or its controls first; true when it consumed the key.
    // Escape closes the window unless this consumed it.
    virtual bool FormKeyDown(QKeyEvent *) { return false; }

    // The global instance pointer of this window, set to null when the window is destroyed if
    // it still points here.
    template <class Window> void clearsOnDestruction(Window *&instance)
    {
        const void *self = static_cast<Window *>(this);
        m_clearInstance = [&instance, self] {
            if (static_cast<const void *>(instance) == self)
                instance = nullptr;
        };
    }

    // A window shown for the first time centred on the screen it opens on, not where the
    // window manager would put it.
    void setCentred(bool centred) { m_centred = centred; }

    // A window the user sizes that opens at the size and place its user last left it at (kept
    // per user under its objectName), and at firstSize, centred, until there is one.
    void remembersGeometry(QSize firstSize)
    {
        m_remembersGeometry = true;
        m_firstSize = firstSize;
    }

    void setVisible(bool visible) override
    {
        if (visible && !this->isVisible()) {
            QWidget *active = QApplication::activeWindow();
            m_cameFrom = active != this ? active : nullptr;
            AccessibleNames::apply(this);
        }
        if (visible && !m_framed) {
            m_framed = true;
            // A window that fixed its own size (setFixedSize) keeps it; the others follow their content.
            if ((m_frame == WindowFrame::FixedDialog || m_frame == WindowFrame::FixedWindow) &&
                this->layout() && this->minimumSize() != this->maximumSize())
                this->layout()->setSizeConstraint(QLayout::SetFixedSize);
            if (m_remembersGeometry) {
                WindowGeometry::restore(this, m_firstSize);
            } else if (m_centred) {
                this->adjustSize();
                if (const QScreen *screen =
                        this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
                    QRect frame = this->frameGeometry();
                    frame.moveCenter(screen->availableGeometry().center());
                    this->move(frame.topLeft());
                }
            }
        }
        QtWindow::setVisible(visible);
        // Our windows have no parent, so nothing hands the activation back when one closes: the
        // window the operator came from takes it, and the keyboard goes on where it was.
        if (!visible && m_cameFrom && m_cameFrom->isVisible() &&
            (!QApplication::activeWindow() || QApplication::activeWindow() == this))
            m_cameFrom->activateWindow();
    }

    void showEvent(QShowEvent *event) override
    {
        QtWindow::showEvent(event);
        if (!event->spontaneous())
            runGuarded([this] { FormShow(); });
    }

    void hideEvent(QHideEvent *event) override
    {
        QtWindow::hideEvent(event);
        if (m_remembersGeometry && !event->spontaneous())
            WindowGeometry::save(this);
        if (!event->spontaneous())
            runGuarded([this] { FormClose(); });
    }

private:
    WindowFrame m_frame;
    bool m_centred = false;
    bool m_remembersGeometry = false;
    QSize m_firstSize;
    bool m_framed = false;
    QPointer<QWidget> m_cameFrom;
    std::function<void()> m_clearInstance;
};
