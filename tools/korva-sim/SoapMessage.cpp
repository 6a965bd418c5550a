/*
 * Reads SOAP 1.1 requests with pugixml and writes replies and faults as text. SoapRequest first
 * scans the raw body for forbidden control characters and then parses it. It checks that the
 * Envelope and Body are in the SOAP envelope namespace and keeps the single element inside Body as
 * the operation. parameters, child and text then look only at unqualified children.
 * SoapReplyWriter builds the reply string incrementally, opening "return" on first use and keeping
 * a stack of open elements that finish closes. Every problem is raised as a SoapFault, which
 * soapFaultText renders.
 */
#include "SoapMessage.h"

#include "KorvaNamespace.h"

#include <optional>

namespace {

constexpr char EnvelopeNamespace[] = "http://schemas.xmlsoap.org/soap/envelope/";

// Drops any prefix, so "soap:Body" gives "Body".
QString localName(pugi::xml_node node)
{
    const QString name = QString::fromUtf8(node.name());
    const qsizetype colon = name.indexOf(':');
    return colon < 0 ? name : name.mid(colon + 1);
}

// Resolves the element's prefix (or the default namespace) through the xmlns attributes of
// the element and its ancestors.
QString namespaceOf(pugi::xml_node node)
{
    const QString name = QString::fromUtf8(node.name());
    const qsizetype colon = name.indexOf(':');
    // An unprefixed name looks up "xmlns" and a prefixed one looks up "xmlns:p"; the nearest
    // declaring element wins. The loop stops at the document node, which is not an element. An
    // empty result means no namespace, whether nothing was declared or the declaration was
    // xmlns="".
    const QByteArray attribute = colon < 0 ? QByteArray("xmlns") : "xmlns:" + name.left(colon).toUtf8();
    for (pugi::xml_node n = node; n && n.type() == pugi::node_element; n = n.parent())
        if (pugi::xml_attribute a = n.attribute(attribute.constData()))
            return QString::fromUtf8(a.value());
    return {};
}

// Returns null for no element child or for more than one. Text and comments between elements are
// ignored.
pugi::xml_node onlyElementChild(pugi::xml_node parent)
{
    pugi::xml_node found;
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element) {
            if (found)
                return {};
            found = c;
        }
    }
    return found;
}

bool isUnqualifiedNamed(pugi::xml_node node, const char *name)
{
    return node.type() == pugi::node_element && localName(node) == QLatin1String(name) &&
           namespaceOf(node).isEmpty();
}

// XML 1.0 allows no C0 control character but tab, line feed and carriage return, neither raw
// nor as a character reference.
bool isForbiddenControl(uint c)
{
    return c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D;
}

// A character that is not a digit of the base maps to base and so gives -1. For example, 'g' in
// base 16 and 'a' in base 10 are both rejected.
int digitValue(char c, int base)
{
    const int value = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : base;
    return value < base ? value : -1;
}

// The character that a reference "&#N;" or "&#xH;" at `p` stands for, computed as the parser
// does (in 32 bits, wrapping: "&#4294967307;" is U+000B to it); nullopt when `p` holds none.
std::optional<quint32> characterReference(const char *p)
{
    if (p[0] != '&' || p[1] != '#')
        return std::nullopt;
    // Only a lowercase 'x' selects hexadecimal. In "&#X0B;" the 'X' is read as a non-digit in base
    // 10, so the result is nullopt.
    const int base = p[2] == 'x' ? 16 : 10;
    const char *q = p + (base == 16 ? 3 : 2);
    const char *first = q;
    quint32 value = 0;
    for (int digit; (digit = digitValue(*q, base)) >= 0; ++q)
        value = value * quint32(base) + quint32(digit);
    // At least one digit and a closing ';' are required.
    if (q == first || *q != ';')
        return std::nullopt;
    return value;
}

bool holdsControlCharacter(const char *text)
{
    // Checks both the raw byte and any reference starting at each position. The scan leaves
    // references undecoded, so "&#11;" is still visible here. UTF-8 bytes of 0x80 and above are
    // never flagged.
    for (const char *p = text; *p; ++p) {
        if (isForbiddenControl(uchar(*p)))
            return true;
        if (const std::optional<quint32> reference = characterReference(p);
            reference && isForbiddenControl(*reference))
            return true;
    }
    return false;
}

