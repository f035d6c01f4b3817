// The window in English (--lang en): every text it shows, in its controls,
// menus and tooltips, and in the messages and questions of its main paths,
// comes from the catalogue; none is left in Russian.

#include "Succeeded.h"
#include "app/AskQuestion.h"
#include "app/Controls.h"
#include "app/FileDialog.h"
#include "app/MaskEdit.h"
#include "app/ShowMessage.h"
#include "app/StationWindow.h"
#include "app/TForm1.h"
#include "app/Translations.h"
#include "check/TerminalView.h"
#include "sim/ReaderSimulator.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

bool hasCyrillic(const QString& text)
{
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    return text.contains(cyrillic);
}

// Every text a person can see on `form` now: captions, titles, tooltips,
// placeholders, list entries, tabs, menus and their entries.
QStringList shownTexts(TForm1& form)
{
    QStringList texts{form.windowTitle()};
    QList<QWidget*> widgets = form.findChildren<QWidget*>();
    for (QWidget* w : std::as_const(widgets)) {
        for (const char* property : {"text", "title", "placeholderText", "toolTip", "accessibleName", "windowTitle"})
            texts << w->property(property).toString();
        if (auto* box = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < box->count(); ++i)
                texts << box->itemText(i) << box->itemData(i, Qt::ToolTipRole).toString();
        }
        if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i) << tabs->tabToolTip(i);
        }
        if (auto* bar = qobject_cast<QProgressBar*>(w))
            texts << bar->format();
    }
    const QList<QAction*> actions = form.findChildren<QAction*>();
    for (const QAction* action : actions)
        texts << action->text() << action->toolTip() << (action->menu() ? action->menu()->title() : QString());
    return texts;
}

QStringList russianOf(const QStringList& texts)
{
    QStringList russian;
    for (const QString& text : texts)
        if (hasCyrillic(text))
            russian << text;
    return russian;
}

} // namespace

class TestWindowEnglish : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void controlsMenusAndTooltips();
    void messagesOfTheMainPaths();
    void theStation();

private:
    TForm1* form = nullptr;
    QStringList told; // every message and question, with its buttons
};

void TestWindowEnglish::initTestCase()
{
    static const QtMessageHandler next = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (!text.startsWith(QLatin1String("This plugin does not support")))
            next(type, context, text);
    });
    QVERIFY(SpeakLanguage(Language::English, {QStringLiteral(VIREO_QM_DIR)}));
    // Qt's own texts stay Qt's English: its Russian ones are not loaded.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Open"), QStringLiteral("Open"));
    QCOMPARE(QLocale().language(), QLocale::English);
}

void TestWindowEnglish::init()
{
    told.clear();
    SetShowMessageHook([this](const QString& text) { told << text; });
    SetChoiceHook([this](const QString& question, const QStringList& choices) {
        told << question << choices;
        return int(choices.size()) - 1; // "Cancel"
    });
    SetAskHook([this](const QString& question, const Answer&) { told << question; });
    form = new TForm1;
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
}

void TestWindowEnglish::cleanup()
{
    form->hide();
    delete form;
    form = nullptr;
    SetShowMessageHook({});
    SetChoiceHook({});
    SetAskHook({});
    FileDialog::SetHook({});
}

// As it starts, and with the check view's terminal on (its frame, its
// button, its menu).
void TestWindowEnglish::controlsMenusAndTooltips()
{
    QCOMPARE(form->windowTitle(), QStringLiteral("Vireo  Configurator"));
    QCOMPARE(form->Button3->text(), QStringLiteral("Read"));
    QStringList russian = russianOf(shownTexts(*form));
    QVERIFY2(russian.isEmpty(), qPrintable(russian.join(u'\n')));

    ReaderSimulator reader;
    QVERIFY_SUCCEEDED(reader.start());
    form->ComboBox1->setEditText(reader.portPath());
    QTest::mouseClick(form->Button6, Qt::LeftButton);
    QVERIFY(form->CheckViewShown());
    russian = russianOf(shownTexts(*form) + told);
    QVERIFY2(russian.isEmpty(), qPrintable(russian.join(u'\n')));
    QTest::mouseClick(form->Button6, Qt::LeftButton);
}

