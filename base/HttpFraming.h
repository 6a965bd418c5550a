#pragma once
// The HTTP/1.1 framing that the service's client and our HTTP server share: the header block of a
// message, the length its headers announce, and chunked transfer coding.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

namespace HttpFraming {

// A head larger than this is refused on either side: nothing legitimate needs more.
inline constexpr qsizetype MaxHeadBytes = 64 * 1024;

// The value of the first header of that name (letter case aside); empty when absent.
QByteArray headerValue(const HttpHeaders &headers, QByteArrayView name);
bool hasHeader(const HttpHeaders &headers, QByteArrayView name);

// Splits a head (the bytes before the blank line, CR LF or bare LF line ends) into its first line
// and its header fields, names and values trimmed, in the order received. Lines without a colon
// are skipped.
HttpHeaders parseHead(QByteArrayView head, QByteArray *firstLine);

// Every Content-Length value must be the same number: two different ones leave the body's end in
// doubt. -1 when the headers carry none, -2 when it is malformed.
qint64 contentLength(const HttpHeaders &headers);

// Whether the last transfer coding is chunked (the only one that frames a body by itself).
bool isChunked(const HttpHeaders &headers);

// body cut into chunks of at most chunkSize bytes, with the closing zero-size chunk.
QByteArray encodeChunked(QByteArrayView body, qsizetype chunkSize);

// Reads a chunked body as its bytes arrive, in as many pieces as they come.
class ChunkedDecoder {
public:
    enum class Result { NeedMore, Done, Malformed };

    // Takes what it can use from the front of input and appends the decoded bytes to body.
    Result feed(QByteArray &input, QByteArray &body);

private:
    enum class State { Size, Data, DataEnd, Trailer };
    State state_ = State::Size;
    qint64 left_ = 0;
};

} // namespace HttpFraming
