// The masked fields of the window: the texts they give, and every route by
// which a user edits them -- typing, keys, the clipboard, the context menu,
// drag-and-drop, the input method, undo -- keeping the mask, the key filter,
// and one change (one evaluation) per edit.

#include "app/MaskEdit.h"
#include "app/ShowMessage.h"
#include "app/TForm1.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTest>

#include <memory>

class TestMaskEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void testData_data();
    void testData();
    void byteOrder_data();
    void byteOrder();
    void typingSkipsLiteralsAndUpperCases();
    void backspaceClearsPreviousPosition();
    void changedOnlyWhenTextChanges();
    void testDataRoutes_data();
    void testDataRoutes();
    void byteOrderRoutes_data();
    void byteOrderRoutes();
    void undoAndRedoStepThroughEdits();
    void standardKeysWorkAsInEveryField();
    void typingAtTheEndAfterACut();
    void contextMenuIsEveryFieldsMenu();
    void randomEditsKeepTheMask_data();
    void randomEditsKeepTheMask();

private:
    MaskEdit* field(const QString& name) const;
    void route(MaskEdit* edit, const QString& how, const QString& text);

    TForm1* form = nullptr;
    int changes = 0;
    QStringList changedTexts; // the edit text each change announced
};

namespace {

const QString TestDataStart = QStringLiteral("11 22 33 44 55 66 77 88");
const QString ByteOrderStart = QStringLiteral("0-1-2-3-4-5-6-7");

// Opens the field's context menu (a right click) and returns its entry
// whose caption starts with `caption`; closing the menu is the caller's.
QAction* contextMenuEntry(MaskEdit* edit, const char* caption)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(edit, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return nullptr;
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && action->text().startsWith(QLineEdit::tr(caption)))
            return action;
    menu->close();
    return nullptr;
}

// Runs the context-menu entry whose caption starts with `caption`.
void runContextMenuEntry(MaskEdit* edit, const char* caption)
{
    QAction* entry = contextMenuEntry(edit, caption);
    QVERIFY(entry);
    if (entry->isEnabled())
        entry->trigger();
    QApplication::activePopupWidget()->close();
}

void dropText(MaskEdit* edit, int position, const QString& text)
{
    QMimeData data;
    data.setText(text);
    // Dropped on the gap before `position`.
    QPoint at(0, edit->height() / 2);
    while (at.x() < edit->width() && edit->cursorPositionAt(at) < position)
        at.rx()++;
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &drop);
}

} // namespace

void TestMaskEdit::initTestCase()
{
    // The offscreen platform remarks on every popup menu that it cannot
    // raise it or grab the keyboard for it; nothing else is silenced.
    static const QtMessageHandler next = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (!text.startsWith(QLatin1String("This plugin does not support")))
            next(type, context, text);
    });
}

void TestMaskEdit::init()
{
    SetShowMessageHook([](const QString& text) { QFAIL(qPrintable(QStringLiteral("unexpected message: ") + text)); });
    form = new TForm1;
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    changes = 0;
    changedTexts.clear();
    for (MaskEdit* edit : {form->MaskEdit1, form->MaskEdit2})
        connect(edit, &MaskEdit::Changed, this, [this, edit] {
            ++changes;
            changedTexts << edit->EditText();
        });
}

void TestMaskEdit::cleanup()
{
    delete form;
    form = nullptr;
    SetShowMessageHook({});
}

MaskEdit* TestMaskEdit::field(const QString& name) const
{
    return name == QLatin1String("MaskEdit1") ? form->MaskEdit1 : form->MaskEdit2;
}

void TestMaskEdit::testData_data()
{
    // clang-format off
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("editText");
    QTest::addColumn<QString>("text");
    QTest::newRow("full") << "11 22 33 44 55 66 77 88" << "11 22 33 44 55 66 77 88" << "11 22 33 44 55 66 77 88";
    QTest::newRow("third group unfilled") << "11 22    44 55 66 77 88" << "11 22 __ 44 55 66 77 88"
                                          << "11 22    44 55 66 77 88";
    QTest::newRow("second group half") << "11 1  33 44 55 66 77 88" << "11 1_ 33 44 55 66 77 88"
                                       << "11 1  33 44 55 66 77 88";
    QTest::newRow("lower case shown upper") << "ab cd" << "AB CD __ __ __ __ __ __" << "AB CD                  ";
    QTest::newRow("not hex: unfilled") << "1g Zz" << "1_ __ __ __ __ __ __ __" << "1                      ";
    QTest::newRow("empty") << "" << "__ __ __ __ __ __ __ __" << "                       ";
    // clang-format on
}

