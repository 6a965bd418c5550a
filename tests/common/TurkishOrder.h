#pragma once
// Names in Turkish alphabetical order, case ignored: every Turkish letter after its base letter
// (C Ç, G Ğ, I before İ as ı before i, O Ö, S Ş, U Ü), wherever it stands in the name, small and
// capital letters alike, Â as A. A byte order puts Ç Ö Ş Ü and the small letters after Z; a
// collation that ignores accents mixes Ç with C.

#include <QStringList>

#include <algorithm>

namespace TurkishOrder {

inline QStringList names()
{
    return {QStringLiteral("Abhazya"),     QStringLiteral("Âdem"),        QStringLiteral("Cezayir"),
            QStringLiteral("Cumhuriyet"),  QStringLiteral("çağlayan"),    QStringLiteral("Çin"),
            QStringLiteral("Danimarka"),   QStringLiteral("gana"),        QStringLiteral("Gürcistan"),
            QStringLiteral("Hırvatistan"), QStringLiteral("Hisar"),       QStringLiteral("Hüseyinli"),
            QStringLiteral("Irak"),        QStringLiteral("ısparta"),     QStringLiteral("iğneada"),
            QStringLiteral("İran"),        QStringLiteral("İzmir"),       QStringLiteral("Kadıköy"),
            QStringLiteral("Kadirli"),     QStringLiteral("Orta Afrika"), QStringLiteral("Ödemiş"),
            QStringLiteral("Sudan"),       QStringLiteral("Şili"),        QStringLiteral("Uganda"),
            QStringLiteral("Ürdün"),       QStringLiteral("Zambiya")};
}

// The same names in the order they are stored: backwards, so that neither the table's own
// order nor a byte order gives the Turkish one.
inline QStringList stored()
{
    QStringList backwards = names();
    std::reverse(backwards.begin(), backwards.end());
    return backwards;
}

} // namespace TurkishOrder
