#pragma once
// The sub-commands of korva-cli: one per operation of the service, each a row of name, argument
// synopsis, description and the function that calls the operation and collects its outputs.

#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

namespace korvacli {

// Outputs in the order the operation gives them; a list operation adds its rows under listName.
using Fields = QList<QPair<QString, QJsonValue>>;
struct Output {
    Fields fields;
    QString listName;
    QList<Fields> rows;
};

struct Command {
    QString name;       // the service operation's name
    QString synopsis;   // its arguments, for the usage and --help
    QString description;
    qsizetype arguments = 0;
    // Returns the operation's verdict; throws std::invalid_argument for an argument that does
    // not fit (a malformed date, an unreadable file).
    std::function<bool(const QStringList &arguments, Output &output)> run;
};

const QList<Command> &commands();
const Command *findCommand(const QString &name);

// "Key: value" lines, then the rows of the list, one per line.
QString asText(const Output &output);
// One JSON object: the fields, and the list as an array of objects.
QByteArray asJson(const Output &output);

} // namespace korvacli
