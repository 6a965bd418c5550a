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

// The wording of the query lines belongs to the windows that write them; the fetch only orders them.
struct ServiceCallWording {
    QString (*calling)(const QString &operation);
    QString (*error)(const QString &lastError);
    QString separator;
};

template <typename Item> struct ServiceListFetch {
    QString operation;
    std::function<bool(QList<Item> &)> call;
    // Logged after a successful call, separator included where the window writes one.
    std::function<QStringList(const QList<Item> &)> listLines;
    std::function<QPair<QString, QString>(const Item &)> row;
    QString mode;
};

// True when the operator picked a row; false when the call failed (no picker is created then) or
// the list was closed without a pick.
template <typename Picker, typename Item>
bool fetchAndPick(QWidget *parent, const ServiceCallWording &wording, const ServiceListFetch<Item> &fetch)
{
    OutputLog::writeLog(wording.calling(fetch.operation));
    QList<Item> items;
    if (!fetch.call(items)) {
        OutputLog::writeLog(wording.error(uKorva::WS::LastError));
        OutputLog::writeLog(wording.separator);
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
