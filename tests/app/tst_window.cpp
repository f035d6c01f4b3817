// The window as it starts, and the card-type profiles behind the tabs.

#include "Succeeded.h"
#include "app/AskQuestion.h"
#include "app/Controls.h"
#include "app/FileDialog.h"
#include "app/MaskEdit.h"
#include "app/Profiles.h"
#include "app/ShowMessage.h"
#include "app/TForm1.h"
#include "check/TerminalView.h"
#include "format/CodePage.h"
#include "link/PortScan.h"
#include "link/PortSource.h"
#include "sim/InProcessSimulator.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TestWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void startsInEditorState();
    void controlsHaveTheirCaptions_data();
    void controlsHaveTheirCaptions();
    void testDataKeyFilter_data();
    void testDataKeyFilter();
    void incompleteTestDataIsNoCard_data();
    void incompleteTestDataIsNoCard();
    void tabChangeEvaluatesOncePerChangedField();
    void typingStoresIntoSelectedProfileOnly();
    void typedTextComesBackThroughTheCodePage();
    void portBoxKeepsItsText();
    void keyboardReachesOnlyVisibleControlsInReadingOrder();
    void resultIsReadOnlyAndTabMovesOn();
    void labelsStandOnTheirFieldsLine();
    void terminalFillsItsFrame();
    void idleProgressBarIsNoTextField();
    void everyControlSaysWhatItIs();
    void aboutIsInTheHelpMenu();
    void closingAsksOnlyAboutUnsavedSettings_data();
    void closingAsksOnlyAboutUnsavedSettings();
    void closingWithUnsavedSettings_data();
    void closingWithUnsavedSettings();

private:
    TForm1* form = nullptr;
    int evaluations = 0;
};

void TestWindow::initTestCase()
{
    // The offscreen platform remarks on every popup list that it cannot
    // raise it or grab the keyboard for it; nothing else is silenced.
    static const QtMessageHandler next = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (!text.startsWith(QLatin1String("This plugin does not support")))
            next(type, context, text);
    });
}

void TestWindow::init()
{
    FormatStrings = {QByteArray(DefaultFormatString), {}, {}, {}, {}};
    ArgumentLists = {QByteArray(DefaultArgumentList), {}, {}, {}, {}};
    SetShowMessageHook([](const QString& text) { QFAIL(qPrintable(QStringLiteral("unexpected message: ") + text)); });
    form = new TForm1;
    evaluations = 0;
    connect(form->Button1, &QPushButton::clicked, this, [this] { ++evaluations; });
}

void TestWindow::cleanup()
{
    delete form;
    form = nullptr;
    SetShowMessageHook({});
    SetChoiceHook({});
    FileDialog::SetHook({});
}

