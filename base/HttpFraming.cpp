/*
 * Reads and writes HTTP/1.1 message framing: header lookup by name regardless of letter case,
 * splitting a head into its first line and fields, checking that Content-Length values agree, and
 * chunked transfer coding in both directions. ChunkedDecoder is a small state machine whose state
 * and remaining chunk length persist between feed calls, so a body that arrives in any number of
 * pieces decodes the same as one that arrives whole. Each feed removes the bytes it consumed from
 * the caller's buffer and leaves the rest for the next call.
 */
#include "HttpFraming.h"

#include <algorithm>
#include <limits>

namespace HttpFraming {

namespace {

// Header names match regardless of letter case, so "content-length" finds "Content-Length".
bool sameName(QByteArrayView a, QByteArrayView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A chunk-size line: hexadecimal digits, then optional extensions after ';'.
qint64 chunkSizeOf(QByteArrayView line)
{
    // Extensions after ';' are ignored, so "1a;name=x" gives 26.
    const qsizetype semicolon = line.indexOf(';');
    const QByteArray digits = line.first(semicolon < 0 ? line.size() : semicolon).toByteArray().trimmed();
    // At most 15 hex digits means a value below 16^15 = 2^60, which always fits a qint64.
    if (digits.isEmpty() || digits.size() > 15)
        return -1;
    bool ok = false;
    const qint64 size = digits.toLongLong(&ok, 16);
    return ok && size >= 0 ? size : -1;
}

} // namespace

QByteArray headerValue(const HttpHeaders &headers, QByteArrayView name)
{
    // The first field of that name wins; later duplicates are not seen.
    for (const auto &header : headers)
        if (sameName(header.first, name))
            return header.second;
    return {};
}

bool hasHeader(const HttpHeaders &headers, QByteArrayView name)
{
    return std::any_of(headers.begin(), headers.end(),
                       [name](const auto &header) { return sameName(header.first, name); });
}

HttpHeaders parseHead(QByteArrayView head, QByteArray *firstLine)
{
    HttpHeaders headers;
    // Splitting on LF alone and trimming each line removes a trailing CR, so CR LF and bare LF
    // heads parse alike.
    const QList<QByteArray> lines = head.toByteArray().split('\n');
    if (firstLine)
        *firstLine = lines.value(0).trimmed();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        // Lines with no colon, or with an empty name (colon first), are skipped.
        if (colon <= 0)
            continue;
        // Only the first colon splits, so "Host: a:80" keeps "a:80" as the value.
        headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    return headers;
}

qint64 contentLength(const HttpHeaders &headers)
{
    qint64 length = -1;
    for (const auto &header : headers) {
        if (!sameName(header.first, "Content-Length"))
            continue;
        bool ok = false;
        const qint64 one = header.second.toLongLong(&ok);
        // A repeated equal value is accepted: "5" twice gives 5, but "5" then "6" gives -2, as
        // does any negative or non-numeric value.
        if (!ok || one < 0 || (length >= 0 && one != length))
            return -2;
        length = one;
    }
    return length;
}

bool isChunked(const HttpHeaders &headers)
{
    const QByteArray codings = headerValue(headers, "Transfer-Encoding");
    // With no Transfer-Encoding the split yields one empty piece, so the result is false; "gzip,
    // chunked" is true, "chunked, gzip" is false.
    return codings.split(',').last().trimmed().compare("chunked", Qt::CaseInsensitive) == 0;
}

QByteArray encodeChunked(QByteArrayView body, qsizetype chunkSize)
{
    QByteArray out;
    // chunkSize must be positive for the loop to advance. With body "abcde" and chunkSize 2 the
    // output is 2/ab, 2/cd, 1/e, then 0 and the blank line. An empty body gives only the closing
    // chunk.
    for (qsizetype at = 0; at < body.size(); at += chunkSize) {
        const QByteArrayView piece = body.sliced(at, std::min(chunkSize, body.size() - at));
        out += QByteArray::number(piece.size(), 16) + "\r\n" + piece.toByteArray() + "\r\n";
    }
    return out + "0\r\n\r\n";
}

ChunkedDecoder::Result ChunkedDecoder::feed(QByteArray &input, QByteArray &body)
{
    // used counts the bytes consumed during this call; the result lambda removes exactly those on
    // every return.
    qsizetype used = 0;
    const auto result = [&](Result r) {
        input.remove(0, used);
        return r;
    };
    while (true) {
        if (state_ == State::Data) {
            // Copies as much of the chunk as has arrived; left_ carries the remainder into the
            // next feed.
            const qint64 n = std::min<qint64>(left_, input.size() - used);
            body.append(input.constData() + used, qsizetype(n));
            used += qsizetype(n);
            left_ -= n;
            if (left_ > 0)
                return result(Result::NeedMore);
            // Each chunk's data is followed by its own line end, which DataEnd consumes.
            state_ = State::DataEnd;
            continue;
        }
        const qsizetype lineEnd = input.indexOf('\n', used);
        if (lineEnd < 0)
            return result(input.size() - used > MaxHeadBytes ? Result::Malformed : Result::NeedMore);
        // Trimming removes the CR of a CR LF line end.
        const QByteArrayView line = QByteArrayView(input).sliced(used, lineEnd - used).trimmed();
        used = lineEnd + 1;
        switch (state_) {
        case State::Size:
            left_ = chunkSizeOf(line);
            if (left_ < 0)
                return result(Result::Malformed);
            // A zero-size chunk ends the data; only trailer lines and the blank line follow.
            state_ = left_ == 0 ? State::Trailer : State::Data;
            break;
        case State::DataEnd:
            // The line after a chunk's data must be empty, or the chunk length was wrong.
            if (!line.isEmpty())
                return result(Result::Malformed);
            state_ = State::Size;
            break;
        case State::Trailer:
            // Trailer fields carry nothing this client needs; the blank line ends the body.
            if (line.isEmpty())
                return result(Result::Done);
            break;
        // Data is handled before any line is read, so this case never runs here.
        case State::Data: break;
        }
    }
}

} // namespace HttpFraming
