#pragma once
// "Серийная настройка…": the provisioning station's window (the station
// itself is station/Station). The installer chooses once -- the settings
// file and its network mode, a firmware image or none, the read-back, the
// journal -- and presses "Начать"; from then on every reader plugged in is
// configured by itself and shown on a tile of its own, with the session's
// counters above and a sound at each end.
//
// A window of its own beside the main window, not modal. While it is open
// the main window's reader commands are out of reach (its busy state,
// ReaderCommandRun). Closing it while readers are configured asks first,
// without holding them up; confirmed, they stop at a safe point and the
// window closes once every one has ended.

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class PortSource;
class ReaderCommandRun;
class Station;
class StationTile;
class TForm1;

class StationWindow : public QWidget
{
    Q_OBJECT
public:
    // Over `form`; the readers come through `ports`, which must outlive it.
    StationWindow(TForm1& form, PortSource& ports);
    ~StationWindow() override;

    // The choices.
    QLineEdit* SettingsFileEdit;
    QPushButton* SettingsFileButton;
    QComboBox* NetworkBox; // "из файла настроек", then the window's network modes
    QLineEdit* ImageEdit;  // empty: no upload
    QPushButton* ImageButton;
    QPushButton* NoImageButton;
    QCheckBox* VerifyBox;
    QLineEdit* JournalEdit;
    QPushButton* JournalButton;
    QCheckBox* SoundBox;
    QPushButton* StartButton;
    // The session.
    QLabel* Counters;
    QLabel* Banner;
    QWidget* UntakenPanel; // the ports present at the start, each with its "Настроить"

    // The station once started; null before.
    Station* station() const { return station_.get(); }
    // The tile of each place.
    const QList<StationTile*>& tiles() const { return tiles_; }

    // Replaces the sounds (an empty function restores them).
    static void SetSoundHook(std::function<void(bool configured)> hook);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildChoices(TForm1& form, QVBoxLayout* layout);
    void chooseSettingsFile();
    void chooseImage();
    void chooseJournal();
    void start();
    void showPlace(int place);
    void showCounts();
    void showUntaken();
    void stoppedByJournal(const QString& message);
    void play(bool configured);
    void idle();

    TForm1& form_;
    PortSource& ports_;
    std::unique_ptr<ReaderCommandRun> run_; // the main window's busy state
    std::unique_ptr<Station> station_;
    QWidget* choices_;
    QGridLayout* grid_;
    QList<StationTile*> tiles_;
    bool closing_ = false;            // confirmed: the readers are stopping
    bool asking_ = false;             // the question about closing is up, unanswered
    QPointer<QWidget> closeQuestion_; // that question (null when a test hook took it)
};