// Finds the first element whose text or attribute holds a control character, in the document
// read with its references left undecoded.
class ControlCharacterFinder : public pugi::xml_tree_walker {
public:
    pugi::xml_node found;

    // Checks every attribute of an element and every text or CDATA child of an element. Returning
    // false once something is found stops the traversal, so the first match in document order is
    // kept.
    bool for_each(pugi::xml_node &node) override
    {
        if (node.type() == pugi::node_element) {
            for (const pugi::xml_attribute attribute : node.attributes())
                if (holdsControlCharacter(attribute.value()))
                    found = node;
        } else if ((node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) &&
                   node.parent().type() == pugi::node_element && holdsControlCharacter(node.value())) {
            found = node.parent();
        }
        return !found;
    }
};

// A control character in a text would be stored and echoed into replies that are then no
// longer XML, so such a request is refused naming the element (with its parent, for context).
void refuseControlCharacters(const QByteArray &body)
{
    // The parser stops at a raw NUL; read as U+0001 it is found like the others.
    QByteArray scanned = body;
    // Replacing NUL keeps the body length. U+0001 is itself forbidden, so the element holding the
    // NUL is reported.
    scanned.replace('\0', '\x01');
    pugi::xml_document document;
    // parse_escapes is cleared so that references such as "&#1;" stay as text for
    // characterReference to recognise.
    if (!document.load_buffer(scanned.constData(), size_t(scanned.size()),
                              pugi::parse_default & ~pugi::parse_escapes, pugi::encoding_utf8))
        return; // the real reading reports what is wrong
    ControlCharacterFinder finder;
    document.traverse(finder);
    if (!finder.found)
        return;
    // The message names parent/element, for example "yuk/plaka", or the element alone when its
    // parent is the document.
    const pugi::xml_node parent = finder.found.parent();
    const QString name = parent.type() == pugi::node_element
                             ? localName(parent) + QLatin1Char('/') + localName(finder.found)
                             : localName(finder.found);
    throw SoapFault(
        QStringLiteral("%1 elemanı XML'de bulunamayacak bir kontrol karakteri taşıyor.").arg(name));
}

} // namespace

SoapRequest::SoapRequest(const QByteArray &body)
{
    // This scan must come before the normal parse, which decodes references and stops at a raw
    // NUL.
    refuseControlCharacters(body);
    const pugi::xml_parse_result parsed = document_.load_buffer(body.constData(), size_t(body.size()),
                                                                pugi::parse_default, pugi::encoding_utf8);
    if (!parsed)
        throw SoapFault(
            QStringLiteral("İstek XML olarak okunamadı: %1").arg(QString::fromUtf8(parsed.description())));
    const pugi::xml_node envelope = document_.document_element();
    // The root must be named Envelope and resolve to the SOAP 1.1 namespace, whatever prefix it
    // uses.
    if (localName(envelope) != QLatin1String("Envelope") ||
        namespaceOf(envelope) != QLatin1String(EnvelopeNamespace))
        throw SoapFault(QStringLiteral("İstek bir SOAP 1.1 zarfı değil."));
    pugi::xml_node soapBody;
    // If several Body elements match, the last one is used.
    for (pugi::xml_node c = envelope.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && localName(c) == QLatin1String("Body") &&
            namespaceOf(c) == QLatin1String(EnvelopeNamespace))
            soapBody = c;
    if (!soapBody)
        throw SoapFault(QStringLiteral("SOAP zarfında Body bulunamadı."));
    operationNode_ = onlyElementChild(soapBody);
    if (!operationNode_)
        throw SoapFault(QStringLiteral("SOAP Body tek bir işlem elemanı taşımalıdır."));
    operation_ = localName(operationNode_);
    // The operation's namespace is stored but not checked here.
    operationNamespace_ = namespaceOf(operationNode_);
}

// Returns all unqualified children with the name, in document order, so repeated parameters come
// back as a list. Children in a namespace are skipped.
std::vector<pugi::xml_node> SoapRequest::parameters(const char *name) const
{
    std::vector<pugi::xml_node> nodes;
    for (pugi::xml_node c = operationNode_.first_child(); c; c = c.next_sibling())
        if (isUnqualifiedNamed(c, name))
            nodes.push_back(c);
    return nodes;
}

