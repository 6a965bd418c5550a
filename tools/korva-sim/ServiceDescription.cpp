/*
 * Generates the WSDL document as text. First, for each operation in operations(), it writes a
 * request element built from the operation's parameter descriptions and a Response element
 * wrapping one optional "return" of its result type. Then it writes the named types from
 * complexTypes(), followed by the messages, port type, SOAP binding and service address. Each type
 * is a list of TypeElement whose Occurs sets minOccurs and maxOccurs, and sequence and elementText
 * turn these lists into indented XSD. The trip, load and detail types are derived from
 * tripElements, loadElements and detailElementNames, so the schema follows those lists.
 */
#include "ServiceDescription.h"

#include "KorvaNamespace.h"
#include "NotificationOperations.h"
#include "Operations.h"
#include "SoapMessage.h"

#include <QList>
#include <QStringList>

namespace {

// Required means exactly once. Optional adds minOccurs 0. List means zero or more, nillable.
enum class Occurs { Required, Optional, List };

struct TypeElement {
    QString name;
    QString type;
    Occurs occurs;
};

struct ComplexType {
    QString name;
    QList<TypeElement> elements;
};

// Every rule becomes an xsd:string, required or optional according to its flag, whatever value it
// holds.
QList<TypeElement> fromRules(const QList<ElementRule> &rules)
{
    QList<TypeElement> elements;
    for (const ElementRule &rule : rules)
        elements.append({QLatin1String(rule.name), QStringLiteral("xsd:string"),
                         rule.required ? Occurs::Required : Occurs::Optional});
    return elements;
}

// A result wrapper holding sonucKodu, sonucMesaji and an unbounded list named member of type
// tns:itemType. The list goes last unless listFirst puts it first, as for
// korvaEsyaParamIptalTuruSonuc.
QList<TypeElement> resultWithList(const QString &member, const QString &itemType, bool listFirst = false)
{
    QList<TypeElement> elements = {
        {QStringLiteral("sonucKodu"), QStringLiteral("xsd:int"), Occurs::Required},
        {QStringLiteral("sonucMesaji"), QStringLiteral("xsd:string"), Occurs::Optional}};
    const TypeElement list{member, QStringLiteral("tns:") + itemType, Occurs::List};
    if (listFirst)
        elements.prepend(list);
    else
        elements.append(list);
    return elements;
}

QList<TypeElement> codeAndDescription()
{
    return {{QStringLiteral("aciklama"), QStringLiteral("xsd:string"), Occurs::Optional},
            {QStringLiteral("kodu"), QStringLiteral("xsd:string"), Occurs::Optional}};
}

// Every detail field is an optional string, except korvaBildirimReferansNo, which is xsd:long.
QList<TypeElement> detailElements()
{
    QList<TypeElement> elements;
    for (const QString &name : detailElementNames())
        elements.append({name,
                         name == QLatin1String("korvaBildirimReferansNo") ? QStringLiteral("xsd:long")
                                                                          : QStringLiteral("xsd:string"),
                         Occurs::Optional});
    return elements;
}

const QList<ComplexType> &complexTypes()
{
    // The static list below is built once, on the first call. These locals are only read while it
    // is being built.
    const QString text = QStringLiteral("xsd:string");
    const QString integer = QStringLiteral("xsd:int");
    // A "tns:" type here, such as tns:wsYukBildirimDetayi, must name another entry of this list
    // for the schema to resolve. Each sequence lists elements in the order replies write them.
    static const QList<ComplexType> types = {
        {"korvaYtsUser", {{"kullaniciAdi", text, Occurs::Required}, {"sifre", text, Occurs::Required}}},
        {"wsKorvaEsyaAracBilgileriInput", fromRules(tripElements())},
        {"wsKorvaEsyaYukBilgileriInput", fromRules(loadElements())},
        {"korvaGenelIslemSonuc",
         {{"sonucKodu", integer, Occurs::Required}, {"sonucMesaji", text, Occurs::Optional}}},
        {"korvaGenelPdfSonuc",
         {{"sonucKodu", integer, Occurs::Required},
          {"sonucMesaji", text, Occurs::Optional},
          {"sonucPdf", "xsd:base64Binary", Occurs::Optional}}},
        {"korvaEsyaYeniYukKaydiBildirSonuc", resultWithList("korvaEsyaSonuc", "korvaEsyaSonuc")},
        {"korvaEsyaSonuc",
         {{"sira", integer, Occurs::Required},
          {"sonucKodu", integer, Occurs::Required},
          {"sonucMesaji", text, Occurs::Optional},
          {"korvaBildirimReferansNo", "xsd:long", Occurs::Optional}}},
        {"korvaEsyaParamEsyaTurSonuc", resultWithList("yukTurListesi", "paramEsyaTurListesi")},
        {"korvaEsyaParamYukBirimiSonuc", resultWithList("paramYukBirimiListesi", "paramYukBirimiListesi")},
        {"korvaEsyaParamTehlikeliMaddeTasimaSekliSonuc",
         resultWithList("tehlikeliMaddeTasimaSekliListesi", "cstParamEsyaTehlikeliMaddeTasimaSekli")},
        {"korvaEsyaParamIptalTuruSonuc", resultWithList("iptalTuruListesi", "paramIptalTurListesi", true)},
        {"korvaEsyaWsBildirimListesiSonuc", resultWithList("bildirimListesi", "wsYukBildirimiListesi")},
        {"paramEsyaTurListesi", {{"adi", text, Occurs::Optional}, {"id", "xsd:long", Occurs::Optional}}},
        {"paramYukBirimiListesi", codeAndDescription()},
        {"cstParamEsyaTehlikeliMaddeTasimaSekli", codeAndDescription()},
        {"paramIptalTurListesi", codeAndDescription()},
        {"wsYukBildirimiListesi",
         {{"durum", text, Occurs::Optional}, {"korvaBildirimReferansNo", "xsd:long", Occurs::Optional}}},
        {"korvaEsyaWsYukBildirimDetayiSonuc",
         {{"sonucKodu", integer, Occurs::Required},
          {"sonucMesaji", text, Occurs::Optional},
          {"bildirimDetayi", "tns:wsYukBildirimDetayi", Occurs::Optional}}},
        {"wsYukBildirimDetayi", detailElements()},
        {"korvaFirmaSonuc",
         {{"belgeGecerlilikTarihi", text, Occurs::Optional},
          {"belgeNo", text, Occurs::Optional},
          {"belgeTuru", text, Occurs::Optional},
          {"firmaUnvan", text, Occurs::Optional},
          {"sonucKodu", integer, Occurs::Required},
          {"sonucMesaji", text, Occurs::Optional},
          {"unetNo", "xsd:long", Occurs::Optional}}},
        {"korvaMesSorguSonuc",
         {{"belgeListesi", text, Occurs::List},
          {"sonucKodu", integer, Occurs::Required},
          {"sonucMesaji", text, Occurs::Optional}}},
        {"korvaMuayeneSorguSonuc",
         {{"muayeneGecerlilikTarihi", text, Occurs::Optional},
          {"sonucKodu", integer, Occurs::Required},
          {"sonucMesaji", text, Occurs::Optional}}},
    };
    return types;
}

// Bare names get the tns prefix and XSD built-ins stay as they are. For example, "korvaYtsUser"
// becomes "tns:korvaYtsUser" and "xsd:long" is unchanged.
QString qualifiedType(const char *type)
{
    const QString name = QLatin1String(type);
    return name.startsWith(QLatin1String("xsd:")) ? name : QStringLiteral("tns:") + name;
}

// Required elements carry no occurrence attributes and rely on the XSD default of exactly one.
QString elementText(const TypeElement &e, const QString &indent)
{
    QString text = indent + QStringLiteral("<xsd:element name=\"%1\" type=\"%2\"").arg(e.name, e.type);
    if (e.occurs == Occurs::Optional)
        text += QStringLiteral(" minOccurs=\"0\"");
    else if (e.occurs == Occurs::List)
        text += QStringLiteral(" minOccurs=\"0\" maxOccurs=\"unbounded\" nillable=\"true\"");
    return text + QStringLiteral("/>\n");
}

QString sequence(const QList<TypeElement> &elements, const QString &indent)
{
    QString text = indent + QStringLiteral("<xsd:sequence>\n");
    for (const TypeElement &e : elements)
        text += elementText(e, indent + QStringLiteral("  "));
    return text + indent + QStringLiteral("</xsd:sequence>\n");
}

} // namespace

