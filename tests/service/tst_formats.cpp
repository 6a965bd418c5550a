/*
 * Tests how WireFormat turns quantities, dates, times and amounts into the service's request texts
 * and reads reply texts back, throwing ConversionError with a Turkish message that quotes the
 * rejected text. init makes Turkish the default locale before every test function, so each check
 * runs under settings whose decimal separator is a comma. The tests expect the fixed forms to
 * ignore that locale; the time separator is the one exception. Each _data function supplies rows
 * that the test function of the same name reads back with QFETCH. cleanupTestCase restores the C
 * locale once all tests have run.
 */
#include "Errors.h"
#include "WireFormat.h"

#include <QLocale>
#include <QtTest>
#include <limits>

using namespace uKorva;

class tst_Formats : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before each test function, so a locale that one test changes for itself
    // (the German, American and Finnish ones below) does not carry over into the next test.
    void init() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    // The rows expect plain decimals from 1E-5 up to just below 1E15 and exponent form outside
    // that range, both after rounding to 15 significant digits with trailing zeros dropped.
    void writesQuantityInShortestDecimalFormWithExponentAtTheEnds_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("quarter") << 0.25 << "0.25";
        QTest::newRow("million") << 1e6 << "1000000";
        QTest::newRow("twelve and a half") << 12.5 << "12.5";
        QTest::newRow("fifteen hundred") << 1500.0 << "1500";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negative") << -3.75 << "-3.75";
        QTest::newRow("ten to the fifteen") << 1e15 << "1E15";
        QTest::newRow("just below ten to the fifteen") << 999999999999999.0 << "999999999999999";
        // 999999999999999.9 rounds at 15 significant digits to 1000000000000000, which is 1E15 and
        // so takes the exponent form; rounding must happen before the form is chosen.
        QTest::newRow("rounds up into the exponent form") << 999999999999999.9 << "1E15";
        QTest::newRow("above ten to the fifteen") << 1.5e16 << "1.5E16";
        QTest::newRow("a millionth") << 0.000001 << "1E-6";
        QTest::newRow("negative millionth") << -0.0000025 << "-2.5E-6";
        QTest::newRow("a hundred-thousandth stays decimal") << 0.00001 << "0.00001";
        // In double arithmetic the sum is 0.30000000000000004; at 15 significant digits it becomes
        // 0.300000000000000, and once the zeros are dropped it reads "0.3".
        QTest::newRow("fifteen significant digits") << 0.1 + 0.2 << "0.3";
        QTest::newRow("fifteen digits kept") << 123456.789012345 << "123456.789012345";
        // The error sits in the 17th significant digit, so rounding to 15 digits leaves exactly 1.
        QTest::newRow("sixteenth digit rounded") << 1.0000000000000002 << "1";
    }
    void writesQuantityInShortestDecimalFormWithExponentAtTheEnds()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        // The expected text uses a point even though the Turkish default set by init would write a
        // comma, so requestQuantity must not follow the default locale.
        QCOMPARE(WireFormat::requestQuantity(value), text);
    }

    void writesDatesTimesAndAmountsInFixedFormsWhateverTheLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("Turkish") << QLocale(QLocale::Turkish, QLocale::Turkey);
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany);
        QTest::newRow("American") << QLocale(QLocale::English, QLocale::UnitedStates);
    }
    void writesDatesTimesAndAmountsInFixedFormsWhateverTheLocale()
    {
        QFETCH(QLocale, locale);
        // This changes the default for the rest of this row only; init puts Turkish back before
        // the next test function.
        QLocale::setDefault(locale);
        // Day first, then month and year, each zero-padded: 5 January 2020 becomes "05/01/2020".
        QCOMPARE(WireFormat::requestDate(QDate(2020, 1, 5)), "05/01/2020");
        // Seconds are cut off, not rounded: 09:05:59 is written as "09:05".
        QCOMPARE(WireFormat::requestTime(QTime(9, 5, 59)), "09:05");
        QCOMPARE(WireFormat::requestTime(QTime(0, 0)), "00:00");
        QCOMPARE(WireFormat::requestQuantity(12.5), "12.5");
        // The Amount::fromWire results are dereferenced without a check, so these literals are
        // expected to convert. Whole amounts are written with no decimals.
        QCOMPARE(WireFormat::requestAmount(*Amount::fromWire("1500")), "1500");
        // No thousands grouping is added and all three decimals are kept.
        QCOMPARE(WireFormat::requestAmount(*Amount::fromWire("1234567.125")), "1234567.125");
    }

    void takesTheTimeSeparatorFromTheLocale()
    {
        // This relies on init having set the Turkish default, whose time format uses a colon.
        QCOMPARE(WireFormat::timeSeparator(), QChar(u':'));
        QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland)); // "H.mm"
        QCOMPARE(WireFormat::timeSeparator(), QChar(u'.'));
        // Unlike dates and quantities, the time written into a request follows the locale's
        // separator.
        QCOMPARE(WireFormat::requestTime(QTime(9, 5)), "09.05");
        QCOMPARE(WireFormat::replyTime("14.30"), QTime(14, 30));
        // The reader accepts the colon as well as the locale's own separator, so replies in either
        // form convert.
        QCOMPARE(WireFormat::replyTime("14:30"), QTime(14, 30));
    }

    void sendsEmptyTextsForMissingDatesAndTimes()
    {
        // An invalid date or time is written as an empty text rather than being refused.
        QCOMPARE(WireFormat::requestDate(QDate()), QString());
        QCOMPARE(WireFormat::requestTime(QTime()), QString());
    }

    // The rows cover a date alone (read as midnight), optional seconds, one-digit day, month and
    // hour, trimmed surrounding blanks, and a 29 February in the leap year 2024.
    void readsReplyDatesAndTimes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("value");
        QTest::newRow("date only, midnight") << "25/01/2020" << QDateTime(QDate(2020, 1, 25), QTime(0, 0));
        QTest::newRow("hours and minutes")
            << "25/01/2020 14:30" << QDateTime(QDate(2020, 1, 25), QTime(14, 30));
        QTest::newRow("with seconds")
            << "25/01/2020 14:30:15" << QDateTime(QDate(2020, 1, 25), QTime(14, 30, 15));
        QTest::newRow("one-digit parts") << "5/1/2020 9:05" << QDateTime(QDate(2020, 1, 5), QTime(9, 5));
        QTest::newRow("surrounding blanks") << " 29/02/2024 " << QDateTime(QDate(2024, 2, 29), QTime(0, 0));
    }
    void readsReplyDatesAndTimes()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, value);
        QCOMPARE(WireFormat::replyDateTime(text), value);
        // Only rows whose trimmed text has no blank, the date-only rows, are also passed to
        // replyDate.
        if (!text.trimmed().contains(u' '))
            QCOMPARE(WireFormat::replyDate(text), value.date());
    }

    // Every message puts the rejected text in single quotes, so the empty text shows as '', and
    // the closing words depend on which kind of value was expected.
    void refusesReplyTextsThatDoNotConvertNamingThem_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty date") << "date"
                                    << ""
                                    << "'' geçerli bir tarih değil";
        // 25 is not a valid month, so the day-first order is enforced rather than guessed.
        QTest::newRow("month first") << "date"
                                     << "01/25/2020"
                                     << "'01/25/2020' geçerli bir tarih değil";
        QTest::newRow("dashes") << "date"
                                << "2020-01-25"
                                << "'2020-01-25' geçerli bir tarih değil";
        // 2023 is not a leap year, so 29 February does not exist.
        QTest::newRow("no leap day") << "date"
                                     << "29/02/2023"
                                     << "'29/02/2023' geçerli bir tarih değil";
        QTest::newRow("empty date and time") << "datetime"
                                             << ""
                                             << "'' geçerli bir tarih ve saat değil";
        QTest::newRow("hour 24") << "datetime"
                                 << "25/01/2020 24:00"
                                 << "'25/01/2020 24:00' geçerli bir tarih ve saat değil";
        // A date-and-time reader needs a date; a time on its own is refused.
        QTest::newRow("time alone") << "datetime"
                                    << "14:30"
                                    << "'14:30' geçerli bir tarih ve saat değil";
        QTest::newRow("empty time") << "time"
                                    << ""
                                    << "'' geçerli bir saat değil";
        QTest::newRow("minutes 60") << "time"
                                    << "10:60"
                                    << "'10:60' geçerli bir saat değil";
        QTest::newRow("hour only") << "time"
                                   << "10"
                                   << "'10' geçerli bir saat değil";
        QTest::newRow("empty number") << "number"
                                      << ""
                                      << "'' geçerli bir sayı değil";
        // A decimal comma is refused even though the Turkish default locale would read it as one.
        QTest::newRow("decimal comma") << "number"
                                       << "12,5"
                                       << "'12,5' geçerli bir sayı değil";
        QTest::newRow("infinity") << "number"
                                  << "inf"
                                  << "'inf' geçerli bir sayı değil";
        QTest::newRow("amount decimal comma") << "amount"
                                              << "1500,25"
                                              << "'1500,25' geçerli bir tutar değil";
        QTest::newRow("empty amount") << "amount"
                                      << ""
                                      << "'' geçerli bir tutar değil";
    }
    void refusesReplyTextsThatDoNotConvertNamingThem()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(QString, message);
        // The branch is chosen by the row's kind; every kind not matched earlier falls through to
        // replyAmount.
        try {
            if (kind == "date")
                WireFormat::replyDate(text);
            else if (kind == "datetime")
                WireFormat::replyDateTime(text);
            else if (kind == "time")
                WireFormat::replyTime(text);
            else if (kind == "number")
                WireFormat::replyNumber(text);
            else
                WireFormat::replyAmount(text);
            // This is reached only if the reader returned without throwing.
            QFAIL("converted");
        } catch (const ConversionError &error) {
            // Only ConversionError is caught here.
            QCOMPARE(error.message(), message);
        }
    }

    // init has already set the Turkish default, so these point-based texts show that the reader
    // does not depend on the locale.
    void readsReplyNumbersWithDecimalPointWhateverTheLocale()
    {
        QCOMPARE(WireFormat::replyNumber("12.5"), 12.5);
        QCOMPARE(WireFormat::replyNumber("-0.25"), -0.25);
        QCOMPARE(WireFormat::replyNumber("1E15"), 1e15);
        QCOMPARE(WireFormat::replyNumber("1000000"), 1e6);
        QCOMPARE(WireFormat::replyAmount("1500.125"), *Amount::fromWire("1500.125"));
        // Reading keeps the seconds, whereas requestTime drops them.
        QCOMPARE(WireFormat::replyTime("09:05:07"), QTime(9, 5, 7));
    }
};

QTEST_GUILESS_MAIN(tst_Formats)
#include "tst_formats.moc"
