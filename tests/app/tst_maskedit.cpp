// The masked edit gives the texts the window reads: the edit text with its
// literals and blanks, and the value with unfilled positions as blanks.

#include "app/MaskEdit.h"

#include <QApplication>
#include <QTest>

class TestMaskEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void testData_data();
    void testData();
    void byteOrder_data();
    void byteOrder();
    void typingSkipsLiteralsAndUpperCases();
    void backspaceClearsPreviousPosition();
    void changedOnlyWhenTextChanges();
};

namespace {
MaskEdit* testDataField(QWidget* parent)
{
    auto* edit = new MaskEdit(parent);
    edit->SetEditMask(QStringLiteral("AA AA AA AA AA AA AA AA;1;_"));
    edit->SetUpperCase(true);
    return edit;
}
} // namespace

void TestMaskEdit::testData_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("editText");
    QTest::addColumn<QString>("text");
    QTest::newRow("full") << "11 22 33 44 55 66 77 88" << "11 22 33 44 55 66 77 88" << "11 22 33 44 55 66 77 88";
    QTest::newRow("third group unfilled") << "11 22    44 55 66 77 88" << "11 22 __ 44 55 66 77 88"
                                          << "11 22    44 55 66 77 88";
    QTest::newRow("second group half") << "11 1  33 44 55 66 77 88" << "11 1_ 33 44 55 66 77 88"
                                       << "11 1  33 44 55 66 77 88";
    QTest::newRow("lower case shown upper") << "ab cd" << "AB CD __ __ __ __ __ __" << "AB CD                  ";
    QTest::newRow("empty") << "" << "__ __ __ __ __ __ __ __" << "                       ";
}

void TestMaskEdit::testData()
{
    QFETCH(QString, value);
    QFETCH(QString, editText);
    QFETCH(QString, text);
    QWidget parent;
    MaskEdit* edit = testDataField(&parent);
    edit->SetText(value);
    QCOMPARE(edit->EditText(), editText);
    QCOMPARE(edit->Text(), text);
}

void TestMaskEdit::byteOrder_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("editText");
    QTest::addColumn<QString>("text");
    QTest::newRow("default") << "01234567" << "0-1-2-3-4-5-6-7" << "01234567";
    QTest::newRow("fifth empty") << "0123 567" << "0-1-2-3-_-5-6-7" << "0123 567";
    QTest::newRow("letters refused") << "ab" << "_-_-_-_-_-_-_-_" << "";
    QTest::newRow("short") << "76" << "7-6-_-_-_-_-_-_" << "76      ";
    QTest::newRow("empty") << "" << "_-_-_-_-_-_-_-_" << "";
}

void TestMaskEdit::byteOrder()
{
    QFETCH(QString, value);
    QFETCH(QString, editText);
    QFETCH(QString, text);
    MaskEdit edit;
    edit.SetEditMask(QStringLiteral("9-9-9-9-9-9-9-9;0;_"));
    edit.SetText(value);
    QCOMPARE(edit.EditText(), editText);
    QCOMPARE(edit.Text(), text);
}

void TestMaskEdit::typingSkipsLiteralsAndUpperCases()
{
    QWidget parent;
    MaskEdit* edit = testDataField(&parent);
    edit->setCursorPosition(0);
    QTest::keyClicks(edit, QStringLiteral("a1b2c"));
    QCOMPARE(edit->EditText(), QStringLiteral("A1 B2 C_ __ __ __ __ __"));
}

void TestMaskEdit::backspaceClearsPreviousPosition()
{
    QWidget parent;
    MaskEdit* edit = testDataField(&parent);
    edit->SetText(QStringLiteral("11 22 33 44 55 66 77 88"));
    edit->setCursorPosition(6); // after "11 22 "
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->EditText(), QStringLiteral("11 2_ 33 44 55 66 77 88"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->EditText(), QStringLiteral("11 __ 33 44 55 66 77 88"));
    QCOMPARE(edit->Text(), QStringLiteral("11    33 44 55 66 77 88"));
}

void TestMaskEdit::changedOnlyWhenTextChanges()
{
    QWidget parent;
    MaskEdit* edit = testDataField(&parent);
    edit->SetText(QStringLiteral("11 22 33 44 55 66 77 88"));
    int changes = 0;
    connect(edit, &MaskEdit::Changed, this, [&] { ++changes; });
    edit->SetText(QStringLiteral("11 22 33 44 55 66 77 88"));
    QCOMPARE(changes, 0);
    edit->SetText(QStringLiteral("11 22 33 44 55 66 77 89"));
    QCOMPARE(changes, 1);
}

QTEST_MAIN(TestMaskEdit)
#include "tst_maskedit.moc"
