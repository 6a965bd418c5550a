/*
 * Implements the shared output window. The constructor routes the log into its memo and puts an
 * event filter on the whole application to watch modal dialogs being shown and hidden. When a
 * modal dialog appears while the window is visible, standBeside reparents the window onto that
 * dialog, so the modal block does not cover it, and places it beside the dialog. When the host
 * dialog hides, standAlone makes it a top-level window again at its own size, and a deferred check
 * moves it to any modal dialog still running. setVisible does the same joining when the window is
 * opened while a modal dialog is already up.
 */
#include "SORGULAMA_PENCERESI1.h"

#include "FormKit.h"
#include "KorvaApplication.h"
#include "Log.h"
#include "WindowGeometry.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextOption>
#include <QTimer>
#include <QVBoxLayout>

TSORGULAMA_PENCERESI *SORGULAMA_PENCERESI = nullptr;

namespace {

// Shows window without taking the focus from the window the operator works in.
void showQuietly(QWidget *window)
{
    // The earlier attribute value is restored, so later ordinary shows activate the window as
    // before.
    const bool quiet = window->testAttribute(Qt::WA_ShowWithoutActivating);
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    window->show();
    window->setAttribute(Qt::WA_ShowWithoutActivating, quiet);
}

// A modal dialog in front that is not window itself.
QWidget *modalBesides(const QWidget *window)
{
    QWidget *modal = QApplication::activeModalWidget();
    return modal && modal != window && modal->isVisible() ? modal : nullptr;
}

} // namespace

TSORGULAMA_PENCERESI::TSORGULAMA_PENCERESI(QWidget *parent)
    : KorvaWindow(parent, "SORGULAMA_PENCERESI", QStringLiteral("Sorgu"))
{
    clearsOnDestruction(SORGULAMA_PENCERESI);

    MemoDOKUM = FormKit::named(new QPlainTextEdit(this), "MemoDOKUM");
    MemoDOKUM->setReadOnly(true);
    // Each line shows from its start, the time stamp and "ERROR" first; a long one wraps.
    MemoDOKUM->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    MemoDOKUM->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    MemoDOKUM->setMinimumSize(240, 120);
    QFont mono = MemoDOKUM->font();
    mono.setFamily(QStringLiteral("Monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    MemoDOKUM->setFont(mono);

    Button1 = FormKit::button(this, "Button1", QStringLiteral("&Kapat"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MemoDOKUM, 1);
    layout->addLayout(buttons);

    // m_ownSize is the size standAlone returns to; standBeside can give the window a different
    // size to fit it beside the dialog.
    m_ownSize = QSize(780, 470);
    setFixedSize(m_ownSize);

    connect(Button1, &QPushButton::clicked, this, guarded([this] { Button1Click(); }));
    OutputLog::setMemo(MemoDOKUM);
    // Every modal dialog that comes up is seen here, so the window can stand beside it.
    qApp->installEventFilter(this);
}

TSORGULAMA_PENCERESI::~TSORGULAMA_PENCERESI()
{
    // The log is detached only if it still writes to this memo, so a memo set after this one keeps
    // receiving lines.
    if (OutputLog::memo() == MemoDOKUM)
        OutputLog::setMemo(nullptr);
}

void TSORGULAMA_PENCERESI::Button1Click()
{
    close();
}

void TSORGULAMA_PENCERESI::setVisible(bool visible)
{
    // A modal dialog shown before this window sent its Show event already, so the window joins it
    // here instead.
    if (visible && !isVisible()) {
        if (QWidget *modal = modalBesides(this); modal && modal != m_host)
            standBeside(modal);
    }
    KorvaWindow::setVisible(visible);
}

bool TSORGULAMA_PENCERESI::eventFilter(QObject *watched, QEvent *event)
{
    // The filter only watches and returns false for every event, so nothing is swallowed.
    if (!watched->isWidgetType() || watched == this)
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (event->type() == QEvent::Show && widget->isWindow() && widget->isModal() && isVisible() &&
        widget != m_host)
        standBeside(widget);
    else if (event->type() == QEvent::Hide && widget == m_host) {
        // The dialog may be destroyed as soon as its modal showing ends; the window must not
        // go with it.
        standAlone();
        // Deferred one turn of the event loop, so that a dialog still running under the one that
        // closed is already the active modal widget.
        QTimer::singleShot(0, this, [this] {
            if (QWidget *modal = modalBesides(this); modal && isVisible() && !m_host)
                standBeside(modal);
        });
    }
    return false;
}

void TSORGULAMA_PENCERESI::standBeside(QWidget *dialog)
{
    const bool shown = isVisible();
    // The frame's extra size can be measured only while the window is shown: a 790x500 frame
    // around a 780x470 client gives 10x30.
    const QSize frameExtra = shown ? frameGeometry().size() - size() : QSize();
    // Passing the current flags keeps the window a separate window of its own on top of the
    // dialog; setParent hides it, hence showQuietly below.
    setParent(dialog, windowFlags());
    m_host = dialog;
    const QScreen *screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect frame = WindowGeometry::beside(dialog->frameGeometry(), m_ownSize + frameExtra,
                                                   screen->availableGeometry());
        setFixedSize(frame.size() - frameExtra);
        move(frame.topLeft());
    }
    if (shown)
        showQuietly(this);
}

void TSORGULAMA_PENCERESI::standAlone()
{
    const bool shown = isVisible();
    // The position is read before setParent, which can move the window.
    const QPoint place = pos();
    m_host = nullptr;
    setParent(nullptr, windowFlags());
    setFixedSize(m_ownSize);
    move(place);
    if (shown)
        showQuietly(this);
}
