/*
 * Builds the SOAP request body for one operation. writeRequest opens the envelope and the
 * operation element, then hands each argument to a Writer. The Writer walks the element tables of
 * the argument's type description and writes tags, escaped UTF-8 text, numbers and base64 into one
 * buffer. Writer and caller share the WrittenRequest: its body, which stays larger than the
 * written text until finish cuts it to the cursor, and its secret byte ranges, which maskedForLog
 * later covers with stars.
 */
#include "SoapWriter.h"

#include "KorvaNamespace.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace korvaesya::soap {

namespace {

// Writes through a cursor into a buffer kept at full size, trimmed once at the end: appending
// piece by piece through QByteArray costs more than the text itself.
class Writer {
public:
    // Sizing the buffer to the estimate up front lets most requests be written without any further
    // resize; grow also sets m_data.
    Writer(WrittenRequest &out, qsizetype estimate) : m_out(out) { grow(estimate); }

    // Must be the last call: until then body.size() is the buffer's capacity, not the length of
    // the text.
    void finish() { m_out.body.resize(m_used); }

    // Copies the text as it stands, without any escaping.
    void raw(std::string_view text)
    {
        char *p = room(qsizetype(text.size()));
        std::memcpy(p, text.data(), text.size());
        m_used += qsizetype(text.size());
    }

    void open(std::string_view name) { tag("<", name); }
    void close(std::string_view name) { tag("</", name); }

    // UTF-16 to UTF-8 with the XML escapes, straight into the buffer.
    void text(const QString &value, bool secret)
    {
        // Recorded before writing, so a secret range covers only the escaped value and not the
        // surrounding tags.
        const qsizetype start = m_used;
        // At most five bytes per UTF-16 unit: "&#13;", or three for a character of the BMP.
        char *out = room(value.size() * 5);
        // Through a view: QString::utf16() would copy a literal's text to give it a terminator.
        const QStringView view(value);
        // Everything below writes through the single pointer that room returned above. That is why
        // the worst case is reserved at the start: a later grow would move the buffer.
        const char16_t *p = view.utf16();
        const char16_t *end = p + view.size();
        for (; p < end; ++p) {
            char32_t c = *p;
            switch (c) {
            case u'&': out = put(out, "&amp;"); continue;
            case u'<': out = put(out, "&lt;"); continue;
            case u'>': out = put(out, "&gt;"); continue;
            case u'\r': out = put(out, "&#13;"); continue; // a bare CR would be read back as LF
            case u'\t':
            case u'\n': *out++ = char(c); continue;
            default: break;
            }
            if (c < 0x80) {
                // XML cannot carry the other control characters at all, not even as references
                // (a line break pasted from a word processor is U+000B): they go as blanks.
                *out++ = c < 0x20 ? ' ' : char(c);
                continue;
            }
            // A high surrogate followed by a low one makes one code point. Example: 0xD83D, 0xDE00
            // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written as four bytes for two units.
            if (c >= 0xD800 && c < 0xDC00 && p + 1 < end && p[1] >= 0xDC00 && p[1] < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (p[1] - 0xDC00);
                ++p;
            } else if (c >= 0xD800 && c < 0xE000) {
                c = 0xFFFD; // a lone surrogate has no UTF-8 form
            } else if (c >= 0xFFFE) {
                *out++ = ' '; // U+FFFE and U+FFFF are no XML characters either
                continue;
            }
            // Standard UTF-8 by range. Example: U+00FC gives 0xC0|3 = 0xC3, then 0x80|0x3C = 0xBC.
            if (c < 0x800) {
                *out++ = char(0xC0 | (c >> 6));
                *out++ = char(0x80 | (c & 0x3F));
            } else if (c < 0x10000) {
                *out++ = char(0xE0 | (c >> 12));
                *out++ = char(0x80 | ((c >> 6) & 0x3F));
                *out++ = char(0x80 | (c & 0x3F));
            } else {
                *out++ = char(0xF0 | (c >> 18));
                *out++ = char(0x80 | ((c >> 12) & 0x3F));
                *out++ = char(0x80 | ((c >> 6) & 0x3F));
                *out++ = char(0x80 | (c & 0x3F));
            }
        }
        m_used = out - m_data;
        // The range is taken from the bytes actually written, so it matches the escaped text in
        // the body.
        if (secret)
            m_out.secrets.emplace_back(start, m_used - start);
    }

    void number(qint64 value)
    {
        // 24 bytes holds any qint64: the longest, the minimum value, is 20 characters with its
        // sign. to_chars writes no terminator.
        char *p = room(24);
        m_used = std::to_chars(p, p + 24, value).ptr - m_data;
    }

    // The untyped value is cast according to kind. Any other kind writes an empty element.
    void scalar(std::string_view name, Kind kind, const void *value, bool secret)
    {
        open(name);
        switch (kind) {
        case Kind::Text: text(*static_cast<const QString *>(value), secret); break;
        // Integer values are stored as int and widened for number.
        case Kind::Integer: number(*static_cast<const int *>(value)); break;
        case Kind::Long: number(*static_cast<const qint64 *>(value)); break;
        case Kind::Bytes: {
            // Base64 output contains none of the characters XML escapes, so raw is enough.
            const QByteArray base64 = static_cast<const QByteArray *>(value)->toBase64();
            raw(std::string_view(base64.constData(), std::size_t(base64.size())));
            break;
        }
        default: break;
        }
        close(name);
    }

