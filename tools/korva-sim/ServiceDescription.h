#pragma once
// The WSDL 1.1 document of the contract the service answers: document/literal wrapped, every
// type in the target namespace, reply wrappers named after the operation with "Response".

#include <QByteArray>
#include <QString>

QByteArray serviceDescription(const QString &address);
