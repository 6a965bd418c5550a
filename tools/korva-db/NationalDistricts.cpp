/*
 * Reads the register's district table from the program's resources once and hands out that single
 * list, which findNationalDistrict scans for a province and code pair. A resource that will not
 * open, or a line without exactly four tab-separated cells, throws std::runtime_error instead of
 * yielding a short list.
 */
#include "NationalDistricts.h"

#include <QFile>
#include <QStringList>

#include <stdexcept>

const QList<NationalDistrict> &nationalDistricts()
{
    // The lambda runs only on the first call, so every later call, and every pointer
    // findNationalDistrict returns, refers to this same static list.
    static const QList<NationalDistrict> districts = [] {
        QFile file(QStringLiteral(":/korva-db/ilce-mernis.tsv"));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("the national district table is not built into the program");
        QList<NationalDistrict> rows;
        const QList<QByteArray> lines = file.readAll().split('\n');
        for (qsizetype i = 1; i < lines.size(); ++i) { // the first line names the columns
            const QString line = QString::fromUtf8(lines[i]).trimmed();
            if (line.isEmpty())
                continue;
            const QStringList cells = line.split(QLatin1Char('\t'));
            if (cells.size() != 4)
                throw std::runtime_error("the national district table has a line without four columns");
            rows.append({cells[0].toInt(), cells[1], cells[2], cells[3]});
        }
        return rows;
    }();
    return districts;
}

const NationalDistrict *findNationalDistrict(int ilKod, const QString &kodu)
{
    for (const NationalDistrict &district : nationalDistricts())
        if (district.ilKod == ilKod && district.kodu == kodu)
            return &district;
    return nullptr;
}
