#include "SoapReader.h"

#include "korvaesya.h"

#include <pugixml.hpp>

#include <array>
#include <charconv>
#include <cstring>
#include <string>
#include <vector>

namespace korvaesya::soap {

namespace {

constexpr const char *envelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr const char *instanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";

std::string_view localName(const char *qualified)
{
    const char *colon = std::strchr(qualified, ':');
    return colon ? std::string_view(colon + 1) : std::string_view(qualified);
}

// pugixml leaves prefixes to us: find the xmlns declaration in scope for the prefix.
std::string_view namespaceOf(pugi::xml_node node, const char *qualified)
{
    const char *colon = std::strchr(qualified, ':');
    std::string attribute = colon ? "xmlns:" + std::string(qualified, colon) : std::string("xmlns");
    for (pugi::xml_node n = node; n; n = n.parent())
        if (pugi::xml_attribute a = n.attribute(attribute.c_str()))
            return a.value();
    return {};
}

bool isEnvelopeElement(pugi::xml_node node, std::string_view name)
{
    return node.type() == pugi::node_element && localName(node.name()) == name &&
           namespaceOf(node, node.name()) == envelopeNamespace;
}

pugi::xml_node childByLocalName(pugi::xml_node parent, std::string_view name)
{
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && localName(child.name()) == name)
            return child;
    return {};
}

bool isNil(pugi::xml_node node)
{
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        if (localName(a.name()) != "nil" || std::strncmp(a.name(), "xmlns", 5) == 0)
            continue;
        if (namespaceOf(node, a.name()) == instanceNamespace)
            return std::strcmp(a.value(), "true") == 0 || std::strcmp(a.value(), "1") == 0;
    }
    return false;
}

// The element's character data; usually one piece, several around comments or CDATA.
std::string_view textOf(pugi::xml_node node, std::string &joined)
{
    pugi::xml_node first = node.first_child();
    if (!first)
        return {};
    if (!first.next_sibling() && (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata))
        return first.value();
    joined.clear();
    for (pugi::xml_node n = first; n; n = n.next_sibling())
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
            joined += n.value();
    return joined;
}

QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

template <class Number> Number toNumber(std::string_view text, std::string_view element)
{
    while (!text.empty() && std::strchr(" \t\r\n", text.front()))
        text.remove_prefix(1);
    while (!text.empty() && std::strchr(" \t\r\n", text.back()))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        throw SoapCallError(QStringLiteral("Servis yanıtındaki '%1' öğesinin değeri sayı değil: '%2'")
                                .arg(toQString(element), toQString(text)));
    return value;
}

int base64Value(unsigned char c)
{
    static const auto table = [] {
        std::array<signed char, 256> t{};
        t.fill(-1);
        const char *alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i)
            t[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
        return t;
    }();
    return table[c];
}

// Decodes the Base64 text over itself, from its start, and returns the number of bytes: the
// bytes of a group never reach past its text, so a 20 MB report needs no second buffer. White
// space is skipped; the first "=" ends the data.
qsizetype decodeBase64InPlace(char *text, qsizetype size, std::string_view element)
{
    char *out = text;
    quint32 accumulator = 0;
    int bits = 0;
    const char *end = text + size;
    for (const char *p = text; p < end; ++p) {
        // Four letters of the alphabet in a row, the usual case, make three bytes at once.
        while (bits == 0 && end - p >= 4) {
            const int a = base64Value(static_cast<unsigned char>(p[0]));
            const int b = base64Value(static_cast<unsigned char>(p[1]));
            const int c = base64Value(static_cast<unsigned char>(p[2]));
            const int d = base64Value(static_cast<unsigned char>(p[3]));
            if ((a | b | c | d) < 0)
                break;
            const quint32 group = quint32(a) << 18 | quint32(b) << 12 | quint32(c) << 6 | quint32(d);
            out[0] = char(group >> 16);
            out[1] = char(group >> 8 & 0xFF);
            out[2] = char(group & 0xFF);
            out += 3;
            p += 4;
        }
        if (p == end)
            break;
        const auto c = static_cast<unsigned char>(*p);
        if (c == '=')
            break;
        const int v = base64Value(c);
        if (v < 0) {
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
                continue;
            throw SoapCallError(
                QStringLiteral("Servis yanıtındaki '%1' öğesi geçerli Base64 değil").arg(toQString(element)));
        }
        accumulator = (accumulator << 6) | quint32(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            *out++ = char((accumulator >> bits) & 0xFF);
        }
    }
    return out - text;
}

// The names from "return" down to an element, built only when one is missing.
struct Path {
    const Path *parent = nullptr;
    std::string_view name;

