#pragma once
// The main window. It builds its controls in its constructor (with the
// layout installers know), wires each control event to its handler, and the
// handlers delegate to the libraries: the format evaluator, the settings
// commands, the settings file, the firmware transfer and the check view.
// Handlers are defined beside the part they serve (TForm1_*.cpp).

#include "app/FileDialog.h"
#include "app/SettingControls.h"
#include "link/CommandLock.h"
#include "settings/SettingValues.h"

#include <QByteArray>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QWidget>

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

class CommandExchange;
struct CommandResult;
class DropDownComboBox;
class FilledGroupBox;
class FirmwareImage;
class MaskEdit;
class PortBox;
class PortSource;
struct ReaderBackup;
class SerialLine;
class StationWindow;
class TabControl;
class TerminalView;

class TForm1 : public QMainWindow
{
    Q_OBJECT
public:
    // The port list follows the system's ports (PortWatcher::system).
    explicit TForm1(QWidget* parent = nullptr);
    // The port list follows `ports` (tests give their own).
    explicit TForm1(std::unique_ptr<PortSource> ports, QWidget* parent = nullptr);
    ~TForm1() override;

    // The window's client area of 490 x 521 pixels, below the menu bar: every
    // control's place is given in it.
    QWidget* ClientArea = nullptr;
    // The menu bar's menus, in their order; "Справка" stays the last.
    QMenu* FileMenu = nullptr;            // "Файл"
    QAction* OpenBackupsAction = nullptr; // "Открыть папку резервных копий"
    QMenu* ReaderMenu = nullptr;          // "Считыватель"
    QAction* CompareAction = nullptr;     // "Сравнить с файлом…"
    QAction* StationAction = nullptr;     // "Серийная настройка…"
    QMenu* HelpMenu = nullptr;            // "Справка"
    QAction* AboutAction = nullptr;       // "О программе"
    // The provisioning station's window while it is open.
    QPointer<StationWindow> StationWin;

    // "Справка" → "Сохранить отчёт для поддержки…" (before "О программе"),
    // and the dialog that names the report's file.
    QAction* SupportReportAction = nullptr;
    FileDialog ReportDialog{FileDialog::Mode::Save, tr("Текстовые файлы|*.txt"), QStringLiteral("txt")};

    // Components, with the names the installers' documentation uses.
    QPushButton* Button1 = nullptr;        // "Evalute", hidden: runs the evaluator
    QPushButton* Button2 = nullptr;        // "Search", hidden: runs the port scan
    DropDownComboBox* ComboBox1 = nullptr; // port list
    PortBox* Ports = nullptr;              // keeps ComboBox1 in step with the ports present
    SerialLine* COM = nullptr;             // a serial port (link/LineFactory.h)
    CommandExchange* Exchange = nullptr;   // the exchange state and `COM_Timer`
    QLineEdit* Edit4 = nullptr;            // hidden: chosen firmware image path
    //: A file dialog's filter: the name shown, "|", then the pattern.
    FileDialog OpenDialog1{FileDialog::Mode::Open, tr("Файлы ROM|*.ROM")};
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* Button5 = nullptr; // "Прошивка"
    QLabel* Label1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;  // "Настройки"
    QPushButton* Button4 = nullptr;  // "Записать"
    QPushButton* Button3 = nullptr;  // "Прочитать"
    QCheckBox* CheckBox2 = nullptr;  // "Режим совместимости"
    QGroupBox* GroupBox2 = nullptr;  // format editor
    QPlainTextEdit* Memo1 = nullptr; // evaluator output
    QLineEdit* Edit3 = nullptr;      // no-card text
    MaskEdit* MaskEdit1 = nullptr;   // test data
    QLabel* Label2 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    FilledGroupBox* GroupBox3 = nullptr; // check view frame, filled by TERM
    QPushButton* Button6 = nullptr;      // "Проверка" / "OK"
    QTimer* SearchTimer = nullptr;
    TabControl* TabControl1 = nullptr; // card types
    QLabel* Label4 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Edit2 = nullptr;     // argument list of the selected card type
    QLineEdit* Edit1 = nullptr;     // format string of the selected card type
    QPushButton* Button8 = nullptr; // "Сохранить"
    QPushButton* Button9 = nullptr; // "Загрузить"
    FileDialog OpenDialog2{FileDialog::Mode::Open, tr("Файлы CFG|*.CFG")};
    FileDialog SaveDialog1{FileDialog::Mode::Save, tr("Файлы CFG|*.CFG"), QStringLiteral("cfg")};
    // "Сравнить с файлом…"
    FileDialog CompareDialog1{FileDialog::Mode::Open, tr("Файлы CFG|*.CFG")};
    QComboBox* ComboBox2 = nullptr; // Wiegand variant
    MaskEdit* MaskEdit2 = nullptr;  // byte order
    TerminalView* TERM = nullptr;   // check view terminal
    QCheckBox* CheckBox1 = nullptr; // "Повтор(485/232)"
    QComboBox* ComboBox4 = nullptr; // network mode
    // Every setting's control but the profiles' (those show in Edit1 and
    // Edit2): the ones above, reached by their setting.
    SettingControlArray SettingControl;