QByteArray serviceDescription(const QString &address)
{
    const QString tns = QLatin1String(korva::TargetNamespace);
    QString w = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<wsdl:definitions name=\"UdhbKorvaEsyaWsService\" targetNamespace=\"%1\"\n"
                               "    xmlns:wsdl=\"http://schemas.xmlsoap.org/wsdl/\" "
                               "xmlns:soap=\"http://schemas.xmlsoap.org/wsdl/soap/\"\n"
                               "    xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:tns=\"%1\">\n"
                               "  <wsdl:types>\n"
                               "    <xsd:schema targetNamespace=\"%1\" elementFormDefault=\"unqualified\">\n")
                    .arg(tns);
    // The request element takes the operation's name. Each parameter is required, or a list if it
    // is marked unbounded.
    for (const Operation &op : operations()) {
        QList<TypeElement> parameters;
        for (const ParameterDescription &p : op.parameters)
            parameters.append({QLatin1String(p.name), qualifiedType(p.type),
                               p.unbounded ? Occurs::List : Occurs::Required});
        w += QStringLiteral("      <xsd:element name=\"%1\">\n        <xsd:complexType>\n")
                 .arg(QLatin1String(op.name));
        w += sequence(parameters, QStringLiteral("          "));
        w += QStringLiteral("        </xsd:complexType>\n      </xsd:element>\n");
        w += QStringLiteral("      <xsd:element name=\"%1Response\">\n        <xsd:complexType>\n")
                 .arg(QLatin1String(op.name));
        // The wrapper is named operation + "Response", the same name SoapReplyWriter emits, and
        // holds one optional "return".
        w += sequence({{QStringLiteral("return"), qualifiedType(op.resultType), Occurs::Optional}},
                      QStringLiteral("          "));
        w += QStringLiteral("        </xsd:complexType>\n      </xsd:element>\n");
    }
    for (const ComplexType &type : complexTypes()) {
        w += QStringLiteral("      <xsd:complexType name=\"%1\">\n").arg(type.name);
        w += sequence(type.elements, QStringLiteral("        "));
        w += QStringLiteral("      </xsd:complexType>\n");
    }
    w += QStringLiteral("    </xsd:schema>\n  </wsdl:types>\n");
    // Each operation gets an input and an output message. Each message has a single part,
    // "parameters", that refers to the wrapper element, as document/literal wrapped requires.
    for (const Operation &op : operations()) {
        const QString name = QLatin1String(op.name);
        w += QStringLiteral("  <wsdl:message name=\"%1\"><wsdl:part name=\"parameters\" "
                            "element=\"tns:%1\"/></wsdl:message>\n"
                            "  <wsdl:message name=\"%1Response\"><wsdl:part name=\"parameters\" "
                            "element=\"tns:%1Response\"/></wsdl:message>\n")
                 .arg(name);
    }
    w += QStringLiteral("  <wsdl:portType name=\"UdhbKorvaEsyaWsService\">\n");
    for (const Operation &op : operations())
        w += QStringLiteral("    <wsdl:operation name=\"%1\"><wsdl:input message=\"tns:%1\"/><wsdl:output "
                            "message=\"tns:%1Response\"/></wsdl:operation>\n")
                 .arg(QLatin1String(op.name));
    w += QStringLiteral(
        "  </wsdl:portType>\n"
        "  <wsdl:binding name=\"UdhbKorvaEsyaWsServiceSoapBinding\" type=\"tns:UdhbKorvaEsyaWsService\">\n"
        "    <soap:binding style=\"document\" transport=\"http://schemas.xmlsoap.org/soap/http\"/>\n");
    // Each operation's soapAction comes from soapActionOf.
    for (const Operation &op : operations())
        w += QStringLiteral("    <wsdl:operation name=\"%1\">\n"
                            "      <soap:operation soapAction=\"%2\" style=\"document\"/>\n"
                            "      <wsdl:input><soap:body use=\"literal\"/></wsdl:input>\n"
                            "      <wsdl:output><soap:body use=\"literal\"/></wsdl:output>\n"
                            "    </wsdl:operation>\n")
                 .arg(QLatin1String(op.name), soapActionOf(op));
    // The address is escaped because it goes into an attribute value, where a '&' or '"' would
    // break the document.
    w += QStringLiteral("  </wsdl:binding>\n"
                        "  <wsdl:service name=\"UdhbKorvaEsyaWsService\">\n"
                        "    <wsdl:port name=\"UdhbKorvaEsyaWsServicePort\" "
                        "binding=\"tns:UdhbKorvaEsyaWsServiceSoapBinding\">\n"
                        "      <soap:address location=\"%1\"/>\n"
                        "    </wsdl:port>\n"
                        "  </wsdl:service>\n"
                        "</wsdl:definitions>\n")
             .arg(xmlEscaped(address));
    return w.toUtf8();
}
