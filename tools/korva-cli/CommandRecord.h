#pragma once
// The record of notifications sent, kept by korva-cli as the program keeps it: when given a
// database (--db FILE, or else the connection stored for the program), the new-notification and
// cancellation commands write the same rows, as the computer's user with " (korva-cli)".

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class BildirimKaydi;

namespace korvacli {

// Whether a command writes the record: the sends and the cancellations.
bool writesRecord(const QString &command);

// The user the record names: the operating system's user and " (korva-cli)".
QString recordUser();

class CommandRecord {
public:
    CommandRecord();
    ~CommandRecord();
    CommandRecord(const CommandRecord &) = delete;
    CommandRecord &operator=(const CommandRecord &) = delete;

    // Opens file (a database file), or the stored connection when file is nullopt, and starts
    // the writer. A file that was asked for and does not open is an error (false, *error says
    // why), so that nothing is sent without the record asked for; everything else that keeps the
    // record off (no stored connection, one that does not open, no record tables) goes on
    // without it and leaves its text in *warnings.
    bool start(const std::optional<QString> &file, QStringList *warnings, QString *error);

    // Texts of writes that failed are handed to warn as they happen.
    void onWriteFailed(std::function<void(const QString &)> warn);

private:
    std::unique_ptr<BildirimKaydi> m_writer;
    bool m_opened = false;
};

} // namespace korvacli
