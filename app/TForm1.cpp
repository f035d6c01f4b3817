#include "app/TForm1.h"

#include "app/Controls.h"
#include "app/MaskEdit.h"
#include "app/PortBox.h"
#include "app/Profiles.h"
#include "app/ShowMessage.h"
#include "check/TerminalView.h"
#include "format/CodePage.h"
#include "format/Evaluator.h"
#include "link/CommandExchange.h"
#include "link/LineFactory.h"
#include "link/MissingPortExplanation.h"
#include "link/PortWatcher.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>

const char* const CheckViewOnMessage = QT_TRANSLATE_NOOP("TForm1", "Сначала выключите проверку (кнопка \"OK\").");

namespace {

template <typename W>
W* make(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* w = new W(parent);
    w->setObjectName(QLatin1String(name));
    w->setGeometry(left, top, width, height);
    return w;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left, int top)
{
    auto* b = make<QPushButton>(parent, name, left, top, 75, 25);
    b->setText(caption);
    // Enter presses the focused button, as Space does (and as on Windows);
    // outside a dialog Qt leaves Enter to a button only when it is so.
    b->setAutoDefault(true);
    return b;
}

// A flag's checkbox. Fonts other than Tahoma run a little wider: it grows
// past `width` rather than cut its caption.
QCheckBox* flagBox(QWidget* parent, const char* name, const QString& caption, int left, int top, int width)
{
    auto* box = make<QCheckBox>(parent, name, left, top, width, 17);
    box->setText(caption);
    box->resize(std::max(box->width(), box->sizeHint().width()), box->height());
    return box;
}

// The top of a field's first line of text, in `parent`'s coordinates. Qt
// places a field's text by the style's margins and its own rounding; the
// field tells where its line is once it has laid it out for drawing.
int textLineTop(QWidget* field, QWidget* parent)
{
    QImage scratch(field->size(), QImage::Format_RGB32);
    field->render(&scratch); // lays the field (and a combo box's editor) out
    if (auto* memo = qobject_cast<QPlainTextEdit*>(field)) {
        const QRect line = memo->cursorRect(QTextCursor(memo->document()));
        return memo->viewport()->mapTo(parent, line.topLeft()).y();
    }
    QWidget* text = field;
    if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit())
        text = combo->lineEdit();
    const QRect line = text->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    return text->mapTo(parent, line.topLeft()).y();
}

// The label of a field stands just left of it, its text on the line of the
// field's text.
QLabel* label(QWidget* parent, const char* name, const QString& caption, QWidget* field)
{
    constexpr int Gap = 6;
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignTop);
    const QSize size = l->sizeHint();
    const QPoint fieldLeft = field->mapTo(parent, QPoint(0, 0));
    l->setGeometry(fieldLeft.x() - Gap - size.width(), textLineTop(field, parent), size.width(), size.height());
    return l;
}

} // namespace

TForm1::TForm1(QWidget* parent) : TForm1(PortWatcher::system(), parent)
{
}

TForm1::TForm1(std::unique_ptr<PortSource> ports, QWidget* parent) : QMainWindow(parent)
{
    buildControls();
    // Reads, writes and files reach every setting through its control.
    if (const QString problem = SettingControlsProblem(SettingControl); !problem.isEmpty())
        qFatal("The window's controls do not fit the table of settings: %s", qPrintable(problem));
    ports->setParent(this);
    Ports = new PortBox(ComboBox1, ports.release(), this);
    buildMenus();
    layout()->activate(); // the window takes its fixed size now, before it is placed
    setToolTips();
    wireEvents();
    BeforeEveryMessage(this, [this] { withdrawCloseQuestion(); });
    FormCreate();
    NoteSettingsSaved(); // nothing to lose yet
}

TForm1::~TForm1() = default;

