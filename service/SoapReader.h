#pragma once
// Reads a reply envelope into an operation's result, walking the type tables. The body is parsed
// and Base64 decoded in place, so it is changed by the read, and a result's PDF may take over
// the body's buffer (the body is then left empty). Throws SoapCallError for a SOAP fault, a
// reply that does not parse, carries a DTD, or lacks "return" or an element its type requires.

#include "SoapDescription.h"

#include <QByteArray>
#include <QString>

#include <string_view>

namespace korvaesya::soap {

// Where the "return" element of a reply goes: a structured result or a text. The operation
// name goes into the text of a failure.
struct ResultTarget {
    const TypeDescription *type = nullptr; // null: a text into `text`
    void *object = nullptr;
    QString *text = nullptr;
    std::string_view operation;
};

template <class T> ResultTarget structureResult(T &result, std::string_view operation = {})
{
    return {&describe<T>(), &result, nullptr, operation};
}
inline ResultTarget textResult(QString &result, std::string_view operation = {})
{
    return {nullptr, nullptr, &result, operation};
}

void readReply(QByteArray &body, const ResultTarget &target);

template <class T> std::unique_ptr<T> readReply(QByteArray &body, std::string_view operation = {})
{
    auto result = std::make_unique<T>();
    readReply(body, structureResult(*result, operation));
    return result;
}

} // namespace korvaesya::soap