void TestWindow::startsInEditorState()
{
    QCOMPARE(form->windowTitle(), QStringLiteral("Vireo  Конфигуратор"));
    // The client area keeps its size below the menu bar; the window fits
    // the two and cannot be resized.
    QCOMPARE(form->ClientArea->size(), QSize(490, 521));
    QCOMPARE(form->ClientArea->geometry().top(), form->menuBar()->geometry().bottom() + 1);
    QCOMPARE(form->size(), QSize(490, 521 + form->menuBar()->height()));
    QCOMPARE(form->minimumSize(), form->maximumSize());

    QCOMPARE(form->ComboBox1->count(), ScanSerialPortRecords().size());
    QCOMPARE(form->ComboBox1->currentText(), QString());
    QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("11 22 33 44 55 66 77 88\nNo Card\n"));
    QVERIFY(!form->GroupBox2->isHidden());
    QVERIFY(form->GroupBox3->isHidden());
    QCOMPARE(form->Button6->text(), QStringLiteral("Проверка"));

    QCOMPARE(form->TabControl1->TabIndex(), 0);
    QCOMPARE(form->Edit1->text(), QStringLiteral("%02X %02X %02X %02X %02X %02X %02X %02X\\r\\n"));
    QCOMPARE(form->Edit2->text(), QStringLiteral("b0 b1 b2 b3 b4 b5 b6 b7"));
    QCOMPARE(form->Edit3->text(), QStringLiteral("No Card\\r\\n"));
    QCOMPARE(form->MaskEdit1->EditText(), QStringLiteral("11 22 33 44 55 66 77 88"));
    QCOMPARE(form->MaskEdit2->EditText(), QStringLiteral("0-1-2-3-4-5-6-7"));
    QCOMPARE(form->ComboBox2->currentText(), QStringLiteral("Wiegand 26"));
    QCOMPARE(form->ComboBox4->currentIndex(), 0);
    QVERIFY(!form->CheckBox1->isChecked());
    QVERIFY(!form->CheckBox2->isChecked());
    QCOMPARE(form->ProgressBar1->value(), 0);
    QCOMPARE(form->Edit4->text(), QString());
    // Hidden helpers lie outside the client area and out of the keyboard's reach.
    for (QWidget* helper : {static_cast<QWidget*>(form->Button1), static_cast<QWidget*>(form->Button2),
                            static_cast<QWidget*>(form->Edit4)}) {
        QVERIFY(helper->geometry().top() >= 521);
        QVERIFY(helper->isHidden());
        QCOMPARE(helper->focusPolicy(), Qt::NoFocus);
    }
}

void TestWindow::controlsHaveTheirCaptions_data()
{
    // clang-format off
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("bounds");
    QTest::newRow("Button5") << "Button5" << "Прошивка" << QRect(214, 8, 75, 25);
    QTest::newRow("Button3") << "Button3" << "Прочитать" << QRect(8, 23, 75, 25);
    QTest::newRow("Button4") << "Button4" << "Записать" << QRect(8, 54, 75, 25);
    QTest::newRow("Button9") << "Button9" << "Загрузить" << QRect(396, 23, 75, 25);
    QTest::newRow("Button8") << "Button8" << "Сохранить" << QRect(396, 54, 75, 25);
    QTest::newRow("Button6") << "Button6" << "Проверка" << QRect(202, 432, 75, 25);
    QTest::newRow("CheckBox2") << "CheckBox2" << "Режим совместимости" << QRect(102, 27, 129, 17);
    QTest::newRow("CheckBox1") << "CheckBox1" << "Повтор(485/232)" << QRect(261, 27, 106, 17);
    QTest::newRow("GroupBox1") << "GroupBox1" << "Настройки" << QRect(3, 51, 481, 462);
    QTest::newRow("GroupBox2") << "GroupBox2" << "Формат вывода RS485/232" << QRect(5, 137, 463, 292);
    QTest::newRow("GroupBox3") << "GroupBox3" << "Проверка" << QRect(8, 137, 463, 292);
    // clang-format on
}

void TestWindow::controlsHaveTheirCaptions()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, bounds);
    QWidget* w = form->findChild<QWidget*>(name);
    QVERIFY(w);
    if (auto* c = qobject_cast<QCheckBox*>(w)) {
        // A check box may run wider than its bounds so that its caption is never cut.
        QCOMPARE(w->geometry().topLeft(), bounds.topLeft());
        QVERIFY(w->width() >= bounds.width());
        QCOMPARE(c->text(), caption);
        return;
    }
    QCOMPARE(w->geometry(), bounds);
    if (auto* b = qobject_cast<QPushButton*>(w))
        QCOMPARE(b->text(), caption);
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        QCOMPARE(g->title(), caption);
}

void TestWindow::testDataKeyFilter_data()
{
    // clang-format off
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("editText");
    QTest::newRow("digits and a-f pass, shown upper") << "0a9f" << "0A 9F __ __ __ __ __ __";
    QTest::newRow("upper case refused") << "A1" << "1_ __ __ __ __ __ __ __";
    QTest::newRow("g and punctuation refused") << "g.-1" << "1_ __ __ __ __ __ __ __";
    // clang-format on
}