void TForm1::buildControls()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(tr("Vireo  Конфигуратор"));
    // Tahoma, 11 px high, as installers know the window; where Tahoma is
    // missing, a sans-serif of similar width so the captions fit their bounds.
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    setFont(font);
    // The controls stand where installers know them, in a client area of a
    // fixed size; the menu bar lies above it, and the window fits the two.
    ClientArea = new QWidget(this);
    ClientArea->setObjectName(QStringLiteral("ClientArea"));
    ClientArea->setFixedSize(490, 521);
    setCentralWidget(ClientArea);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Helpers installers never see: below the client area, hidden, and
    // out of the keyboard's reach. The program still clicks and reads them.
    Button1 = button(ClientArea, "Button1", QStringLiteral("Evalute"), 411, 524);
    Button2 = button(ClientArea, "Button2", QStringLiteral("Search"), 4, 528);
    Edit4 = make<QLineEdit>(ClientArea, "Edit4", 284, 530, 121, 21);
    for (QWidget* helper : QList<QWidget*>{Button1, Button2, Edit4}) {
        helper->setFocusPolicy(Qt::NoFocus);
        helper->setVisible(false);
    }

    COM = MakeLine().release();
    COM->setParent(this);
    COM->setObjectName(QStringLiteral("COM"));
    Exchange = new CommandExchange(*COM, this);
    Exchange->COM_Timer.setObjectName(QStringLiteral("COM_Timer"));

    ComboBox1 = make<DropDownComboBox>(ClientArea, "ComboBox1", 68, 8, 137, 21);
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->SetEmptyListText(tr("Последовательные порты не найдены."));
    Label1 = label(ClientArea, "Label1", tr("COM порт:"), ComboBox1);
    Button5 = button(ClientArea, "Button5", tr("Прошивка"), 214, 8);
    ProgressBar1 = make<QProgressBar>(ClientArea, "ProgressBar1", 298, 8, 187, 25);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    // Empty, a bar drawn on the white of the text fields reads as one of
    // them: it gets the grey track of a progress bar.
    QPalette track = ProgressBar1->palette();
    track.setColor(QPalette::Base, track.color(QPalette::Window).darker(112));
    ProgressBar1->setPalette(track);

    GroupBox1 = make<QGroupBox>(ClientArea, "GroupBox1", 3, 51, 481, 462);
    GroupBox1->setTitle(tr("Настройки"));
    Button3 = button(GroupBox1, "Button3", tr("Прочитать"), 8, 23);
    Button4 = button(GroupBox1, "Button4", tr("Записать"), 8, 54);
    CheckBox2 =
        SettingControl.put(Setting::Compat, flagBox(GroupBox1, "CheckBox2", tr("Режим совместимости"), 102, 27, 129));
    CheckBox1 =
        SettingControl.put(Setting::Repeat, flagBox(GroupBox1, "CheckBox1", tr("Повтор(485/232)"), 261, 27, 106));
    ComboBox2 = SettingControl.put(Setting::Wiegand, make<QComboBox>(GroupBox1, "ComboBox2", 102, 58, 125, 21));
    ComboBox2->addItems({QStringLiteral("Wiegand 26"), QStringLiteral("Wiegand 34"), QStringLiteral("Wiegand 37"),
                         QStringLiteral("Wiegand 40"), QStringLiteral("Wiegand 42"), QStringLiteral("Wiegand 50"),
                         QStringLiteral("Wiegand 58")});
    ComboBox2->setCurrentIndex(0);
    MaskEdit2 = SettingControl.put(Setting::ByteOrder, make<MaskEdit>(GroupBox1, "MaskEdit2", 262, 58, 115, 21));
    MaskEdit2->SetEditMask(QStringLiteral("9-9-9-9-9-9-9-9;0;_"));
    MaskEdit2->setMaxLength(15);
    MaskEdit2->SetText(QStringLiteral("01234567"));
    ComboBox4 = SettingControl.put(Setting::Network, make<QComboBox>(GroupBox1, "ComboBox4", 102, 101, 125, 21));
    ComboBox4->setEditable(true);
    ComboBox4->setInsertPolicy(QComboBox::NoInsert);
    ComboBox4->addItems({tr("Без \"сетевоого\""), tr("Без опроса"), tr("С опросом")});
    ComboBox4->setCurrentIndex(0);
    Button9 = button(GroupBox1, "Button9", tr("Загрузить"), 396, 23);
    Button8 = button(GroupBox1, "Button8", tr("Сохранить"), 396, 54);

    GroupBox2 = make<QGroupBox>(GroupBox1, "GroupBox2", 5, 137, 463, 292);
    GroupBox2->setTitle(tr("Формат вывода RS485/232"));
    MaskEdit1 = make<MaskEdit>(GroupBox2, "MaskEdit1", 126, 22, 327, 21);
    MaskEdit1->SetEditMask(QStringLiteral("AA AA AA AA AA AA AA AA;1;_"));
    MaskEdit1->SetUpperCase(true);
    MaskEdit1->setMaxLength(23);
    MaskEdit1->SetText(QString::fromLatin1(DefaultTestData));
    Label2 = label(GroupBox2, "Label2", tr("Тестовые данные:"), MaskEdit1);

    TabControl1 = new TabControl({QStringLiteral("Default"), QStringLiteral("Em Marine"), QStringLiteral("Mifare"),
                                  QStringLiteral("HID"), QStringLiteral("iCode")},
                                 GroupBox2);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    TabControl1->setGeometry(6, 49, 454, 94);
    Edit1 = make<QLineEdit>(TabControl1, "Edit1", 108, 31, 339, 21);
    Edit1->setText(FromAnsi(FormatStrings[CardDefault]));
    Label3 = label(TabControl1, "Label3", tr("Строка формата:"), Edit1);
    Edit2 = make<QLineEdit>(TabControl1, "Edit2", 108, 62, 339, 21);
    Edit2->setText(FromAnsi(ArgumentLists[CardDefault]));
    Label4 = label(TabControl1, "Label4", tr("Аргументы:"), Edit2);

    Edit3 = SettingControl.put(Setting::NoCard, make<QLineEdit>(GroupBox2, "Edit3", 126, 161, 327, 21));
    Edit3->setText(QString::fromLatin1(DefaultNoCardText));
    Label5 = label(GroupBox2, "Label5", tr("Карта убрана:"), Edit3);
    Memo1 = make<QPlainTextEdit>(GroupBox2, "Memo1", 126, 196, 327, 72);
    // The preview is the program's output: read-only, yet selectable and
    // copyable; Tab moves on from it.
    Memo1->setReadOnly(true);
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo1->setTabChangesFocus(true);
    Label6 = label(GroupBox2, "Label6", tr("Результат:"), Memo1);

    GroupBox3 = make<FilledGroupBox>(GroupBox1, "GroupBox3", 8, 137, 463, 292);
    GroupBox3->setTitle(tr("Проверка"));
    GroupBox3->setVisible(false);
    TERM = new TerminalView(GroupBox3);
    TERM->setObjectName(QStringLiteral("TERM"));
    GroupBox3->SetContent(TERM);

    Button6 = button(GroupBox1, "Button6", tr("Проверка"), 202, 432);

    SearchTimer = new QTimer(this);
    SearchTimer->setObjectName(QStringLiteral("SearchTimer"));
    SearchTimer->setInterval(2000);

    setTabOrders();
    ComboBox1->setFocus(); // the installer's first step: the port
}

