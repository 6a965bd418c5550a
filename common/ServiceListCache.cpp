/*
 * Keeps the lists in one process-wide hash, each under a key of operation, argument, service
 * address and account; find returns a copy, keep replaces any earlier rows under that key, clear
 * empties everything.
 */
#include "ServiceListCache.h"

#include "uKorva_WS.h"

#include <QHash>

namespace ServiceListCache {

namespace {

QHash<QString, Rows> &store()
{
    // Created on first use, so it exists before any caller needs it.
    static QHash<QString, Rows> lists;
    return lists;
}

QString keyOf(const QString &operation, const QString &argument)
{
    // A unit separator cannot be typed into any of the parts.
    const QChar separator(0x1f);
    // The address and account are read at each call, so switching either makes every earlier list
    // unfindable without clearing it.
    return operation + separator + argument + separator + uKorva::WS::URL + separator + uKorva::WS::Username;
}

} // namespace

std::optional<Rows> find(const QString &operation, const QString &argument)
{
    const auto found = store().constFind(keyOf(operation, argument));
    if (found == store().constEnd())
        return std::nullopt;
    return *found;
}

void keep(const QString &operation, const QString &argument, const Rows &rows)
{
    store().insert(keyOf(operation, argument), rows);
}

void clear()
{
    store().clear();
}

} // namespace ServiceListCache