void TestWindow::testDataKeyFilter()
{
    QFETCH(QString, typed);
    QFETCH(QString, editText);
    form->MaskEdit1->SetText(QString());
    form->MaskEdit1->setCursorPosition(0);
    QTest::keyClicks(form->MaskEdit1, typed);
    QCOMPARE(form->MaskEdit1->EditText(), editText);
}

void TestWindow::incompleteTestDataIsNoCard_data()
{
    QTest::addColumn<int>("from"); // the selection the keys act on
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("preview");
    const QString complete = QStringLiteral("11 22 33 44 55 66 77 88\nNo Card\n");
    QTest::newRow("half a byte") << 5 << 0 << "\b"
                                 << "Тестовые данные неполные: байт 2 из 8 введён не полностью.";
    QTest::newRow("a byte cleared") << 6 << 2 << "\b"
                                    << "Тестовые данные неполные: байт 3 из 8 введён не полностью.";
    QTest::newRow("the last digit") << 23 << 0 << "\b"
                                    << "Тестовые данные неполные: байт 8 из 8 введён не полностью.";
    QTest::newRow("typed whole again") << 3 << 2 << "\bab"
                                       << "11 AB 33 44 55 66 77 88\nNo Card\n";
    QTest::newRow("complete") << 0 << 0 << "" << complete;
}

// A byte typed only in part gives no preview of a card: the preview says
// which byte is missing instead of making one up.
void TestWindow::incompleteTestDataIsNoCard()
{
    QFETCH(int, from);
    QFETCH(int, length);
    QFETCH(QString, keys);
    QFETCH(QString, preview);
    form->MaskEdit1->setSelection(from, length);
    if (length == 0)
        form->MaskEdit1->setCursorPosition(from);
    for (const QChar key : keys) {
        if (key == QLatin1Char('\b'))
            QTest::keyClick(form->MaskEdit1, Qt::Key_Backspace);
        else
            QTest::keyClick(form->MaskEdit1, key.toLatin1());
    }
    QCOMPARE(form->Memo1->toPlainText(), preview);
}

void TestWindow::tabChangeEvaluatesOncePerChangedField()
{
    FormatStrings[CardMifare] = "%02X"; // both fields differ from Default
    FormatStrings[CardHid] = "%02X";    // same format as Mifare, other arguments
    ArgumentLists[CardHid] = "b1";
    FormatStrings[CardICode] = "%02X"; // same texts as HID
    ArgumentLists[CardICode] = "b1";

    evaluations = 0;
    form->TabControl1->tabBar()->setCurrentIndex(CardMifare);
    QCOMPARE(evaluations, 2);
    QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("00No Card\n"));

    evaluations = 0;
    form->TabControl1->tabBar()->setCurrentIndex(CardHid);
    QCOMPARE(evaluations, 1);
    QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("22No Card\n"));

    evaluations = 0;
    form->TabControl1->tabBar()->setCurrentIndex(CardICode);
    QCOMPARE(evaluations, 0);

    evaluations = 0;
    form->TabControl1->tabBar()->setCurrentIndex(CardEmMarine); // empty profile
    QCOMPARE(form->Edit1->text(), QString());
    QCOMPARE(form->Edit2->text(), QString());
    QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("No Card\n"));
}