    // A null value still writes an empty element, "<name></name>".
    void structure(std::string_view name, const TypeDescription &type, const void *value)
    {
        open(name);
        if (value)
            members(type, value);
        close(name);
    }

    void members(const TypeDescription &type, const void *object)
    {
        for (const ElementDescription &e : type.elements) {
            // An element that is not specified is left out entirely, tags included.
            if (!e.specified(object))
                continue;
            const void *member = e.constMember(object);
            switch (e.kind) {
            case Kind::Structure:
                // The structure member is read as a container of zero or one item. When it is
                // empty, an empty element is written.
                structure(e.name, e.itemType(), e.count(member) ? e.item(member, 0) : nullptr);
                break;
            case Kind::List:
                // Each item becomes its own element under the same name, with no wrapper element
                // around the list.
                for (std::size_t i = 0, n = e.count(member); i < n; ++i)
                    structure(e.name, e.itemType(), e.item(member, i));
                break;
            case Kind::TextList:
                // Each string is written as a separate element, and each one is marked secret when
                // the element is.
                for (const QString &s : *static_cast<const QStringList *>(member))
                    scalar(e.name, Kind::Text, &s, e.secret);
                break;
            default: scalar(e.name, e.kind, member, e.secret); break;
            }
        }
    }

private:
    // Room for n more bytes at the cursor.
    char *room(qsizetype n)
    {
        // Grows to at least double the size. Example: body 1024, used 1000, n 100 gives max(2048,
        // 1100) = 2048.
        if (m_used + n > m_out.body.size())
            grow(std::max(m_out.body.size() * 2, m_used + n));
        return m_data + m_used;
    }
    void grow(qsizetype size)
    {
        m_out.body.resize(size);
        m_data = m_out.body.data();
    }
    // N - 1 leaves out the literal's terminating zero.
    template <std::size_t N> static char *put(char *out, const char (&text)[N])
    {
        std::memcpy(out, text, N - 1);
        return out + N - 1;
    }
    void tag(std::string_view opening, std::string_view name)
    {
        // The extra byte is for the closing '>'.
        char *p = room(qsizetype(opening.size() + name.size()) + 1);
        std::memcpy(p, opening.data(), opening.size());
        p += opening.size();
        std::memcpy(p, name.data(), name.size());
        p += name.size();
        *p++ = '>';
        m_used = p - m_data;
    }

    WrittenRequest &m_out;
    char *m_data = nullptr;
    qsizetype m_used = 0;
};

// Ends with "<k:" so that the operation name follows directly. The k prefix is then bound on that
// element.
constexpr std::string_view envelopeStart =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
    "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><k:";
constexpr std::string_view envelopeEnd = "</soap:Body></soap:Envelope>";

} // namespace

// Arguments are matched to op.parameters() by position. The Q_ASSERT checks their count only in
// debug builds.
WrittenRequest writeRequest(Operation operation, std::initializer_list<Argument> arguments)
{
    const OperationDescription &op = describe(operation);
    WrittenRequest out;
    // Only list arguments add to the base of 1024, at 1280 bytes per item. Example: a list of
    // three gives 1024 + 3 × 1280 = 4864.
    qsizetype estimate = 1024;
    for (const Argument &a : arguments)
        if (a.kind == Kind::List)
            estimate += qsizetype(a.count(a.value)) * 1280;
    Writer w(out, estimate);
    w.raw(envelopeStart);
    w.raw(op.name);
    w.raw(" xmlns:k=\"");
    w.raw(korva::TargetNamespace);
    w.raw("\">");
    const std::span<const std::string_view> parameters = op.parameters();
    auto name = parameters.begin();
    for (const Argument &a : arguments) {
        Q_ASSERT(name != parameters.end());
        switch (a.kind) {
        case Kind::Structure: w.structure(*name, *a.type, a.value); break;
        case Kind::List:
            for (std::size_t i = 0, n = a.count(a.value); i < n; ++i)
                w.structure(*name, *a.type, a.item(a.value, i));
            break;
        // Scalar parameters of the operation itself are never marked secret; only elements inside
        // structures can be.
        default: w.scalar(*name, a.kind, a.value, false); break;
        }
        ++name;
    }
    w.raw("</k:");
    w.raw(op.name);
    w.raw(">");
    w.raw(envelopeEnd);
    w.finish();
    return out;
}

// The ranges are in ascending, non-overlapping order, because text appends them as the cursor
// moves forward. An empty secret still gets the stars.
QByteArray maskedForLog(const WrittenRequest &request)
{
    QByteArray masked;
    masked.reserve(request.body.size());
    qsizetype from = 0;
    for (const auto &[start, length] : request.secrets) {
        masked.append(request.body.constData() + from, start - from);
        masked.append("********");
        from = start + length;
    }
    masked.append(request.body.constData() + from, request.body.size() - from);
    return masked;
}

} // namespace korvaesya::soap
