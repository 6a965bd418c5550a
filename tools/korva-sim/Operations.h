#pragma once
// The service's operations as a table: name, whether the call carries wsuser, and the handler
// that reads the request's parameters and writes the reply's "return".

#include "NotificationStore.h"
#include "SoapMessage.h"

#include <QDateTime>
#include <QList>
#include <QString>

// What one call sees: the parsed request, the reply being written, and whose data it touches.
struct OperationCall {
    const SoapRequest &request;
    SoapReplyWriter &reply;
    NotificationStore &store;
    QString endpoint; // "canli" or "test": the two paths keep their notifications apart
    QString account;
    QDateTime now;
};

// A handler writes the reply and gives back the sonucKodu it wrote (0 for servisTest).
using OperationHandler = int (*)(OperationCall &call);

struct ParameterDescription {
    const char *name;
    const char *type; // a type of the contract, or an XML Schema type with "xsd:"
    bool unbounded = false;
};

struct Operation {
    const char *name;
    bool carriesUser;
    const char *resultType; // "xsd:string" for servisTest
    QList<ParameterDescription> parameters;
    OperationHandler run;
};

// In the order the contract declares them.
const QList<Operation> &operations();
const Operation *findOperation(const QString &name);
// The SOAP action without quotes: empty for servisTest.
QString soapActionOf(const Operation &operation);

// Writes a refusal: the result code and its message, nothing else.
int refuse(OperationCall &call, int code, const QString &message);
