#pragma once
// A record of notifications sent, generated into SQLite for the benchmarks: N sends of a few
// loads each, spread over years, with the plates, firms, districts and states of a carrier's
// everyday work. The same seed gives the same rows.
//
//     QTemporaryDir folder;
//     JournalData::Shape shape;                      // 100,000 sends of 1 to 5 loads
//     shape.sends = 250000;
//     QString error;
//     if (!JournalData::makeFile(folder.filePath("kayit.db"), shape, &error)) qFatal(...);

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace JournalData {

struct Shape {
    qint64 sends = 100000;
    int minLoads = 1; // loads per send, evenly from minLoads to maxLoads
    int maxLoads = 5;
    int years = 10;                       // the sends are spread over this many years ...
    QDate lastDay = QDate::currentDate(); // ... up to this day, oldest first
    int exchangeDays = 30;                // sends of the last days keep their request and reply
    quint32 seed = 20260101;
};

// The plates, firms and users the generator draws from, for benchmarks that search them.
QStringList plates();
QStringList firmTaxNumbers();
QStringList firmTitles();

// Appends shape.sends sends with their loads to the record tables of the open database db, in
// one transaction. *loads counts the loads written. False with *error on failure (nothing kept).
bool generate(QSqlDatabase db, const Shape &shape, qint64 *loads, QString *error);

// Makes a new database file with the program's tables (as korva-db create does) and generates
// the record into it, its indexes built once the rows are in.
bool makeFile(const QString &file, const Shape &shape, qint64 *loads, QString *error);

} // namespace JournalData