void TestMaskEdit::testData()
{
    QFETCH(QString, value);
    QFETCH(QString, editText);
    QFETCH(QString, text);
    form->MaskEdit1->SetText(value);
    QCOMPARE(form->MaskEdit1->EditText(), editText);
    QCOMPARE(form->MaskEdit1->Text(), text);
}

void TestMaskEdit::byteOrder_data()
{
    // clang-format off
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("editText");
    QTest::addColumn<QString>("text");
    QTest::newRow("default") << "01234567" << "0-1-2-3-4-5-6-7" << "01234567";
    QTest::newRow("fifth empty") << "0123 567" << "0-1-2-3-_-5-6-7" << "0123 567";
    QTest::newRow("letters refused") << "ab" << "_-_-_-_-_-_-_-_" << "";
    QTest::newRow("short") << "76" << "7-6-_-_-_-_-_-_" << "76      ";
    QTest::newRow("empty") << "" << "_-_-_-_-_-_-_-_" << "";
    // clang-format on
}

void TestMaskEdit::byteOrder()
{
    QFETCH(QString, value);
    QFETCH(QString, editText);
    QFETCH(QString, text);
    form->MaskEdit2->SetText(value);
    QCOMPARE(form->MaskEdit2->EditText(), editText);
    QCOMPARE(form->MaskEdit2->Text(), text);
}

void TestMaskEdit::typingSkipsLiteralsAndUpperCases()
{
    MaskEdit* edit = form->MaskEdit1;
    edit->SetText(QString());
    edit->setCursorPosition(0);
    QTest::keyClicks(edit, QStringLiteral("a1b2c"));
    QCOMPARE(edit->EditText(), QStringLiteral("A1 B2 C_ __ __ __ __ __"));
}

void TestMaskEdit::backspaceClearsPreviousPosition()
{
    MaskEdit* edit = form->MaskEdit1;
    edit->setCursorPosition(6); // after "11 22 "
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->EditText(), QStringLiteral("11 2_ 33 44 55 66 77 88"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->EditText(), QStringLiteral("11 __ 33 44 55 66 77 88"));
    QCOMPARE(edit->Text(), QStringLiteral("11    33 44 55 66 77 88"));
}

void TestMaskEdit::changedOnlyWhenTextChanges()
{
    MaskEdit* edit = form->MaskEdit1;
    edit->SetText(TestDataStart);
    QCOMPARE(changes, 0);
    edit->SetText(QStringLiteral("11 22 33 44 55 66 77 89"));
    QCOMPARE(changes, 1);
}

// Performs one user edit by the route `how` (`text`: the clipboard, the drop,
// or the input method's text).
void TestMaskEdit::route(MaskEdit* edit, const QString& how, const QString& text)
{
    QApplication::clipboard()->setText(text);
    if (how == QLatin1String("type")) {
        for (const QChar c : text) {
            if (c.unicode() > 0x20 && c.unicode() < 0x7F)
                QTest::keyClick(edit, char(c.unicode()));
            else // a key QTest has no code for: its text alone
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    } else if (how == QLatin1String("Shift+Insert"))
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
    else if (how == QLatin1String("Ctrl+V"))
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    else if (how == QLatin1String("Ctrl+X"))
        QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    else if (how == QLatin1String("Ctrl+C"))
        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    else if (how == QLatin1String("Shift+Delete"))
        QTest::keyClick(edit, Qt::Key_Delete, Qt::ShiftModifier);
    else if (how == QLatin1String("Delete"))
        QTest::keyClick(edit, Qt::Key_Delete);
    else if (how == QLatin1String("Ctrl+Z"))
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    else if (how == QLatin1String("Ctrl+K"))
        QTest::keyClick(edit, Qt::Key_K, Qt::ControlModifier);
    else if (how == QLatin1String("menu paste"))
        runContextMenuEntry(edit, "&Paste");
    else if (how == QLatin1String("menu cut"))
        runContextMenuEntry(edit, "Cu&t");
    else if (how == QLatin1String("menu delete"))
        runContextMenuEntry(edit, "Delete");
    else if (how == QLatin1String("menu undo"))
        runContextMenuEntry(edit, "&Undo");
    else if (how == QLatin1String("drop"))
        dropText(edit, edit->cursorPosition(), text);
    else if (how == QLatin1String("input method")) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(edit, &event);
    } else if (how == QLatin1String("setText"))
        edit->setText(text);
    else
        QFAIL(qPrintable(QStringLiteral("no route ") + how));
}

