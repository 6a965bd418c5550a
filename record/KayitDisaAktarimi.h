#pragma once
// The exports of a search of the record: every row the search finds (not only the rows a grid
// has shown), the columns the grid shows under their Turkish titles. A file is written whole or
// not at all: a failed export leaves what was at the path.

#include "KayitArama.h"

#include <QList>
#include <QString>

namespace KayitDisaAktarimi {

struct Sonuc {
    bool tamam = false;
    int satir = 0; // load rows written, the title row not counted
    QString hata;  // why the file was not written
};

// CSV as spreadsheet programs under Turkish settings open it: UTF-8 with a byte order mark, ';'
// between fields, CRLF after each row, a field holding ';', '"' or a line break in quotes with
// its quotes doubled, a moment "dd.MM.yyyy HH:mm:ss" and a quantity with a decimal comma.
Sonuc csv(KayitArama::Imlec &imlec, const QString &path);

// An XLSX workbook of one sheet: moments as date cells shown "dd.mm.yyyy hh:mm:ss", whole numbers
// and quantities as number cells, the rest as text.
Sonuc xlsx(KayitArama::Imlec &imlec, const QString &path);

// The formats the record window offers, one row each: the button's caption, the file dialog's
// filter, the file's extension and the writer.
struct Bicim {
    const char *ad; // UTF-8
    const char *filtre;
    const char *uzanti;
    Sonuc (*yaz)(KayitArama::Imlec &, const QString &);
};
const QList<Bicim> &bicimler();

} // namespace KayitDisaAktarimi