// Returns the first unqualified match, or a null node. child turns a null result into a fault.
pugi::xml_node SoapRequest::optionalChild(pugi::xml_node parent, const char *name)
{
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
        if (isUnqualifiedNamed(c, name))
            return c;
    return {};
}

pugi::xml_node SoapRequest::child(pugi::xml_node parent, const char *name)
{
    const pugi::xml_node found = optionalChild(parent, name);
    if (!found)
        throw SoapFault(
            QStringLiteral("Zorunlu eleman eksik: %1/%2").arg(localName(parent), QString::fromUtf8(name)));
    return found;
}

// Joins all text and CDATA children, so "a<![CDATA[b]]>c" gives "abc". Comments are skipped, a
// child element causes a fault, and a node with no children gives an empty string.
QString SoapRequest::text(pugi::xml_node node)
{
    QString value;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
            value += QString::fromUtf8(c.value());
        else if (c.type() == pugi::node_element)
            throw SoapFault(
                QStringLiteral("%1 elemanı metin beklerken alt eleman taşıyor.").arg(localName(node)));
    }
    return value;
}

// Used for element text and double-quoted attribute values. CR becomes "&#13;" so that parsing
// does not normalise it into a line feed.
QString xmlEscaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\r': out += QLatin1String("&#13;"); break;
        default: out += c;
        }
    }
    return out;
}

// The wrapper opens at once, with the same Response name and target namespace the service
// description declares.
SoapReplyWriter::SoapReplyWriter(const QString &operation) : operation_(operation)
{
    xml_ = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                          "<soap:Envelope xmlns:soap=\"%1\"><soap:Body><ns:%2Response xmlns:ns=\"%3\">")
               .arg(QLatin1String(EnvelopeNamespace), operation, QLatin1String(korva::TargetNamespace));
}

// The first element opens "return" and leaves it on the stack for finish to close. Later elements
// go inside it.
SoapReplyWriter &SoapReplyWriter::element(const QString &name, const QString &value)
{
    if (!returnWritten_)
        begin(QStringLiteral("return"));
    xml_ += QLatin1Char('<') + name + QLatin1Char('>') + xmlEscaped(value) + QLatin1String("</") + name +
            QLatin1Char('>');
    return *this;
}

SoapReplyWriter &SoapReplyWriter::begin(const QString &name)
{
    // On a fresh writer, begin("x") first opens "return" through the recursive call, giving
    // <return><x>.
    if (!returnWritten_ && name != QLatin1String("return"))
        begin(QStringLiteral("return"));
    returnWritten_ = true;
    xml_ += QLatin1Char('<') + name + QLatin1Char('>');
    open_.push_back(name);
    return *this;
}

SoapReplyWriter &SoapReplyWriter::end()
{
    // Must be called only while an element is open.
    xml_ += QLatin1String("</") + open_.back() + QLatin1Char('>');
    open_.pop_back();
    return *this;
}

// For a reply whose return is a plain value. It is written closed and never pushed onto the stack.
SoapReplyWriter &SoapReplyWriter::returnText(const QString &value)
{
    returnWritten_ = true;
    xml_ += QLatin1String("<return>") + xmlEscaped(value) + QLatin1String("</return>");
    return *this;
}

// Closes open elements innermost first. A reply with nothing written gets an empty <return/>.
QByteArray SoapReplyWriter::finish()
{
    while (!open_.empty())
        end();
    if (!returnWritten_)
        xml_ += QLatin1String("<return/>");
    xml_ += QStringLiteral("</ns:%1Response></soap:Body></soap:Envelope>").arg(operation_);
    return xml_.toUtf8();
}

// The fault code is Client or Server according to the fault's flag. The message is escaped as
// element text.
QByteArray soapFaultText(const SoapFault &fault)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                          "<soap:Envelope xmlns:soap=\"%1\"><soap:Body><soap:Fault>"
                          "<faultcode>soap:%2</faultcode><faultstring>%3</faultstring>"
                          "</soap:Fault></soap:Body></soap:Envelope>")
        .arg(QLatin1String(EnvelopeNamespace),
             fault.clientFault ? QStringLiteral("Client") : QStringLiteral("Server"),
             xmlEscaped(QString::fromStdString(fault.what())))
        .toUtf8();
}