    QString joined(std::string_view last) const
    {
        QString text = toQString(last);
        for (const Path *p = this; p && !p->name.empty(); p = p->parent)
            text.prepend(toQString(p->name) + u'/');
        return text;
    }
};

// What one read keeps beside the tree: the first required element found missing below the
// result, and the decoded bytes of the result's own byte elements, handed out once the tree is
// no longer read because the largest of them takes over the reply's buffer.
struct Reading {
    const char *bufferBegin = nullptr;
    const char *bufferEnd = nullptr;
    QString missingBelow;
    struct Bytes {
        QByteArray *member;
        char *data;
        qsizetype size;
    };
    std::vector<Bytes> bytes;
};

using Seen = quint64; // one bit per element of a type, in table order
static_assert(MaxElementsPerType <= sizeof(Seen) * 8, "a type's elements must fit the mask");

bool refused(const TypeDescription &type, void *object)
{
    for (const ElementDescription &e : type.elements)
        if (e.resultCode)
            return *static_cast<const int *>(e.member(object)) != 0;
    return false;
}

// The first element the reply should have carried and did not: the required ones first, then,
// unless the service refused, those the operation reads on success.
std::string_view firstMissing(const TypeDescription &type, void *object, Seen seen)
{
    for (std::size_t i = 0; i < type.elements.size(); ++i)
        if (type.elements[i].inReply == InReply::Required && !(seen & (Seen(1) << i)))
            return type.elements[i].name;
    if (refused(type, object))
        return {};
    for (std::size_t i = 0; i < type.elements.size(); ++i)
        if (type.elements[i].inReply == InReply::RequiredOnSuccess && !(seen & (Seen(1) << i)))
            return type.elements[i].name;
    return {};
}

Seen readMembers(pugi::xml_node node, const TypeDescription &type, void *object, Reading &reading,
                 const Path &path);

void readNested(pugi::xml_node node, const TypeDescription &type, void *object, Reading &reading,
                const Path &path)
{
    const Seen seen = readMembers(node, type, object, reading, path);
    if (!node || !reading.missingBelow.isEmpty())
        return; // a nil item is an item with empty members
    if (const std::string_view missing = firstMissing(type, object, seen); !missing.empty())
        reading.missingBelow = path.joined(missing);
}

QByteArray *bytesMember(void *member)
{
    return static_cast<QByteArray *>(member);
}

void readBytes(std::string_view text, std::string &joined, const ElementDescription &e, void *member,
               Reading &reading, bool ownElement)
{
    if (text.empty()) {
        *bytesMember(member) = QByteArray();
        return;
    }
    const bool inBuffer = text.data() >= reading.bufferBegin && text.data() < reading.bufferEnd;
    // The text lies in the reply's buffer (or in `joined`), which the read may change.
    char *data = inBuffer ? const_cast<char *>(text.data()) : joined.data();
    const qsizetype size = decodeBase64InPlace(data, qsizetype(text.size()), e.name);
    if (inBuffer && ownElement)
        reading.bytes.push_back({bytesMember(member), data, size});
    else
        *bytesMember(member) = QByteArray(data, size);
}

// Returns whether the element carried a value (was not nil).
bool readElement(pugi::xml_node child, const ElementDescription &e, void *object, Reading &reading,
                 const Path &path)
{
    const bool nil = isNil(child);
    void *member = e.member(object);
    std::string joined;
    switch (e.kind) {
    case Kind::List:
        // A nil item is still an item: the callers read every item's members.
        readNested(nil ? pugi::xml_node() : child, e.itemType(), e.append(member), reading,
                   Path{&path, e.name});
        return true;
    case Kind::TextList:
        static_cast<QStringList *>(member)->append(nil ? QString() : toQString(textOf(child, joined)));
        return true;
    default: break;
    }
    if (nil)
        return false;
    switch (e.kind) {
    case Kind::Text: *static_cast<QString *>(member) = toQString(textOf(child, joined)); break;
    case Kind::Integer: *static_cast<int *>(member) = toNumber<int>(textOf(child, joined), e.name); break;
    case Kind::Long: *static_cast<qint64 *>(member) = toNumber<qint64>(textOf(child, joined), e.name); break;
    case Kind::Bytes: readBytes(textOf(child, joined), joined, e, member, reading, !path.parent); break;
    case Kind::Structure:
        readNested(child, e.itemType(), e.append(member), reading, Path{&path, e.name});
        break;
    default: break;
    }
    if (e.flag)
        *e.flag(object) = true;
    return true;
}