void TestMaskEdit::testDataRoutes_data()
{
    // clang-format off
    QTest::addColumn<int>("selStart"); // the caret when selLength is 0
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("clipboard"); // after the edit

    // Pasting types the hex digits of the text, either case, passing over the rest.
    QTest::newRow("menu paste") << 0 << 0 << "menu paste" << "aa bb-cc" << "AA BB CC 44 55 66 77 88"
                                << "aa bb-cc";
    QTest::newRow("Shift+Insert paste") << 3 << 0 << "Shift+Insert" << "De:Ad beef\n" << "11 DE AD BE EF 66 77 88"
                                        << "De:Ad beef\n";
    QTest::newRow("paste over a selection") << 0 << 5 << "Shift+Insert" << "9" << "9_ __ 33 44 55 66 77 88" << "9";
    QTest::newRow("paste past the end drops the rest") << 18 << 0 << "Shift+Insert" << "123456"
                                                       << "11 22 33 44 55 66 12 34" << "123456";
    QTest::newRow("paste of nothing hex") << 0 << 5 << "menu paste" << "xyz -" << TestDataStart << "xyz -";
    QTest::newRow("Ctrl+V paste") << 0 << 0 << "Ctrl+V" << "aa" << "AA 22 33 44 55 66 77 88" << "aa";
    QTest::newRow("drop") << 6 << 0 << "drop" << "ff ee" << "11 22 FF EE 55 66 77 88" << "ff ee";
    QTest::newRow("input method") << 21 << 0 << "input method" << "aG0" << "11 22 33 44 55 66 77 A0" << "aG0";
    QTest::newRow("typing over a selection") << 3 << 5 << "type" << "f" << "11 F_ __ 44 55 66 77 88" << "f";
    QTest::newRow("typing a refused key keeps the selection") << 3 << 5 << "type" << "F" << TestDataStart << "F";
    // Cutting copies the selection and blanks its positions.
    QTest::newRow("Shift+Delete cut") << 3 << 5 << "Shift+Delete" << "" << "11 __ __ 44 55 66 77 88" << "22 33";
    QTest::newRow("menu cut") << 0 << 23 << "menu cut" << "" << "__ __ __ __ __ __ __ __" << TestDataStart;
    QTest::newRow("Ctrl+X cut") << 3 << 5 << "Ctrl+X" << "" << "11 __ __ 44 55 66 77 88" << "22 33";
    QTest::newRow("Ctrl+C copy") << 6 << 8 << "Ctrl+C" << "" << TestDataStart << "33 44 55";
    QTest::newRow("Delete a selection") << 4 << 4 << "Delete" << "" << "11 2_ __ 44 55 66 77 88" << "";
    QTest::newRow("Delete at a literal") << 2 << 0 << "Delete" << "" << "11 _2 33 44 55 66 77 88" << "";
    QTest::newRow("menu delete") << 20 << 3 << "menu delete" << "" << "11 22 33 44 55 66 77 __" << "";
    // Text put in from code keeps the mask too.
    QTest::newRow("setText of an edit text") << 0 << 0 << "setText" << "ab cd ef 01 23 45 67 89"
                                             << "AB CD EF 01 23 45 67 89" << "ab cd ef 01 23 45 67 89";
    QTest::newRow("setText of a stray text") << 0 << 0 << "setText" << "1g-x" << "1_ __ __ __ __ __ __ __"
                                             << "1g-x";
    // clang-format on
}

