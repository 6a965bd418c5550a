#pragma once
// The "+" buttons that ask the service for a reference list and let the operator pick from it: the
// call is logged, a refusal is logged with its reason, and a list fills a picker shown modally.
// A list is asked once per sign-in (per argument) and kept; F5 in the picker asks again. Keys
// typed while the list is on its way are the picker's (KeyTypeAhead).

#include "KeyTypeAhead.h"
#include "Log.h"
#include "ServiceListCache.h"
#include "ServiceListPicker.h"
#include "uKorva_WS.h"

#include <QLineEdit>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

template <typename Item> struct ServiceListFetch {
    QString operation;
    // What the call is given (the transport type), part of what the kept list is kept under.
    QString argument;
    std::function<bool(QList<Item> &)> call;
    // Logged after a successful call, separator included where the window writes one.
    std::function<QStringList(const QList<Item> &)> listLines;
    std::function<QPair<QString, QString>(const Item &)> row;
    QString mode;
};

// The row of a list of codes with their descriptions (units, dangerous-goods modes, cancellation types).
inline QPair<QString, QString> codeRow(const uKorva::WS::TYukBirimi &item)
{
    return {item.Kodu, item.Aciklama};
}

// Asks the service for the list, logging the call and its answer, and keeps it for the sign-in;
// nothing when the call failed.
template <typename Item> std::optional<ServiceListCache::Rows> fetchRows(const ServiceListFetch<Item> &fetch)
{
    OutputLog::writeLog(OutputLog::calling(fetch.operation));
    QList<Item> items;
    if (!fetch.call(items)) {
        OutputLog::writeLog(OutputLog::hata(uKorva::WS::LastError));
        OutputLog::writeLog(OutputLog::Ayirac);
        return std::nullopt;
    }
    for (const QString &line : fetch.listLines(items))
        OutputLog::writeLog(line);
    ServiceListCache::Rows rows;
    rows.reserve(items.size());
    for (const Item &item : items)
        rows.append(fetch.row(item));
    ServiceListCache::keep(fetch.operation, fetch.argument, rows);
    return rows;
}

// True when the operator picked a row; false when the call failed (no picker is created then) or
// the list was closed without a pick. The preference puts the caller's most picked rows first and
// the cursor on its last pick.
template <typename Picker, typename Item>
bool fetchAndPick(QWidget *parent, const ServiceListFetch<Item> &fetch, const PickPreference &preference = {})
{
    KeyTypeAhead::Hold hold;
    std::optional<ServiceListCache::Rows> rows = ServiceListCache::find(fetch.operation, fetch.argument);
    if (!rows)
        rows = fetchRows(fetch);
    if (!rows)
        return false;
    auto picker = std::make_unique<Picker>(parent);
    ServiceListPicker &list = *picker;
    list.setPreference(preference);
    list.fill(*rows);
    list.First();
    list.edtGELEN_PENCERE->setText(fetch.mode);
    list.setRefresh([&fetch] { return fetchRows(fetch); });
    list.exec();
    return list.picked();
}