Seen readMembers(pugi::xml_node node, const TypeDescription &type, void *object, Reading &reading,
                 const Path &path)
{
    Seen seen = 0;
    if (!node)
        return seen;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        const std::string_view name = localName(child.name());
        // An element without a member is dropped whole, whatever it contains.
        for (std::size_t i = 0; i < type.elements.size(); ++i) {
            const ElementDescription &e = type.elements[i];
            if (e.name == name) {
                if (readElement(child, e, object, reading, path))
                    seen |= Seen(1) << i;
                break;
            }
        }
    }
    return seen;
}

[[noreturn]] void missingElement(std::string_view operation, const QString &element)
{
    if (operation.empty())
        throw SoapCallError(QStringLiteral("Servisin yanıtında '%1' öğesi yok").arg(element));
    throw SoapCallError(
        QStringLiteral("Servisin '%1' yanıtında '%2' öğesi yok").arg(toQString(operation), element));
}

// The largest byte value takes over the reply's buffer: its decoded bytes are moved to the
// front by dropping what precedes them, which costs no copy.
void handOutBytes(QByteArray &body, Reading &reading)
{
    if (reading.bytes.empty())
        return;
    auto largest = reading.bytes.begin();
    for (auto b = reading.bytes.begin(); b != reading.bytes.end(); ++b)
        if (b->size > largest->size)
            largest = b;
    for (auto b = reading.bytes.begin(); b != reading.bytes.end(); ++b)
        if (b != largest)
            *b->member = QByteArray(b->data, b->size);
    if (largest->size == 0) {
        *largest->member = QByteArray();
        return;
    }
    body.remove(0, largest->data - body.constData());
    body.truncate(largest->size);
    *largest->member = std::move(body);
    body = QByteArray();
}

} // namespace

void readReply(QByteArray &body, const ResultTarget &target)
{
    pugi::xml_document document;
    Reading reading;
    reading.bufferBegin = body.data();
    reading.bufferEnd = reading.bufferBegin + body.size();
    const pugi::xml_parse_result parsed =
        document.load_buffer_inplace(body.data(), std::size_t(body.size()),
                                     pugi::parse_default | pugi::parse_doctype, pugi::encoding_utf8);
    if (!parsed)
        throw SoapCallError(QStringLiteral("Servisin yanıtı okunamadı: %1 (konum %2)")
                                .arg(QString::fromUtf8(parsed.description()))
                                .arg(parsed.offset));
    for (pugi::xml_node n = document.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_doctype)
            throw SoapCallError(QStringLiteral("Servisin yanıtı bir DTD içeriyor; böyle bir yanıt okunmaz"));

    const pugi::xml_node envelope = document.document_element();
    if (!isEnvelopeElement(envelope, "Envelope"))
        throw SoapCallError(QStringLiteral("Servisin yanıtı bir SOAP zarfı değil"));
    pugi::xml_node body_;
    for (pugi::xml_node n = envelope.first_child(); n; n = n.next_sibling())
        if (isEnvelopeElement(n, "Body"))
            body_ = n;
    if (!body_)
        throw SoapCallError(QStringLiteral("Servisin yanıtında SOAP gövdesi yok"));

    pugi::xml_node wrapper;
    for (pugi::xml_node n = body_.first_child(); n && !wrapper; n = n.next_sibling())
        if (n.type() == pugi::node_element)
            wrapper = n;
    if (wrapper && isEnvelopeElement(wrapper, "Fault")) {
        std::string joined;
        const pugi::xml_node faultString = childByLocalName(wrapper, "faultstring");
        throw SoapCallError(faultString ? toQString(textOf(faultString, joined))
                                        : QStringLiteral("Servis bir SOAP hatası döndürdü"));
    }
    const pugi::xml_node result = wrapper ? childByLocalName(wrapper, "return") : pugi::xml_node();
    if (!result)
        missingElement(target.operation, QStringLiteral("return"));
    if (!target.type) {
        std::string joined;
        *target.text = toQString(textOf(result, joined));
        return;
    }
    // A nil result carries nothing, so its result code is missing like any other element.
    const Path top;
    const Seen seen =
        readMembers(isNil(result) ? pugi::xml_node() : result, *target.type, target.object, reading, top);
    if (const std::string_view missing = firstMissing(*target.type, target.object, seen); !missing.empty())
        missingElement(target.operation, toQString(missing));
    // A refusal is reported with the service's own message, whatever else its reply lacks.
    if (!refused(*target.type, target.object) && !reading.missingBelow.isEmpty())
        missingElement(target.operation, reading.missingBelow);
    handOutBytes(body, reading);
}

} // namespace korvaesya::soap
