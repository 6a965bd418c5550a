/*
 * A fixed in-memory register of vehicles and drivers that answers the inspection,
 * authorisation-certificate and competence queries. Plates are normalised before matching, so
 * spacing and case in a request do not matter, while identity numbers are only trimmed. An unknown
 * plate or identity number gives nullopt. A known one with no certificate gives an empty
 * certificate or an empty list, so the caller can tell the two cases apart. describe prints the
 * whole register as text.
 */
#include "Registry.h"

#include <QList>

namespace Registry {

namespace {

struct Vehicle {
    QString plate;
    QString inspectionValidUntil;
    // 16BRS016 is entered with an empty certificate, so authorisation returns a certificate whose
    // number is empty rather than nullopt.
    AuthorisationCertificate certificate; // empty number: the firm holds none for it
};

struct Driver {
    QString identityNumber;
    // An empty list, as for 23456789138, marks a known driver who holds no certificates.
    QStringList certificates;
};

// Plates are written here already upper-case and without spaces, because vehicle() compares them
// exactly against normalisedPlate's output.
const QList<Vehicle> &vehicles()
{
    // The first four are the vehicles of korva-db's demonstration data.
    static const QList<Vehicle> list = {
        {"34ABC123",
         "15/08/2027",
         {"31/12/2027", "K1.34.0012345", "K1", "Örnek Lojistik Taşımacılık A.Ş.", 5000012345}},
        {"06DEF456",
         "28/02/2027",
         {"31/12/2027", "K1.34.0012345", "K1", "Örnek Lojistik Taşımacılık A.Ş.", 5000012345}},
        {"35GHJ789",
         "10/04/2027",
         {"31/12/2027", "K1.34.0012345", "K1", "Örnek Lojistik Taşımacılık A.Ş.", 5000012345}},
        {"16KLM012",
         "05/01/2027",
         {"31/12/2027", "K1.34.0012345", "K1", "Örnek Lojistik Taşımacılık A.Ş.", 5000012345}},
        {"06KRV06",
         "30/11/2026",
         {"30/06/2028", "C2.06.0004711", "C2", "Başkent Uluslararası Taşımacılık Ltd. Şti.", 5000004711}},
        {"35TIR35",
         "01/03/2027",
         {"14/02/2027", "L1.35.0000835", "L1", "Ege Tehlikeli Madde Nakliyat A.Ş.", 4294967301}},
        {"16BRS016", "20/05/2027", {}},
        {"41KOC41",
         "09/10/2026",
         {"01/09/2029", "K3.41.0100041", "K3", "Körfez Kargo ve Dağıtım A.Ş.", 5000100041}},
    };
    return list;
}

const QList<Driver> &drivers()
{
    // The first four drive the demonstration vehicles of korva-db.
    static const QList<Driver> list = {
        {"45678912316",
         {"SRC 4 - Yurt İçi Eşya Taşımacılığı - Belge No: SRC4-2017-060812 - Geçerlilik: 18/03/2028"}},
        {"56789123416",
         {"SRC 2 - Uluslararası Eşya Taşımacılığı - Belge No: SRC2-2020-350418 - Geçerlilik: 09/06/2030",
          "SRC 5 - Tehlikeli Madde Taşımacılığı - Belge No: SRC5-2022-350019 - Geçerlilik: 14/10/2027"}},
        {"67891234594",
         {"SRC 4 - Yurt İçi Eşya Taşımacılığı - Belge No: SRC4-2021-160233 - Geçerlilik: 30/11/2031"}},
        {"10000000146",
         {"SRC 2 - Uluslararası Eşya Taşımacılığı - Belge No: SRC2-2019-341234 - Geçerlilik: 12/05/2029",
          "SRC 4 - Yurt İçi Eşya Taşımacılığı - Belge No: SRC4-2019-341235 - Geçerlilik: 12/05/2029",
          "SRC 5 - Tehlikeli Madde Taşımacılığı - Belge No: SRC5-2021-340077 - Geçerlilik: 03/09/2026"}},
        {"12345678950",
         {"SRC 4 - Yurt İçi Eşya Taşımacılığı - Belge No: SRC4-2020-060451 - Geçerlilik: 22/01/2030"}},
        {"23456789138", {}},
        {"34567891238",
         {"SRC 2 - Uluslararası Eşya Taşımacılığı - Belge No: SRC2-2018-350912 - Geçerlilik: 07/11/2028",
          "SRC 4 - Yurt İçi Eşya Taşımacılığı - Belge No: SRC4-2018-350913 - Geçerlilik: 07/11/2028"}},
    };
    return list;
}

const Vehicle *vehicle(const QString &plate)
{
    // For example, "34 abc 123" becomes "34ABC123" and matches the first vehicle.
    const QString wanted = normalisedPlate(plate);
    for (const Vehicle &v : vehicles())
        if (v.plate == wanted)
            return &v;
    return nullptr;
}

} // namespace

QString normalisedPlate(const QString &plate)
{
    QString out;
    // Whitespace anywhere is dropped, not just at the ends, and each remaining character is
    // upper-cased on its own.
    for (const QChar c : plate)
        if (!c.isSpace())
            out += c.toUpper();
    return out;
}

std::optional<QString> inspectionValidUntil(const QString &plate)
{
    if (const Vehicle *v = vehicle(plate))
        return v->inspectionValidUntil;
    return std::nullopt;
}

std::optional<QStringList> competenceCertificates(const QString &identityNumber)
{
    for (const Driver &d : drivers())
        if (d.identityNumber == identityNumber.trimmed())
            return d.certificates;
    return std::nullopt;
}

std::optional<AuthorisationCertificate> authorisation(const QString &plate)
{
    // nullopt only for a plate the register lacks; a listed vehicle always yields its certificate,
    // even an empty one.
    if (const Vehicle *v = vehicle(plate))
        return v->certificate;
    return std::nullopt;
}

QString describe()
{
    QString text = QStringLiteral("Registry (aracMuayeneSorgula, yetkiBelgesiKontrol):\n");
    for (const Vehicle &v : vehicles()) {
        // A field width of -9 left-aligns the plate and pads it to nine characters, so the columns
        // line up.
        text +=
            QStringLiteral("  %1  inspection valid until %2; ").arg(v.plate, -9).arg(v.inspectionValidUntil);
        // An empty number picks the no-certificate line. Otherwise the four strings fill %1 to %4
        // in one arg call, and the UNET number fills the remaining %5.
        text += v.certificate.number.isEmpty() ? QStringLiteral("no authorisation certificate\n")
                                               : QStringLiteral("%1 %2 until %3, %4, UNET %5\n")
                                                     .arg(v.certificate.type, v.certificate.number,
                                                          v.certificate.validUntil, v.certificate.firmName)
                                                     .arg(v.certificate.unetNo);
    }
    text += QStringLiteral("Registry (meslekiYeterlilikSorgula):\n");
    for (const Driver &d : drivers())
        text += QStringLiteral("  %1  %2 certificate(s)\n").arg(d.identityNumber).arg(d.certificates.size());
    return text;
}

} // namespace Registry
