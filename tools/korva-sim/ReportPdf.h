#pragma once
// The notifications report as a small PDF 1.4 document written by hand: text lines in the
// standard Helvetica font, re-encoded so that the Turkish letters print right.

#include "NotificationStore.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// A document of one or more A4 pages; the first line is the title, printed in bold.
QByteArray textPdf(const QStringList &lines);

// The report of a vehicle's notifications of one day as known at `asOf`.
QByteArray notificationReportPdf(const QString &plate, const QDateTime &asOf,
                                 const QList<StoredNotification> &notifications, const QDateTime &now);

// The lines the report prints, for the tests.
QStringList notificationReportLines(const QString &plate, const QDateTime &asOf,
                                    const QList<StoredNotification> &notifications, const QDateTime &now);