void TestMaskEdit::testDataRoutes()
{
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, how);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(QString, clipboard);
    MaskEdit* edit = form->MaskEdit1;
    edit->setFocus();
    edit->setSelection(selStart, selLength);

    route(edit, how, text);

    QCOMPARE(edit->EditText(), expected);
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
    // One evaluation of exactly the text the field ends with, or none.
    QCOMPARE(changedTexts, expected == TestDataStart ? QStringList() : QStringList{expected});
}

void TestMaskEdit::byteOrderRoutes_data()
{
    // clang-format off
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("paste with dashes") << 0 << 0 << "Ctrl+V" << "7-6-5-4-3-2-1-0" << "7-6-5-4-3-2-1-0";
    QTest::newRow("paste with blanks, mid-field") << 4 << 0 << "menu paste" << "9 8" << "0-1-9-8-4-5-6-7";
    QTest::newRow("paste of letters") << 0 << 15 << "Shift+Insert" << "abc" << ByteOrderStart;
    QTest::newRow("cut") << 0 << 15 << "Ctrl+X" << "" << "_-_-_-_-_-_-_-_";
    QTest::newRow("drop") << 14 << 0 << "drop" << "-9-" << "0-1-2-3-4-5-6-9";
    QTest::newRow("setText of a value") << 0 << 0 << "setText" << "3210" << "3-2-1-0-_-_-_-_";
    // clang-format on
}

void TestMaskEdit::byteOrderRoutes()
{
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, how);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    MaskEdit* edit = form->MaskEdit2;
    edit->setFocus();
    edit->setSelection(selStart, selLength);

    route(edit, how, text);

    QCOMPARE(edit->EditText(), expected);
    QCOMPARE(changes, expected == ByteOrderStart ? 0 : 1);
}

void TestMaskEdit::undoAndRedoStepThroughEdits()
{
    MaskEdit* edit = form->MaskEdit1;
    edit->setFocus();
    edit->setCursorPosition(0);
    QTest::keyClicks(edit, QStringLiteral("ab"));
    QCOMPARE(edit->EditText(), QStringLiteral("AB 22 33 44 55 66 77 88"));

    runContextMenuEntry(edit, "&Undo");
    QCOMPARE(edit->EditText(), QStringLiteral("A1 22 33 44 55 66 77 88"));
    QCOMPARE(edit->cursorPosition(), 1);
    QTest::keyClick(edit, Qt::Key_Backspace, Qt::AltModifier); // undo without a control character
    QCOMPARE(edit->EditText(), TestDataStart);
    QVERIFY(!edit->CanUndo());
    runContextMenuEntry(edit, "&Redo");
    QCOMPARE(edit->EditText(), QStringLiteral("A1 22 33 44 55 66 77 88"));
    QCOMPARE(changes, 5);

    // A text put in by the program starts a new history.
    edit->SetText(TestDataStart);
    QVERIFY(!edit->CanUndo());
    QVERIFY(!edit->CanRedo());
}

// The keys every field takes: select all, copy, cut, undo, redo, paste.
void TestMaskEdit::standardKeysWorkAsInEveryField()
{
    MaskEdit* edit = form->MaskEdit1;
    edit->setFocus();
    edit->setCursorPosition(4);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(edit->selectedText(), TestDataStart);
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), TestDataStart);
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(edit->EditText(), QStringLiteral("__ __ __ __ __ __ __ __"));
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->EditText(), TestDataStart);
    const QKeySequence redo(QKeySequence::Redo);
    QTest::keySequence(edit, redo);
    QCOMPARE(edit->EditText(), QStringLiteral("__ __ __ __ __ __ __ __"));
    QApplication::clipboard()->setText(QStringLiteral("0a 0b"));
    edit->setCursorPosition(0);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->EditText(), QStringLiteral("0A 0B __ __ __ __ __ __"));
    QCOMPARE(changes, 4);
}