    // Handlers.
    void MaskEdit1KeyPress(QChar& Key);
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void COMRxChar();
    // The earlier program's exchange, kept under its name: true when the
    // wait did not end with the expected reply. The program itself waits
    // with CommandExchange::SendWait, which says how the wait ended.
    bool COMSendWait(const char* buffer, int length, const QByteArray& expected, int timeout);
    // Sends the image to the boot loader (the reader is in it already):
    // shows the transfer's message, with `note` under it (what became of the
    // backup), and returns its result.
    CommandResult USBSendFile(const FirmwareImage& image, const QString& note = {});
    void COM_TimerTimer();
    void Button4Click();
    void CheckBox2Click();
    void Button5Click();
    void FormCreate();
    void Button6Click();
    void SearchTimerTimer();
    void Edit1Change();
    void Edit2Change();
    void TabControl1Change();
    void Button8Click();
    void Button9Click();
    // The terminal's context menu: the entries that write files.
    void WireTerminalMenu();
    // "Файл" -> "Открыть папку резервных копий" (TForm1_Backup.cpp).
    void OpenBackupsActionClick();
    // "Считыватель" -> "Сравнить с файлом…" (TForm1_Compare.cpp).
    void CompareActionClick();

    // Reader commands exclude one another, and the check view (which takes
    // every received byte) excludes the commands that wait for replies.
    CommandLock ReaderCommands;
    // True when a reader command may start now. While one runs its controls
    // are disabled, so this refuses silently; with the check view shown it
    // tells the user why.
    bool MayStartReaderCommand();
    // True, after telling the installer, when the port box's port cannot be
    // opened as shown: the list shows it gone (another adapter may have its
    // name now), or its name holds a character the code page lacks (another
    // name would be opened).
    bool RefuseUnopenablePort();
    bool CheckViewShown() const;
    // The controls that start a reader command or open a modal box: disabled
    // while a reader command runs (see ReaderCommandRun).
    QList<QWidget*> CommandControls() const;
    // The controls a read fills and a write sends: disabled while either
    // runs, so that nothing typed meanwhile is overwritten or half sent.
    QList<QWidget*> SettingControls() const;

    // The window's settings are now those of the reader or of a file (read,
    // written, loaded or saved): closing the window need not ask about them.
    void NoteSettingsSaved();

    // Puts a text into a field only when it differs, so that the field's
    // change event runs exactly when its text really changes.
    static void PutText(QLineEdit* field, const QString& text);

protected:
    // Asks first while a write or an upload runs (TForm1_Close.cpp).
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void setToolTips();
    void wireEvents();
    void setTabOrders();
    void showAbout();
    void openStation();
    void saveSupportReport();

    // The firmware upload (TForm1_Firmware.cpp).
    bool confirmUpload(const QByteArray& portName, const FirmwareImage& image, bool* backUp);
    void cancelUpload();
    void resetUploadProgress();
    bool uploadRunning_ = false; // the blocks go out: "Прошивка" is their cancel
    bool uploadCancelRequested_ = false;

    // The backup before an upload, and its restore (TForm1_Backup.cpp).
    // False when the upload is not to go on (the installer was told why).
    bool backUpBeforeUpload(const QByteArray& portName, ReaderBackup* backup);
    // A backup that no write could give back (`backup`'s values): asks
    // whether the upload goes on all the same; true when it does.
    bool mayUploadWithoutRestore(const ReaderBackup& backup);
    void offerRestore(const QByteArray& portName, const ReaderBackup& backup);
    // The settings file last saved, loaded or made as a backup: "Загрузить"
    // opens at the backups folder when it lies there.
    QString lastSettingsFile_;

    // "Записать выбранные" of the comparison with a file (TForm1_Compare.cpp).
    void writeChosenSettings(const QByteArray& portName, const SettingValues& file, const SettingSet& chosen);

    // Closing the window (TForm1_Close.cpp).
    void withdrawCloseQuestion();
    // Every setting's value as a write would send it.
    QList<QByteArray> settingsNow();
    // Closing with settings changed since NoteSettingsSaved asks; true when
    // the window is to stay.
    bool keepUnsavedSettings();
    QList<QByteArray> savedSettings_;
    bool CloseAsked = false;         // the window waits for a command to stop
    bool closeQuestionOpen_ = false; // the question about it is up, unanswered
    QPointer<QWidget> CloseQuestion; // that question (null when a test hook took it)
};

// Message of the window's guard of the check view.
extern const char* const CheckViewOnMessage;
