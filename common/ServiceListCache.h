#pragma once
// The reference lists the service gave during this sign-in (goods types and units per transport
// type, dangerous-goods modes, cancellation types), kept so that a picker opens at once the next
// time; the picker's F5 asks the service again. The lists are the service's, so they are kept
// per service address and account, and forgotten at each sign-in: a new session asks afresh.
// A session object may own this store later; for now it is the program's one store.

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace ServiceListCache {

// One row of a list as a picker shows it: code and description.
using Rows = QList<QPair<QString, QString>>;

// The list operation gave for argument (empty for a list that takes none), at the service
// address and account now in use; nothing when it was not asked in this sign-in.
std::optional<Rows> find(const QString &operation, const QString &argument);
void keep(const QString &operation, const QString &argument, const Rows &rows);
// Forgets every list; the sign-in calls it.
void clear();

} // namespace ServiceListCache