// Every control says what it is for; a label says what its field says. The
// byte order and the network mode have no label of their own: their hint
// (and the name a screen reader gives) says what they are.
void TForm1::setToolTips()
{
    const auto tip = [](const QList<QWidget*>& widgets, const QString& text) {
        for (QWidget* w : widgets)
            w->setToolTip(text);
    };
    tip({ComboBox1, Label1}, tr("Порт, к которому подключён считыватель: выберите его из списка или "
                                "введите имя, например COM3."));
    tip({Button5}, tr("Загрузить в считыватель новую прошивку из файла .ROM через его загрузчик."));
    tip({ProgressBar1}, tr("Ход загрузки прошивки: сколько блоков передано и сколько их всего."));
    tip({Button3}, tr("Прочитать настройки из считывателя в окно."));
    tip({Button4}, tr("Записать настройки из окна в считыватель и сохранить их в нём."));
    tip({CheckBox2}, tr("Режим совместимости считывателя (в файле настроек — k7_emulation)."));
    tip({CheckBox1}, tr("Повтор вывода номера карты по RS-485/RS-232."));
    tip({ComboBox2}, tr("Вариант выхода Wiegand: сколько бит считыватель передаёт контроллеру."));
    tip({MaskEdit2}, tr("Порядок байт номера карты: восемь цифр от 0 до 7."));
    tip({ComboBox4}, tr("Сетевой режим считывателя: без сети, в сети без опроса или в сети с опросом."));
    tip({Button9}, tr("Загрузить настройки из файла .CFG в окно."));
    tip({Button8}, tr("Сохранить настройки из окна в файл .CFG."));
    tip({MaskEdit1, Label2}, tr("Восемь байт карты в шестнадцатеричном виде: по ним ниже показано, что "
                                "выведет считыватель."));
    tip({TabControl1->tabBar()}, tr("Тип карты: у каждого типа своя строка формата и свои аргументы."));
    tip({Edit1, Label3}, tr("Строка формата выбранного типа карты, как у printf: %02X — байт в "
                            "шестнадцатеричном виде, \\r\\n — перевод строки."));
    tip({Edit2, Label4}, tr("Аргументы строки формата: до восьми элементов вида b0, w01, i0123 или "
                            "m01234567, где цифры — номера байт карты (Z — 8, Y — 9)."));
    tip({Edit3, Label5}, tr("Текст, который считыватель выводит, когда карту убирают."));
    tip({Memo1, Label6}, tr("Что выведет считыватель для тестовых данных по строке формата и "
                            "аргументам выбранного типа карты."));
    tip({TERM}, tr("Всё, что присылает считыватель; набранное здесь уходит в считыватель."));
    tip({Button6}, tr("Показать всё, что присылает считыватель, вместо формата вывода; «OK» "
                      "возвращает формат вывода."));

    MaskEdit2->setAccessibleName(tr("Порядок байт"));
    ComboBox4->setAccessibleName(tr("Сетевой режим"));
    // Shown when a read gave a mode the list does not hold.
    ComboBox4->lineEdit()->setPlaceholderText(tr("сетевой режим"));
}