void TestWindow::typingStoresIntoSelectedProfileOnly()
{
    form->TabControl1->tabBar()->setCurrentIndex(CardMifare);
    evaluations = 0;
    QTest::keyClicks(form->Edit1, QStringLiteral("%X"));
    QCOMPARE(evaluations, 2);
    QCOMPARE(FormatStrings[CardMifare], QByteArray("%X"));
    QCOMPARE(FormatStrings[CardDefault], QByteArray(DefaultFormatString));
    QCOMPARE(FormatStrings[CardHid], QByteArray());

    form->TabControl1->tabBar()->setCurrentIndex(CardDefault);
    form->Edit2->setText(QStringLiteral("b0"));
    QTest::keyClicks(form->Edit2, QStringLiteral(" b1"));
    form->TabControl1->tabBar()->setCurrentIndex(CardHid);
    form->TabControl1->tabBar()->setCurrentIndex(CardDefault);
    QCOMPARE(form->Edit2->text(), QStringLiteral("b0 b1"));
    QCOMPARE(ArgumentLists[CardDefault], QByteArray("b0 b1"));

    QTest::keyClicks(form->Edit3, QStringLiteral("!"));
    QVERIFY(form->Memo1->toPlainText().endsWith(QStringLiteral("No Card\n!")));
}

void TestWindow::typedTextComesBackThroughTheCodePage()
{
    form->Edit1->setText(QStringLiteral("Карта Ω"));
    QCOMPARE(FormatStrings[CardDefault], ToAnsi(QStringLiteral("Карта ?")));
    form->TabControl1->tabBar()->setCurrentIndex(CardHid);
    form->TabControl1->tabBar()->setCurrentIndex(CardDefault);
    QCOMPARE(form->Edit1->text(), QStringLiteral("Карта ?"));
}

namespace {

// Opens the port list as the installer does (F4) and closes it with
// `closingKey` (Escape, or Return on the entry the arrow keys reached);
// returns the entries the list showed and whether each could be chosen.
QStringList openAndClosePortList(QComboBox* box, int down, Qt::Key closingKey)
{
    QTest::keyClick(box, Qt::Key_F4);
    QAbstractItemView* list = box->view();
    QStringList shown;
    for (int row = 0; row < box->count(); ++row) {
        const bool choosable = box->model()->flags(box->model()->index(row, 0)) & Qt::ItemIsEnabled;
        shown << box->itemText(row) + (choosable ? QString() : QStringLiteral(" (disabled)"));
    }
    for (int i = 0; i < down; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, closingKey);
    return shown;
}

// The ports a test lists, looked at again when the list opens, as the
// system's are.
class ListedPorts : public PortSource
{
public:
    explicit ListedPorts(const QList<PortRecord>& listed) : listed_(listed), ports_(listed) {}
    QList<PortRecord> ports() const override { return ports_; }
    void rescan() override
    {
        if (ports_ == listed_)
            return;
        ports_ = listed_;
        Q_EMIT portsChanged();
    }

private:
    const QList<PortRecord>& listed_;
    QList<PortRecord> ports_;
};

} // namespace

// Opening and closing the port list keeps what the box shows; the scan
// selects the entry it held while the port is still there, shows it gone
// once it is not, and an empty list says that no port was found.
void TestWindow::portBoxKeepsItsText()
{
    QList<PortRecord> ports{PortRecord{QStringLiteral("COM1"), {}, {}, {}, {}, {}},
                            PortRecord{QStringLiteral("COM3"), QStringLiteral("USB Serial"), {}, {}, {}, {}}};
    delete form;
    form = new TForm1(std::make_unique<ListedPorts>(ports));
    form->show();
    QApplication::setActiveWindow(form);
    QVERIFY(QTest::qWaitForWindowActive(form));
    QComboBox* box = form->ComboBox1;

    box->setEditText(QStringLiteral("/dev/pts/99")); // typed, or given with --port
    QCOMPARE(openAndClosePortList(box, 0, Qt::Key_Escape), QStringList({"COM1", "COM3  USB Serial"}));
    QCOMPARE(box->currentText(), QStringLiteral("/dev/pts/99"));
    QCOMPARE(box->currentIndex(), -1);

    openAndClosePortList(box, 2, Qt::Key_Return);
    QCOMPARE(box->currentText(), QStringLiteral("COM3  USB Serial"));
    ports.prepend(PortRecord{QStringLiteral("COM7"), {}, {}, {}, {}, {}}); // plugged in meanwhile
    openAndClosePortList(box, 0, Qt::Key_Escape);
    QCOMPARE(box->currentIndex(), 2);
    QCOMPARE(box->currentText(), QStringLiteral("COM3  USB Serial"));

    ports.clear(); // unplugged: shown gone, not dropped
    QCOMPARE(openAndClosePortList(box, 1, Qt::Key_Escape), QStringList{"COM3  (отключён) USB Serial"});
    QCOMPARE(box->currentText(), QStringLiteral("COM3  (отключён) USB Serial"));
    box->setEditText(QString());
    QCOMPARE(openAndClosePortList(box, 0, Qt::Key_Escape),
             QStringList{QStringLiteral("Последовательные порты не найдены. (disabled)")});
    QCOMPARE(box->currentText(), QString());
    QCOMPARE(box->count(), 0);
}