// Read, write, save, load, the firmware, the check view's guard, "About"
// and closing with settings unsaved: what each one tells.
void TestWindowEnglish::messagesOfTheMainPaths()
{
    ReaderSimulator reader;
    QVERIFY_SUCCEEDED(reader.start());
    QTemporaryDir dir;
    QString chosen;
    FileDialog::SetHook([&chosen](const FileDialog&) { return chosen; });
    const auto click = [this](QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); };
    const auto write = [&dir](const char* name, const QByteArray& content) {
        QFile file(dir.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    };

    click(form->Button3); // no port
    form->ComboBox1->setEditText(dir.filePath(QStringLiteral("no-such-port")));
    click(form->Button3);
    form->ComboBox1->setEditText(reader.portPath());
    click(form->Button3);
    click(form->Button4);
    form->MaskEdit2->setText(QStringLiteral("997"));
    click(form->Button4); // a byte order the reader cannot take
    form->MaskEdit2->setText(QStringLiteral("01234567"));
    reader.setErrorReply("ZFMT", "ZFMT1\r\n");
    click(form->Button4); // not acknowledged
    reader.setErrorReply("ZFMT", {});

    chosen = dir.filePath(QStringLiteral("missing/site.cfg"));
    click(form->Button8); // cannot be saved
    chosen = dir.filePath(QStringLiteral("site.cfg"));
    click(form->Button8);
    QFile saved(chosen);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    write("remarks.cfg", saved.readAll().replace("{", R"({"wwiegand": 1, )"));
    chosen = dir.filePath(QStringLiteral("remarks.cfg"));
    click(form->Button9);
    write("damaged.cfg", "{\"wiegand\": ");
    chosen = dir.filePath(QStringLiteral("damaged.cfg"));
    click(form->Button9);

    write("short.rom", "ab");
    chosen = dir.filePath(QStringLiteral("short.rom"));
    click(form->Button5);
    write("new.rom", QByteArray(262, 'U') + QByteArray::fromHex("0a010000"));
    chosen = dir.filePath(QStringLiteral("new.rom"));
    click(form->Button5); // the question before the upload, answered "Cancel"

    click(form->Button6);
    click(form->Button3); // refused while the check view is on
    click(form->Button6);

    for (QAction* menu : form->menuBar()->actions())
        for (QAction* entry : menu->menu()->actions())
            entry->trigger();

    QTest::keyClicks(form->Edit3, QStringLiteral("!"));
    QVERIFY(!form->close()); // asks, answered "Cancel"

    // Each path was taken: a message or a question of every kind is there.
    for (const char* expected : {"No device selected.", "Cannot open ", "Settings read.", "Written successfully.",
                                 "Byte order", "Error setting the format.", "Cannot save the settings file",
                                 "with remarks:", "is damaged", "is too short", "Load the firmware into the reader",
                                 "Turn the check off first", "version", "Save them to a file before quitting?"}) {
        QVERIFY2(
            told.join(u'\n').contains(QLatin1String(expected)),
            qPrintable(QStringLiteral("nothing says \"%1\" in:\n").arg(QLatin1String(expected)) + told.join(u'\n')));
    }
    const QStringList russian = russianOf(told);
    QVERIFY2(russian.isEmpty(), qPrintable(russian.join(u'\n')));
}

// "Reader" → "Batch setup…": its window, and its first refusal.
void TestWindowEnglish::theStation()
{
    form->StationAction->trigger();
    QVERIFY(form->StationWin);
    QCOMPARE(form->StationWin->windowTitle(), QStringLiteral("Batch setup"));
    form->StationWin->StartButton->click();
    QCOMPARE(told, QStringList{QStringLiteral("Choose a settings file.")});
    const QStringList russian = russianOf(shownTexts(*form));
    QVERIFY2(russian.isEmpty(), qPrintable(russian.join(u'\n')));
}

QTEST_MAIN(TestWindowEnglish)
#include "tst_window_english.moc"
