/*
 * Supplies the real, modal implementation of the message-box interface, and the single slot that
 * holds whichever implementation is in force. Each box is parented to the active window and run
 * with exec, so the call returns once the box is closed. The slot starts with the real boxes;
 * install swaps in another object or, given null, the real boxes again.
 */
#include "MessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QWidget>

namespace {

class RealMessageBoxes : public MessageBoxes {
public:
    void showMessage(const QString &text) override
    {
        QMessageBox box(QMessageBox::NoIcon, ProgramTitle, text, QMessageBox::Ok,
                        QApplication::activeWindow());
        // A message that carries a number to note (a reference number) lets it be selected and copied.
        box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        box.exec();
    }

    bool askYesNo(const QString &text, const QString &caption, Icon icon) override
    {
        QMessageBox box(toQt(icon), caption, text, QMessageBox::Yes | QMessageBox::No,
                        QApplication::activeWindow());
        // The answers in Turkish whatever translations the toolkit found.
        box.button(QMessageBox::Yes)->setText(QStringLiteral("&Evet"));
        box.button(QMessageBox::No)->setText(QStringLiteral("&Hayır"));
        // Enter answers Hayır unless the user moves to Evet.
        box.setDefaultButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    }

    bool askOkCancel(const QString &text, const QString &caption, Icon icon) override
    {
        QMessageBox box(toQt(icon), caption, text, QMessageBox::Ok | QMessageBox::Cancel,
                        QApplication::activeWindow());
        box.setDefaultButton(QMessageBox::Cancel);
        return box.exec() == QMessageBox::Ok;
    }

    bool askChoice(const QString &text, const QString &caption, Icon icon, const QString &accept,
                   const QString &decline) override
    {
        QMessageBox box(toQt(icon), caption, text, QMessageBox::NoButton, QApplication::activeWindow());
        QAbstractButton *first = box.addButton(accept, QMessageBox::AcceptRole);
        box.setDefaultButton(box.addButton(decline, QMessageBox::RejectRole));
        box.exec();
        // Any way out other than the accept button, Escape included, returns false.
        return box.clickedButton() == first;
    }

private:
    static QMessageBox::Icon toQt(Icon icon)
    {
        switch (icon) {
        case Icon::Information: return QMessageBox::Information;
        case Icon::Warning: return QMessageBox::Warning;
        case Icon::Question: return QMessageBox::Question;
        case Icon::Error: return QMessageBox::Critical;
        case Icon::None: break;
        }
        // Icon::None, and any value outside the enum, ends here with no icon.
        return QMessageBox::NoIcon;
    }
};

std::unique_ptr<MessageBoxes> &installed()
{
    // A function-local static built on first use, so current() works before any install.
    static std::unique_ptr<MessageBoxes> boxes = std::make_unique<RealMessageBoxes>();
    return boxes;
}

} // namespace

MessageBoxes &MessageBoxes::current()
{
    return *installed();
}

void MessageBoxes::install(std::unique_ptr<MessageBoxes> boxes)
{
    // A null argument restores the real boxes, so the slot is never empty when current()
    // dereferences it.
    installed() = boxes ? std::move(boxes) : std::make_unique<RealMessageBoxes>();
}
