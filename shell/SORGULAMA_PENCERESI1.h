#pragma once
// The shared output window: the program-wide, time-stamped record of what the windows ask the
// service and what it answers. Its memo receives every window's Log line (common/Log.h).
//
// It is modeless, and stays usable while a modal dialog runs: for as long as a modal dialog is
// in front, the window stands beside it as that dialog's own window (a modal dialog blocks every
// window but its own), and goes back to standing alone when the dialog closes.

#include "KorvaWindow.h"

#include <QDialog>
#include <QPointer>
#include <QSize>

class QPlainTextEdit;
class QPushButton;

class TSORGULAMA_PENCERESI : public KorvaWindow<QDialog> {
    Q_OBJECT
public:
    explicit TSORGULAMA_PENCERESI(QWidget *parent = nullptr);
    ~TSORGULAMA_PENCERESI() override;

    QPlainTextEdit *MemoDOKUM;
    QPushButton *Button1;

    // The modal dialog the window stands beside; null while none runs.
    QWidget *host() const { return m_host; }

public slots:
    void Button1Click();

protected:
    void setVisible(bool visible) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Makes the window dialog's own and places it beside dialog.
    void standBeside(QWidget *dialog);
    // Back to a window of its own, at its own size, where it stands.
    void standAlone();

    QPointer<QWidget> m_host;
    QSize m_ownSize;
};

extern TSORGULAMA_PENCERESI *SORGULAMA_PENCERESI;
