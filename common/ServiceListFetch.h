#pragma once
// The "+" buttons that ask the service for a reference list and let the operator pick from it: the
// call is logged, a refusal is logged with its reason, and a list fills a picker shown modally.

#include "Log.h"
#include "ServiceListPicker.h"
#include "uKorva_WS.h"

#include <QLineEdit>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

template <typename Item> struct ServiceListFetch {
    QString operation;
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

// True when the operator picked a row; false when the call failed (no picker is created then) or
// the list was closed without a pick.
template <typename Picker, typename Item>
bool fetchAndPick(QWidget *parent, const ServiceListFetch<Item> &fetch)
{
    OutputLog::writeLog(OutputLog::calling(fetch.operation));
    QList<Item> items;
    if (!fetch.call(items)) {
        OutputLog::writeLog(OutputLog::hata(uKorva::WS::LastError));
        OutputLog::writeLog(OutputLog::Ayirac);
        return false;
    }
    for (const QString &line : fetch.listLines(items))
        OutputLog::writeLog(line);
    auto picker = std::make_unique<Picker>(parent);
    ServiceListPicker &list = *picker;
    list.VirtualTable1->empty();
    for (const Item &item : items) {
        const auto [alan1, alan2] = fetch.row(item);
        list.appendRow(alan1, alan2);
    }
    list.First();
    list.edtGELEN_PENCERE->setText(fetch.mode);
    list.exec();
    return list.picked();
}