namespace {
// The control a focus widget belongs to (an editable combo box's line edit
// belongs to the combo box).
QWidget* control(QWidget* w)
{
    auto* combo = w ? qobject_cast<QComboBox*>(w->parentWidget()) : nullptr;
    return combo ? combo : w;
}
} // namespace

// Tab and Shift+Tab go round the controls the installer sees, row by row and
// left to right, starting at the port list.
void TestWindow::keyboardReachesOnlyVisibleControlsInReadingOrder()
{
    form->show();
    QApplication::setActiveWindow(form);
    QVERIFY(QTest::qWaitForWindowActive(form));
    QCOMPARE(control(form->focusWidget()), form->ComboBox1);

    const auto walk = [this](Qt::KeyboardModifiers direction) {
        QList<QWidget*> seen;
        while (seen.size() < 50) {
            QWidget* w = control(form->focusWidget());
            if (!seen.isEmpty() && w == seen.first())
                break;
            seen << w;
            QTest::keyClick(form->focusWidget(), Qt::Key_Tab, direction);
        }
        return seen;
    };
    const QList<QWidget*> forward = walk(Qt::NoModifier);
    QList<QWidget*> backward = walk(Qt::ShiftModifier);
    std::reverse(backward.begin() + 1, backward.end());
    QCOMPARE(backward, forward);

    // Every control shown that takes the focus by Tab, each once.
    QList<QWidget*> shown;
    for (QWidget* w : form->ClientArea->findChildren<QWidget*>()) {
        if (w->isVisible() && (w->focusPolicy() & Qt::TabFocus) && !shown.contains(control(w)))
            shown << control(w);
    }
    QCOMPARE(forward.size(), shown.size());
    for (QWidget* w : shown)
        QVERIFY2(forward.contains(w), qPrintable(w->objectName()));
    const QRect client = form->rect();
    for (qsizetype i = 0; i < forward.size(); ++i) {
        QWidget* w = forward.at(i);
        const QRect r(w->mapTo(form, QPoint(0, 0)), w->size());
        QVERIFY2(w->isVisible() && client.contains(r), qPrintable(w->objectName()));
        if (i == 0)
            continue;
        // Reading order: the next row, or further right in the same row.
        QWidget* prev = forward.at(i - 1);
        const QRect p(prev->mapTo(form, QPoint(0, 0)), prev->size());
        const int rise = r.center().y() - p.center().y();
        const bool sameRow = std::abs(rise) <= 4;
        QVERIFY2(sameRow ? r.left() > p.right() : rise > 0,
                 qPrintable(prev->objectName() + QStringLiteral(" -> ") + w->objectName()));
    }
}

void TestWindow::resultIsReadOnlyAndTabMovesOn()
{
    form->show();
    QApplication::setActiveWindow(form);
    QVERIFY(QTest::qWaitForWindowActive(form));
    const QString result = form->Memo1->toPlainText();
    form->Memo1->setFocus();
    QTest::keyClicks(form->Memo1, QStringLiteral("x"));
    QTest::keyClick(form->Memo1, Qt::Key_Tab);
    QCOMPARE(form->Memo1->toPlainText(), result);
    QCOMPARE(form->focusWidget(), form->Button6);
}

