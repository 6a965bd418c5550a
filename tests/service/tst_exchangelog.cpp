// The exchange log's files: every line of a message ended by CR LF, whatever its length against
// the writer's buffer, and a file that cannot be written whole reported instead of kept.

#include "ExchangeLog.h"
#include "FileSizeLimit.h"
#include "korvaesya.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

using namespace korvaesya;
using namespace korvaesya::soap;

namespace {

// The rule in its plainest form: split at CR LF, CR or LF, join with CR LF, CR LF at the end.
QByteArray referenceCrLf(const QByteArray &text)
{
    QByteArray out;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        out += text.mid(start, i - start) + "\r\n";
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        out += text.mid(start) + "\r\n";
    return out;
}

QByteArray crLfLines(const QByteArray &text)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!writeCrLfLines(buffer, text))
        return QByteArrayLiteral("(the writer failed)");
    return buffer.data();
}

// A line of printable text whose bytes tell their position, so a piece written twice shows.
QByteArray line(qsizetype length, char first)
{
    QByteArray text(length, Qt::Uninitialized);
    for (qsizetype i = 0; i < length; ++i)
        text[i] = char(first + (i * 7 + i / 26) % 26);
    return text;
}

// Says where two long texts first differ instead of printing them.
QByteArray firstDifference(const QByteArray &actual, const QByteArray &expected)
{
    const qsizetype common = std::min(actual.size(), expected.size());
    qsizetype at = 0;
    while (at < common && actual[at] == expected[at])
        ++at;
    return "sizes " + QByteArray::number(actual.size()) + " and " + QByteArray::number(expected.size()) +
           ", first difference at " + QByteArray::number(at);
}

QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("(no file)");
}

} // namespace

class ExchangeLogTest : public QObject {
    Q_OBJECT

private slots:
    void endsEveryLineWithCrLfWhateverItsLengthAgainstTheBuffer_data();
    void endsEveryLineWithCrLfWhateverItsLengthAgainstTheBuffer();
    void splitsRandomTextsLikeThePlainRule();
    void aFullDiskFailsTheLogNamingTheFileAndKeepsTheEarlierOne_data();
    void aFullDiskFailsTheLogNamingTheFileAndKeepsTheEarlierOne();
};

void ExchangeLogTest::endsEveryLineWithCrLfWhateverItsLengthAgainstTheBuffer_data()
{
    QTest::addColumn<QByteArray>("text");
    const QList<qsizetype> lengths{0, 1, 65533, 65534, 65535, 65536, 65537, 131070, 131071, 131072, 131073};
    const QList<std::pair<const char *, QByteArray>> ends{{"CR", "\r"}, {"LF", "\n"}, {"CR LF", "\r\n"}};
    for (const qsizetype length : lengths) {
        for (const auto &[endName, end] : ends) {
            // The line fills the buffer to its length, and those after it start where it left off.
            const QByteArray lines = line(length, 'a') + end + line(length, 'A') + end + line(3, 'k');
            QTest::addRow("%lld, %s", qlonglong(length), endName) << lines + end;
            QTest::addRow("%lld, %s, no final end", qlonglong(length), endName) << lines;
            QTest::addRow("short then %lld, %s", qlonglong(length), endName)
                << line(5, 'p') + end + line(length, 'a') + end;
        }
        QTest::addRow("%lld alone, no end", qlonglong(length)) << line(length, 'a');
    }
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("empty lines of every end") << QByteArray("\r\n\r\n\n\r\r\n");
}

void ExchangeLogTest::endsEveryLineWithCrLfWhateverItsLengthAgainstTheBuffer()
{
    QFETCH(QByteArray, text);
    const QByteArray written = crLfLines(text);
    const QByteArray expected = referenceCrLf(text);
    QVERIFY2(written == expected, firstDifference(written, expected).constData());
}

void ExchangeLogTest::splitsRandomTextsLikeThePlainRule()
{
    QRandomGenerator random(20261212);
    static const char *const ends[] = {"\r", "\n", "\r\n", "\n\r", ""};
    for (int round = 0; round < 20000; ++round) {
        QByteArray text;
        const int lines = int(random.bounded(6));
        for (int i = 0; i < lines; ++i) {
            text += line(random.bounded(12), 'a');
            text += ends[random.bounded(5)];
        }
        QCOMPARE(crLfLines(text), referenceCrLf(text));
    }
}

void ExchangeLogTest::aFullDiskFailsTheLogNamingTheFileAndKeepsTheEarlierOne_data()
{
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<int>("limit");
    // A small file stays in the file's own buffer until it is flushed; a large one goes to the
    // disk in pieces, the first of them taken in part.
    QTest::newRow("small, held in the buffer") << qsizetype(200) << 10;
    QTest::newRow("large, written in part") << qsizetype(300000) << 4096;
}

void ExchangeLogTest::aFullDiskFailsTheLogNamingTheFileAndKeepsTheEarlierOne()
{
#ifdef Q_OS_UNIX
    QFETCH(qsizetype, size);
    QFETCH(int, limit);
    const QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("response_iptalTurleri.xml"));
    writeExchangeLog(folder.path(), QStringLiteral("response_"), QStringLiteral("iptalTurleri"), "eski");

    const QByteArray xml = "<a>" + line(size, 'a') + "</a>";
    QString failure;
    {
        const FileSizeLimit full{rlim_t(limit)};
        if (!full.isActive())
            QSKIP("the file size limit cannot be set here");
        try {
            writeExchangeLog(folder.path(), QStringLiteral("response_"), QStringLiteral("iptalTurleri"), xml);
        } catch (const SoapCallError &error) {
            failure = error.message();
        }
    }
    QVERIFY2(failure.contains(QDir::toNativeSeparators(path)), qPrintable(failure));
    QVERIFY2(failure.contains(qt_error_string(EFBIG)), qPrintable(failure));
    QCOMPARE(readAll(path), QStringLiteral("eski\r\n"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("response_iptalTurleri.xml")});
#else
    QSKIP("the file size limit is POSIX");
#endif
}

QTEST_GUILESS_MAIN(ExchangeLogTest)
#include "tst_exchangelog.moc"
