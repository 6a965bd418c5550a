#pragma once
// Several dock computers recording their sends at the same moment: each client a thread with a
// connection of its own, set up by its kind's row as the program sets it up, writing a send the way
// the record's writer does (one BILDIRIM_KAYDI row and its BILDIRIM_KAYDI_YUK rows in one
// transaction).

#include "Database.h"

#include <QList>
#include <QString>
#include <QStringList>

struct ConcurrentSends {
    QList<qint64> ids;  // the BILDIRIM_KAYDI IDs the clients were given, every client's
    QStringList errors; // what failed, as the program would tell it; empty when nothing did
};

// clients threads each record sends sends of loadsEach loads on settings' database; the
// FIRMA_SEFER_NO of each is "client-send" ("3-117").
ConcurrentSends recordSendsAtOnce(const ConnectionSettings &settings, int clients, int sends, int loadsEach);