namespace {

// The rows and columns of `area` in `image` that hold ink: pixels much
// darker than the area's own ground (its top-right pixel).
QRect inkIn(const QImage& image, const QRect& area)
{
    const int ground = qGray(image.pixel(area.topRight()));
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (ground - qGray(image.pixel(x, y)) > 80)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

} // namespace

// Each label's text stands on the line of its field's text, just left of
// the field. Both show the same probe text, so their ink must start and
// end on the same rows.
void TestWindow::labelsStandOnTheirFieldsLine()
{
    struct Pair
    {
        QLabel* label;
        QWidget* field;
        QString probe;
    };
    const Pair pairs[] = {
        {form->Label1, form->ComboBox1, QStringLiteral("HH")}, {form->Label2, form->MaskEdit1, QStringLiteral("11")},
        {form->Label3, form->Edit1, QStringLiteral("HH")},     {form->Label4, form->Edit2, QStringLiteral("HH")},
        {form->Label5, form->Edit3, QStringLiteral("HH")},     {form->Label6, form->Memo1, QStringLiteral("HH")}};
    form->ComboBox1->setEditText(QStringLiteral("HH"));
    form->Edit1->setText(QStringLiteral("HH"));
    form->Edit2->setText(QStringLiteral("HH"));
    form->Edit3->setText(QStringLiteral("HH"));
    form->Memo1->setPlainText(QStringLiteral("HH"));
    for (const Pair& pair : pairs)
        pair.label->setText(pair.probe);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    form->Button6->setFocus(); // no text caret in the picture
    const QImage window = form->grab().toImage();

    for (const Pair& pair : pairs) {
        const QRect label(pair.label->mapTo(form, QPoint(0, 0)), pair.label->size());
        QRect field(pair.field->mapTo(form, QPoint(0, 0)), pair.field->size());
        field.setWidth(field.height() * 2); // its first characters, clear of a combo box's arrow
        const QRect labelInk = inkIn(window, label);
        const QRect fieldInk = inkIn(window, field.adjusted(3, 3, -3, -3));
        const QString which = pair.label->objectName();
        QVERIFY2(!labelInk.isEmpty() && !fieldInk.isEmpty(), qPrintable(which));
        QVERIFY2(labelInk.top() == fieldInk.top() && labelInk.bottom() == fieldInk.bottom(),
                 qPrintable(QStringLiteral("%1: label ink rows %2..%3, field ink rows %4..%5")
                                .arg(which)
                                .arg(labelInk.top())
                                .arg(labelInk.bottom())
                                .arg(fieldInk.top())
                                .arg(fieldInk.bottom())));
        QVERIFY2(label.right() < field.left() && field.left() - label.right() < 12, qPrintable(which));
    }
}

// The terminal takes the whole inside of the check view's frame: right
// outside it on every side is the frame's line, darker than the window.
void TestWindow::terminalFillsItsFrame()
{
    form->GroupBox2->setVisible(false);
    form->GroupBox3->setVisible(true);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    const QImage box = form->GroupBox3->grab().toImage();
    const QRect term = form->TERM->geometry();
    const int window = qGray(box.pixel(box.width() / 2, 1));
    const QPoint outside[] = {{term.left() - 1, term.center().y()},
                              {term.right() + 1, term.center().y()},
                              {term.center().x(), term.top() - 1},
                              {term.center().x(), term.bottom() + 1}};
    for (const QPoint& p : outside)
        QVERIFY2(window - qGray(box.pixel(p)) > 12,
                 qPrintable(QStringLiteral("%1,%2: %3").arg(p.x()).arg(p.y()).arg(qGray(box.pixel(p)))));
    QCOMPARE(box.pixel(term.topLeft()), qRgb(0, 0, 0));
    QCOMPARE(box.pixel(term.bottomRight()), qRgb(0, 0, 0));
}

// Empty at start, the progress bar is not white like the text fields.
void TestWindow::idleProgressBarIsNoTextField()
{
    form->Edit3->clear();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    const QImage bar = form->ProgressBar1->grab().toImage();
    const QImage field = form->Edit3->grab().toImage();
    QVERIFY(bar.pixel(bar.rect().center()) != field.pixel(field.rect().center()));
}

// Every control the installer can reach, and every label, has a hint in
// Russian; the two fields without a label are named for screen readers too.
void TestWindow::everyControlSaysWhatItIs()
{
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QStringList silent;
    for (QWidget* w : form->ClientArea->findChildren<QWidget*>()) {
        const bool control = w->focusPolicy() != Qt::NoFocus || qobject_cast<QLabel*>(w)
                             || qobject_cast<QProgressBar*>(w) || w == form->TERM;
        const bool shown = w->isVisibleTo(form->ClientArea) || w == form->TERM; // the check view's
        if (!shown || !control || qobject_cast<QComboBox*>(w->parentWidget()))
            continue;
        if (!w->toolTip().contains(QRegularExpression(QStringLiteral("[а-яё]{4}"))))
            silent << w->objectName() + QLatin1Char('/') + QString::fromLatin1(w->metaObject()->className());
    }
    QVERIFY2(silent.isEmpty(), qPrintable(silent.join(QStringLiteral(", "))));
    QCOMPARE(form->MaskEdit2->accessibleName(), QStringLiteral("Порядок байт"));
    QCOMPARE(form->ComboBox4->accessibleName(), QStringLiteral("Сетевой режим"));
}

// "О программе", in "Справка": the version, Qt's version, the licence and
// whether the log for support is on (tst_logfile shows it on).
void TestWindow::aboutIsInTheHelpMenu()
{
    QStringList shown;
    SetShowMessageHook([&shown](const QString& text) { shown << text; });
    QMenu* help = nullptr;
    for (QAction* menu : form->menuBar()->actions())
        if (menu->text() == QStringLiteral("&Справка"))
            help = menu->menu();
    QVERIFY(help);
    QCOMPARE(form->menuBar()->actions().last()->menu(), help);
    QAction* about = nullptr;
    for (QAction* entry : help->actions())
        if (entry->text() == QStringLiteral("&О программе"))
            about = entry;
    QVERIFY(about && about->isEnabled());

    about->trigger();

    QCOMPARE(shown.size(), 1);
    for (const QString& part :
         {QStringLiteral("версия " VIREO_VERSION "."), QStringLiteral("Qt ") + QString::fromLatin1(qVersion()),
          QStringLiteral("Лицензия MIT"), QStringLiteral("Журнал обмена со считывателем выключен"),
          QStringLiteral("--log\u00A0ФАЙЛ")})
        QVERIFY2(shown.first().contains(part), qPrintable(shown.first() + QStringLiteral("\n--- lacks: ") + part));
}

void TestWindow::closingAsksOnlyAboutUnsavedSettings_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("asks");
    const QString type = QStringLiteral("type");
    QTest::newRow("nothing changed") << QStringList{} << false;
    QTest::newRow("a text typed") << QStringList{type} << true;
    QTest::newRow("typed and taken back") << QStringList{type, QStringLiteral("backspace")} << false;
    QTest::newRow("a box ticked") << QStringList{QStringLiteral("tick")} << true;
    QTest::newRow("a profile on another tab") << QStringList{QStringLiteral("HID format")} << true;
    QTest::newRow("typed, then saved") << QStringList{type, QStringLiteral("save")} << false;
    QTest::newRow("saved, typed, then loaded")
        << QStringList{QStringLiteral("save"), type, QStringLiteral("load")} << false;
    QTest::newRow("typed, then read") << QStringList{type, QStringLiteral("read")} << false;
    QTest::newRow("typed, then written") << QStringList{type, QStringLiteral("write")} << false;
    QTest::newRow("typed, then a write that failed") << QStringList{type, QStringLiteral("failed write")} << true;
}

