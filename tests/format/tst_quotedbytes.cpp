// Bytes as the log shows them: every byte readable back exactly, none able
// to break or redraw a line.

#include "format/PrintableText.h"

#include <QTest>

// Checks that QuotedBytes puts its bytes in double quotes and writes line ends, quotes,
// backslashes and unprintable or non-ASCII bytes as escapes.
class TestQuotedBytes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachByteReadsBack_data();
    void eachByteReadsBack();
};

void TestQuotedBytes::eachByteReadsBack_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");

    QTest::newRow("request") << QByteArray("ZGET\r") << R"("ZGET\r")";
    // A typed backslash is doubled, so typed \r shows as \\r and a real carriage return as \r.
    QTest::newRow("typed escapes stay apart from line ends")
        << QByteArray("%02X\\r\\n\t\r\n") << R"("%02X\\r\\n\t\r\n")";
    QTest::newRow("quote") << QByteArray("a\"b") << R"("a\"b")";
    // The length of 6 is given because the text starts with a zero byte.
    QTest::newRow("NUL, ESC, DEL") << QByteArray("\0\x1b[2K\x7f", 6) << R"("\x00\x1b[2K\x7f")";
    QTest::newRow("above ASCII: SLIP bytes, code-page letters")
        << QByteArray("\xC0\xDB\xDC\xCD\xE5\xF2\xFF") << R"("\xc0\xdb\xdc\xcd\xe5\xf2\xff")";
}

void TestQuotedBytes::eachByteReadsBack()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QCOMPARE(QuotedBytes(bytes), shown);
}

QTEST_APPLESS_MAIN(TestQuotedBytes)
#include "tst_quotedbytes.moc"
