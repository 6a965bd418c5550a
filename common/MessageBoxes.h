#pragma once
// Every message box of the program goes through here, so that tests can record and answer them.

#include <QMessageBox>
#include <QString>
#include <memory>

// The caption of a plain message box.
inline const QString ProgramTitle = QStringLiteral("KORVA Otomasyonu");

class MessageBoxes {
public:
    enum class Icon { None, Information, Warning, Question, Error };

    virtual ~MessageBoxes() = default;
    // A plain box with the application's title and an OK button.
    virtual void showMessage(const QString &text) = 0;
    // Yes/No with caption and icon; true for Yes.
    virtual bool askYesNo(const QString &text, const QString &caption, Icon icon) = 0;
    // OK/Cancel with caption and icon; true for OK. A recorder that does not tell the two
    // kinds apart gets it as a Yes/No question.
    virtual bool askOkCancel(const QString &text, const QString &caption, Icon icon)
    {
        return askYesNo(text, caption, icon);
    }
    // Two buttons of the caller's texts, the second the default; true for the first. A recorder
    // that does not tell the kinds apart gets it as a Yes/No question.
    virtual bool askChoice(const QString &text, const QString &caption, Icon icon, const QString &accept,
                           const QString &decline)
    {
        Q_UNUSED(accept);
        Q_UNUSED(decline);
        return askYesNo(text, caption, icon);
    }

    // The implementation in force; the real boxes unless a test installed another.
    static MessageBoxes &current();
    // Takes ownership; nullptr puts the real boxes back.
    static void install(std::unique_ptr<MessageBoxes> boxes);
};

inline void ShowMessage(const QString &text)
{
    MessageBoxes::current().showMessage(text);
}

// Asked before a window closes with entries the user typed and has not saved or sent.
inline const QString UnsavedEntriesQuestion =
    QStringLiteral("Kaydedilmemiş bilgiler silinecek. Emin misiniz?");

// True when the user lets them go (Evet); Hayır, the default, keeps the window open.
inline bool confirmDiscardingUnsavedEntries()
{
    return MessageBoxes::current().askYesNo(UnsavedEntriesQuestion, ProgramTitle,
                                            MessageBoxes::Icon::Question);
}