// Tab follows the window's reading order: row by row, left to right.
void TForm1::setTabOrders()
{
    // clang-format off
    const QList<QWidget*> order = {ComboBox1, Button5,
                                   Button3,   CheckBox2, CheckBox1, Button9,
                                   Button4,   ComboBox2, MaskEdit2, Button8,
                                   ComboBox4,
                                   MaskEdit1, TabControl1->tabBar(), Edit1, Edit2, Edit3, Memo1,
                                   TERM,
                                   Button6};
    // clang-format on
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

// Every control already holds its stored value: connecting only now means no
// change handler runs for it.
void TForm1::wireEvents()
{
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(ComboBox1, &DropDownComboBox::DropDown, this, &TForm1::Button2Click);
    connect(SearchTimer, &QTimer::timeout, this, &TForm1::SearchTimerTimer);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    connect(Button8, &QPushButton::clicked, this, &TForm1::Button8Click);
    connect(Button9, &QPushButton::clicked, this, &TForm1::Button9Click);
    connect(CheckBox2, &QCheckBox::clicked, this, &TForm1::CheckBox2Click);
    connect(MaskEdit1, &MaskEdit::Changed, this, &TForm1::Button1Click);
    MaskEdit1->OnKeyPress = [this](QChar& key) { MaskEdit1KeyPress(key); };
    connect(Edit3, &QLineEdit::textChanged, this, &TForm1::Button1Click);
    connect(Edit1, &QLineEdit::textChanged, this, &TForm1::Edit1Change);
    connect(Edit2, &QLineEdit::textChanged, this, &TForm1::Edit2Change);
    connect(TabControl1, &TabControl::Change, this, &TForm1::TabControl1Change);
    WireTerminalMenu();
}

void TForm1::FormCreate()
{
    Button2->click();
    Button1->click();
}

// The list follows the plug by itself; opening it looks once more. The box
// keeps what it shows -- a port chosen before, a path typed by hand or given
// with --port.
void TForm1::Button2Click()
{
    Ports->refresh();
    ComboBox1->SetNotes(MissingPortNotes());
}

// Runs whatever the port list's drop-down runs: the scan.
void TForm1::SearchTimerTimer()
{
    Button2Click();
}

void TForm1::CheckBox2Click()
{
}

void TForm1::PutText(QLineEdit* field, const QString& text)
{
    if (field->text() != text)
        field->setText(text);
}

void TForm1::TabControl1Change()
{
    const int k = TabControl1->TabIndex();
    PutText(Edit1, FromAnsi(FormatStrings[k]));
    PutText(Edit2, FromAnsi(ArgumentLists[k]));
}

void TForm1::Edit1Change()
{
    FormatStrings[TabControl1->TabIndex()] = ToAnsi(Edit1->text());
    TypedFormatStrings[TabControl1->TabIndex()] = Edit1->text();
    Button1->click();
}

void TForm1::Edit2Change()
{
    ArgumentLists[TabControl1->TabIndex()] = ToAnsi(Edit2->text());
    TypedArgumentLists[TabControl1->TabIndex()] = Edit2->text();
    Button1->click();
}

namespace {

// The first byte of the test data (counted from 1) with a position not
// filled, or 0 when all eight are whole. Read as it stands, such a field
// would preview bytes nobody typed: an unfilled position shifts the groups
// after it.
int incompleteTestByte(const MaskEdit& field)
{
    const QString text = field.EditText();
    constexpr int Bytes = 8;
    for (int byte = 0; byte < Bytes; ++byte) {
        const int at = byte * 3; // two digits and a space a byte
        if (text.mid(at, 2).contains(QLatin1Char('_')))
            return byte + 1;
    }
    return 0;
}

} // namespace

void TForm1::Button1Click()
{
    if (const int byte = incompleteTestByte(*MaskEdit1)) {
        Memo1->setPlainText(tr("Тестовые данные неполные: байт %1 из 8 введён не полностью.").arg(byte));
        return;
    }
    const std::string result =
        EvaluatePreview(ToAnsi(Edit1->text()).toStdString(), ToAnsi(Edit2->text()).toStdString(),
                        ToAnsi(Edit3->text()).toStdString(), ToAnsi(MaskEdit1->Text()).toStdString());
    Memo1->setPlainText(
        FromAnsi(QByteArray::fromStdString(result)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void TForm1::MaskEdit1KeyPress(QChar& Key)
{
    if (!TestDataKeyAllowed(Key.unicode()))
        Key = QChar();
}

QList<QWidget*> TForm1::CommandControls() const
{
    // The menu bar's entries open boxes ("О программе").
    return {Button5, Button3, Button4, Button9, Button8, Button6, menuBar()};
}

QList<QWidget*> TForm1::SettingControls() const
{
    // The tab control holds the two profile fields; with its tabs fixed, a
    // read's Default profile lands in the Default tab.
    QList<QWidget*> controls{TabControl1};
    for (const Setting setting : AllSettings) {
        if (QWidget* control = SettingControl[setting])
            controls.append(control);
    }
    return controls;
}

bool TForm1::CheckViewShown() const
{
    return !GroupBox3->isHidden();
}

bool TForm1::MayStartReaderCommand()
{
    // Only a click from code can get here while a command runs.
    if (ReaderCommands.busy())
        return false;
    if (CheckViewShown()) {
        ShowMessage(tr(CheckViewOnMessage), MessageKind::Warning);
        return false;
    }
    return !RefuseUnopenablePort();
}
