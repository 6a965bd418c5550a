// The digits-only edit of the trip, load and cancellation windows: typed, pasted and dropped text
// go through the same check, so a letter never reaches the edit however it comes.

#include "DigitsOnly.h"
#include "TypedKeys.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QtTest>

// Each test function and each data row gets a new edit from init(), so text left by one row never
// reaches the next; the clipboard is the application's, though, and keeps whatever the last row
// put there.
class TestDigitsOnly : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // A fresh edit for every row; cleanup() destroys it, so each row starts from empty text.
        m_edit = std::make_unique<QLineEdit>();
        DigitsOnly::install(m_edit.get());
        // Shown and focused so the simulated keys and the paste shortcut are handled by a live
        // widget.
        m_edit->show();
        m_edit->setFocus();
    }
    void cleanup() { m_edit.reset(); }

    // Only the ASCII digits 0 to 9 survive: commas, dots and signs are dropped like letters, and
    // so is the non-ASCII digit in its row, which leaves "4".
    void typedKeysKeepOnlyDigits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::newRow("digits") << "0123456789"
                                << "0123456789";
        QTest::newRow("letters between") << "43a0-0 1x"
                                         << "43001";
        QTest::newRow("decimal separators") << "12,5.0"
                                            << "1250";
        QTest::newRow("sign") << "-7+"
                              << "7";
        QTest::newRow("Turkish letters") << "ĞüŞ9İ"
                                         << "9";
        QTest::newRow("non-ASCII digits") << "٣4"
                                          << "4";
        QTest::newRow("nothing but letters") << "abc"
                                             << "";
    }
    void typedKeysKeepOnlyDigits()
    {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        typeText(m_edit.get(), typed);
        QCOMPARE(m_edit->text(), text);
    }

    void pastedTextIsTakenOnlyWhenAllDigits_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("text");
        // A paste is all or nothing: "43abc" after "12" leaves "12" as it was instead of adding
        // "43", and a blank, a line break or a sign anywhere refuses the whole clipboard.
        QTest::newRow("digits into empty") << ""
                                           << "4300000001"
                                           << "4300000001";
        QTest::newRow("digits after digits") << "12"
                                             << "34"
                                             << "1234";
        QTest::newRow("letters refused whole") << "12"
                                               << "43abc"
                                               << "12";
        QTest::newRow("blank inside refused") << ""
                                              << "43 00"
                                              << "";
        QTest::newRow("line break refused") << ""
                                            << "43\n"
                                            << "";
        QTest::newRow("sign refused") << "5"
                                      << "-1"
                                      << "5";
    }
    void pastedTextIsTakenOnlyWhenAllDigits()
    {
        QFETCH(QString, before);
        QFETCH(QString, pasted);
        QFETCH(QString, text);
        // The text before the paste is typed, so it passes the same check; every before value in
        // the table is digits only.
        QTest::keyClicks(m_edit.get(), before);
        QGuiApplication::clipboard()->setText(pasted);
        // Ctrl+V is the edit's own paste shortcut, the road an operator takes.
        QTest::keyClick(m_edit.get(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(m_edit->text(), text);
    }

    void editingKeysStillWork()
    {
        // Trace: "4321", Backspace drops the last 1 to give "432", Home then Delete drops the
        // leading 4 to give "32"; cutting it must empty the edit and leave "32" on the clipboard,
        // so the filter leaves editing keys and cut alone.
        QTest::keyClicks(m_edit.get(), "4321");
        QTest::keyClick(m_edit.get(), Qt::Key_Backspace);
        QTest::keyClick(m_edit.get(), Qt::Key_Home);
        QTest::keyClick(m_edit.get(), Qt::Key_Delete);
        QCOMPARE(m_edit->text(), QString("32"));
        m_edit->selectAll();
        QTest::keyClick(m_edit.get(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(m_edit->text(), QString());
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("32"));
    }

    // A picker writes a stored figure as it is; the operator can still mend it by hand.
    void textSetByTheProgramIsKeptAndCanBeMended()
    {
        // setText does not pass the check, so the blank in "12 000" stays; with the cursor at 3,
        // Backspace removes the blank and leaves the cursor at 2, then "x" is dropped and "5" goes
        // in at 2, giving "125000".
        m_edit->setText(QStringLiteral("12 000"));
        QCOMPARE(m_edit->text(), QString("12 000"));
        m_edit->setCursorPosition(3);
        QTest::keyClick(m_edit.get(), Qt::Key_Backspace);
        QCOMPARE(m_edit->text(), QString("12000"));
        QTest::keyClicks(m_edit.get(), "x5");
        QCOMPARE(m_edit->text(), QString("125000"));
    }

private:
    std::unique_ptr<QLineEdit> m_edit;
};

QTEST_MAIN(TestDigitsOnly)
#include "tst_digitsonly.moc"