// Closing the window asks only when its settings differ from what was last
// read, written, loaded or saved; a read, a write, a load or a save that
// went wrong leaves the question due.
void TestWindow::closingAsksOnlyAboutUnsavedSettings()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, asks);
    // The reader in the port's place: a window made now talks to it.
    InProcessSimulator reader;
    reader.takeThePortsPlace();
    QVERIFY_SUCCEEDED(reader.start());
    delete form;
    form = new TForm1;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("site.cfg"));
    FileDialog::SetHook([&file](const FileDialog&) { return file; });
    SetShowMessageHook([](const QString&) {});
    QStringList questions;
    SetChoiceHook([&questions](const QString& question, const QStringList&) {
        questions << question;
        return 2; // "Отмена"
    });
    form->ComboBox1->setEditText(reader.portPath());
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));

    for (const QString& step : steps) {
        if (step == QLatin1String("type"))
            QTest::keyClicks(form->Edit3, QStringLiteral("!"));
        else if (step == QLatin1String("backspace"))
            QTest::keyClick(form->Edit3, Qt::Key_Backspace);
        else if (step == QLatin1String("tick"))
            QTest::mouseClick(form->CheckBox1, Qt::LeftButton);
        else if (step == QLatin1String("HID format")) {
            form->TabControl1->tabBar()->setCurrentIndex(CardHid);
            QTest::keyClicks(form->Edit1, QStringLiteral("%X"));
            form->TabControl1->tabBar()->setCurrentIndex(CardDefault);
        } else if (step == QLatin1String("save"))
            QTest::mouseClick(form->Button8, Qt::LeftButton);
        else if (step == QLatin1String("load"))
            QTest::mouseClick(form->Button9, Qt::LeftButton);
        else if (step == QLatin1String("read"))
            QTest::mouseClick(form->Button3, Qt::LeftButton);
        else if (step == QLatin1String("write"))
            QTest::mouseClick(form->Button4, Qt::LeftButton);
        else if (step == QLatin1String("failed write")) {
            reader.setErrorReply("ZFMT", "ZFMT1\r\n");
            QTest::mouseClick(form->Button4, Qt::LeftButton);
        }
    }

    QCOMPARE(form->close(), !asks);
    QCOMPARE(questions.size(), asks ? 1 : 0);
    if (asks) {
        QVERIFY(form->isVisible());
        QCOMPARE(questions.first(), QStringLiteral("Настройки в окне изменены после последнего чтения, записи, "
                                                   "загрузки или сохранения. Сохранить их в файл перед выходом?"));
    }
}

