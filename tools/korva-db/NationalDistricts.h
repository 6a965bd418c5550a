#pragma once
// Turkey's provinces and districts with the district codes of the national address register,
// read from the register's published table (data/ilce-mernis.tsv, built into the library).
// The one source of district codes for the databases korva-db makes and for korva-sim.

#include <QList>
#include <QString>

struct NationalDistrict {
    int ilKod = 0; // province code, the same as the plate code
    QString ilAdi; // province name
    QString kodu;  // district code of the register
    QString ad;    // district name
};

// Every district, in the table's order: by province code, then by name.
const QList<NationalDistrict> &nationalDistricts();

// The district with that register code in that province; nullptr when the province has none.
const NationalDistrict *findNationalDistrict(int ilKod, const QString &kodu);