// A cut blanks positions and never shortens the text, so a key typed at the
// end finds no position and changes nothing.
void TestMaskEdit::typingAtTheEndAfterACut()
{
    MaskEdit* edit = form->MaskEdit1;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(edit->EditText(), QStringLiteral("__ __ __ __ __ __ __ __"));
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, QStringLiteral("a1"));
    QCOMPARE(edit->EditText(), QStringLiteral("__ __ __ __ __ __ __ __"));
    QCOMPARE(changes, 1);
}

// The context menu is the one of every other field: the same entries, with
// the same captions and the same names of their keys.
void TestMaskEdit::contextMenuIsEveryFieldsMenu()
{
    QLineEdit plain;
    const std::unique_ptr<QMenu> standard(plain.createStandardContextMenu());
    QStringList expected;
    for (QAction* action : standard->actions()) {
        if (!action->isSeparator())
            expected << action->text();
    }
    for (MaskEdit* edit : {form->MaskEdit1, form->MaskEdit2}) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(edit, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QStringList texts;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator())
                texts << action->text();
        }
        menu->close();
        QCOMPARE(texts, expected);
    }
}

void TestMaskEdit::randomEditsKeepTheMask_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("test data") << "MaskEdit1";
    QTest::newRow("byte order") << "MaskEdit2";
}

// A long random run of edits by every route; after every step the field
// holds its mask, and the step gave one change (of the final text) or none.
void TestMaskEdit::randomEditsKeepTheMask()
{
    QFETCH(QString, name);
    MaskEdit* edit = field(name);
    const bool testData = edit == form->MaskEdit1;
    const QString literals = testData ? QStringLiteral("  ") : QStringLiteral("--");
    const QString allowed = testData ? QStringLiteral("0123456789ABCDEF_") : QStringLiteral("0123456789_");
    const int length = testData ? 23 : 15;
    const auto holdsMask = [&](const QString& text) {
        if (text.size() != length)
            return false;
        for (int i = 0; i < length; ++i) {
            const bool literal = testData ? i % 3 == 2 : i % 2 == 1;
            if (literal ? text.at(i) != literals.at(0) : !allowed.contains(text.at(i)))
                return false;
        }
        return true;
    };
    const QString pool = QStringLiteral("0123456789abcdefABCDEFgxyzGXYZ _-:.,\t!Ёжф\\\"");
    QRandomGenerator random(20240611);
    const auto someText = [&] {
        QString text;
        for (int n = random.bounded(0, 12); n > 0; --n)
            text += pool.at(random.bounded(int(pool.size())));
        return text;
    };
    const QStringList routes = {
        QStringLiteral("type"),     QStringLiteral("Shift+Insert"), QStringLiteral("Ctrl+V"),
        QStringLiteral("Ctrl+X"),   QStringLiteral("Shift+Delete"), QStringLiteral("Delete"),
        QStringLiteral("Ctrl+Z"),   QStringLiteral("Ctrl+K"),       QStringLiteral("menu paste"),
        QStringLiteral("menu cut"), QStringLiteral("menu delete"),  QStringLiteral("menu undo"),
        QStringLiteral("drop"),     QStringLiteral("input method"), QStringLiteral("setText"),
        QStringLiteral("backspace")};
    edit->setFocus();
    for (int step = 0; step < 3000; ++step) {
        const int start = random.bounded(0, length + 1);
        edit->setSelection(start, random.bounded(0, length + 1 - start));
        const QString how = routes.at(random.bounded(int(routes.size())));
        const QString before = edit->EditText();
        changedTexts.clear();
        if (how == QLatin1String("backspace"))
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            route(edit, how, how == QLatin1String("type") ? someText().left(1) : someText());
        if (QTest::currentTestFailed())
            return;
        const QString after = edit->EditText();
        const QString where = QStringLiteral("step %1 (%2): %3 -> %4").arg(step).arg(how, before, after);
        QVERIFY2(holdsMask(after), qPrintable(where));
        QVERIFY2(changedTexts == (after == before ? QStringList() : QStringList{after}), qPrintable(where));
    }
}

QTEST_MAIN(TestMaskEdit)
#include "tst_maskedit.moc"
