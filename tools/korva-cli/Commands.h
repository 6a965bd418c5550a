#pragma once
// The sub-commands of korva-cli: one per operation of the service, each a row of name, argument
// synopsis, description and the function that calls the operation and collects its outputs.

#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace korvacli {

// A local file that cannot be read or written: the trip file, the report's PDF.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Outputs in the order the operation gives them; a list operation adds its rows under listName.
using Fields = QList<QPair<QString, QJsonValue>>;
struct Output {
    Fields fields;
    QString listName;
    QList<Fields> rows;
    QString warning; // what went wrong around a successful call (a reply log not written); empty: nothing
};

struct Command {
    QString name;     // the service operation's name
    QString synopsis; // its arguments, for the usage and --help
    QString description;
    qsizetype arguments = 0;
    // Returns the operation's verdict; throws std::invalid_argument for an argument that does
    // not fit (a malformed date, a trip file with unknown keys) and FileError for a local file.
    std::function<bool(const QStringList &arguments, Output &output)> run;
};

const QList<Command> &commands();
const Command *findCommand(const QString &name);

// "Key: value" lines, then the rows of the list, one per line.
QString asText(const Output &output);
// One JSON object: "ok" true, the fields, the list as an array of objects, and "uyari" with the
// warning when there is one.
QByteArray asJson(const Output &output);

} // namespace korvacli