void TestWindow::closingWithUnsavedSettings_data()
{
    QTest::addColumn<int>("answer"); // 0 "Сохранить…", 1 "Не сохранять", 2 "Отмена"
    QTest::addColumn<bool>("fileChosen");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Сохранить…") << 0 << true << true << true;
    QTest::newRow("Сохранить…, the file not chosen") << 0 << false << false << false;
    QTest::newRow("Не сохранять") << 1 << true << true << false;
    QTest::newRow("Отмена") << 2 << true << false << false;
}

void TestWindow::closingWithUnsavedSettings()
{
    QFETCH(int, answer);
    QFETCH(bool, fileChosen);
    QFETCH(bool, closes);
    QFETCH(bool, saved);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("site.cfg"));
    FileDialog::SetHook([&](const FileDialog&) { return fileChosen ? file : QString(); });
    QStringList buttons;
    SetChoiceHook([&](const QString&, const QStringList& choices) {
        buttons = choices;
        return answer;
    });
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QTest::keyClicks(form->Edit3, QStringLiteral("!"));

    QCOMPARE(form->close(), closes);

    QCOMPARE(buttons,
             QStringList({QStringLiteral("Сохранить…"), QStringLiteral("Не сохранять"), QStringLiteral("Отмена")}));
    QCOMPARE(form->isVisible(), !closes);
    QCOMPARE(QFile::exists(file), saved);
}

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
