#include "app/StationWindow.h"

#include "app/AskQuestion.h"
#include "app/FileDialog.h"
#include "app/ReaderCommandRun.h"
#include "app/ShowMessage.h"
#include "app/StationTile.h"
#include "app/TForm1.h"
#include "link/PortScanEntry.h"
#include "station/Station.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int TileColumns = 4;

std::function<void(bool)>& soundHook()
{
    static std::function<void(bool)> instance;
    return instance;
}

QWidget* row(QWidget* parent, std::initializer_list<QWidget*> widgets)
{
    auto* line = new QWidget(parent);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets)
        layout->addWidget(widget, widget == *widgets.begin() ? 1 : 0);
    return line;
}

} // namespace

StationWindow::StationWindow(TForm1& form, PortSource& ports)
    : QWidget(&form, Qt::Window), form_(form), ports_(ports),
      run_(std::make_unique<ReaderCommandRun>(form, ReaderCommand::Station))
{
    setObjectName(QStringLiteral("StationWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Серийная настройка"));
    auto* layout = new QVBoxLayout(this);
    buildChoices(form, layout);

    Counters = new QLabel(this);
    Counters->setObjectName(QStringLiteral("Counters"));
    QFont big = Counters->font();
    big.setPixelSize(24);
    big.setBold(true);
    Counters->setFont(big);
    Banner = new QLabel(tr("Выберите файл настроек и нажмите «Начать»."), this);
    Banner->setObjectName(QStringLiteral("Banner"));
    Banner->setWordWrap(true);
    layout->addWidget(Counters);
    layout->addWidget(Banner);

    auto* area = new QScrollArea(this);
    area->setWidgetResizable(true);
    auto* tiles = new QWidget(area);
    grid_ = new QGridLayout(tiles);
    grid_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    area->setWidget(tiles);
    area->setMinimumSize(TileColumns * 240 + 24, 2 * 176 + 32); // two rows of tiles, without a scroll bar
    layout->addWidget(area, 1);

    UntakenPanel = new QWidget(this);
    UntakenPanel->setObjectName(QStringLiteral("UntakenPanel"));
    new QVBoxLayout(UntakenPanel);
    UntakenPanel->hide();
    layout->addWidget(UntakenPanel);
    showCounts();
}

StationWindow::~StationWindow() = default;

void StationWindow::buildChoices(TForm1& form, QVBoxLayout* layout)
{
    auto* group = new QGroupBox(tr("Что записывать в каждый считыватель"), this);
    choices_ = group;
    auto* form_layout = new QFormLayout(group);

    SettingsFileEdit = new QLineEdit(group);
    SettingsFileEdit->setObjectName(QStringLiteral("SettingsFileEdit"));
    SettingsFileEdit->setToolTip(tr("Файл настроек, которые станция записывает в каждый считыватель."));
    SettingsFileButton = new QPushButton(tr("Выбрать…"), group);
    SettingsFileButton->setToolTip(SettingsFileEdit->toolTip());
    form_layout->addRow(tr("Файл настроек:"), row(group, {SettingsFileEdit, SettingsFileButton}));

    NetworkBox = new QComboBox(group);
    NetworkBox->setObjectName(QStringLiteral("NetworkBox"));
    NetworkBox->addItem(tr("из файла настроек"));
    for (int i = 0; i < form.ComboBox4->count(); ++i)
        NetworkBox->addItem(form.ComboBox4->itemText(i));
    NetworkBox->setToolTip(
        tr("Сетевой режим, который записывается в считыватели. Файлы настроек окна его не хранят: "
           "тогда выберите его здесь."));
    form_layout->addRow(tr("Сетевой режим:"), NetworkBox);

    ImageEdit = new QLineEdit(group);
    ImageEdit->setObjectName(QStringLiteral("ImageEdit"));
    ImageEdit->setPlaceholderText(tr("без прошивки"));
    ImageEdit->setToolTip(tr("Прошивка, которая загружается в каждый считыватель перед записью настроек."));
    ImageButton = new QPushButton(tr("Выбрать…"), group);
    ImageButton->setToolTip(ImageEdit->toolTip());
    NoImageButton = new QPushButton(tr("Без прошивки"), group);
    NoImageButton->setToolTip(tr("Не загружать прошивку: только записать настройки."));
    form_layout->addRow(tr("Прошивка:"), row(group, {ImageEdit, ImageButton, NoImageButton}));

    VerifyBox = new QCheckBox(tr("Проверять каждый считыватель чтением после записи"), group);
    VerifyBox->setObjectName(QStringLiteral("VerifyBox"));
    VerifyBox->setChecked(true);
    VerifyBox->setToolTip(tr("Прочитать настройки из считывателя после записи и сравнить их с файлом."));
    form_layout->addRow(VerifyBox);

    JournalEdit = new QLineEdit(group);
    JournalEdit->setObjectName(QStringLiteral("JournalEdit"));
    JournalEdit->setText(
        QDir::toNativeSeparators(QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                     .filePath(QStringLiteral("vireo-journal.csv"))));
    JournalEdit->setToolTip(tr("Файл CSV, в который дописывается строка о каждом считывателе."));
    JournalButton = new QPushButton(tr("Выбрать…"), group);
    JournalButton->setToolTip(JournalEdit->toolTip());
    form_layout->addRow(tr("Журнал:"), row(group, {JournalEdit, JournalButton}));

    SoundBox = new QCheckBox(tr("Звук"), this);
    SoundBox->setObjectName(QStringLiteral("SoundBox"));
    SoundBox->setChecked(true);
    SoundBox->setToolTip(tr("Один сигнал, когда считыватель настроен, три — когда не настроен."));
    StartButton = new QPushButton(tr("Начать"), this);
    StartButton->setObjectName(QStringLiteral("StartButton"));
    StartButton->setToolTip(tr("Начать: каждый считыватель, подключённый после этого, настраивается сам."));
    StartButton->setDefault(true);

    layout->addWidget(group);
    auto* bar = new QHBoxLayout;
    bar->addWidget(SoundBox);
    bar->addStretch(1);
    bar->addWidget(StartButton);
    layout->addLayout(bar);

    connect(SettingsFileButton, &QPushButton::clicked, this, &StationWindow::chooseSettingsFile);
    connect(ImageButton, &QPushButton::clicked, this, &StationWindow::chooseImage);
    connect(NoImageButton, &QPushButton::clicked, ImageEdit, &QLineEdit::clear);
    connect(JournalButton, &QPushButton::clicked, this, &StationWindow::chooseJournal);
    connect(StartButton, &QPushButton::clicked, this, &StationWindow::start);
}

void StationWindow::chooseSettingsFile()
{
    FileDialog dialog(FileDialog::Mode::Open, tr("Файлы CFG|*.CFG"));
    if (dialog.Execute(this))
        SettingsFileEdit->setText(QDir::toNativeSeparators(dialog.FileName));
}

void StationWindow::chooseImage()
{
    FileDialog dialog(FileDialog::Mode::Open, tr("Файлы ROM|*.ROM"));
    if (dialog.Execute(this))
        ImageEdit->setText(QDir::toNativeSeparators(dialog.FileName));
}

void StationWindow::chooseJournal()
{
    FileDialog dialog(FileDialog::Mode::Save, tr("Файлы CSV|*.CSV"), QStringLiteral("csv"));
    if (dialog.Execute(this))
        JournalEdit->setText(QDir::toNativeSeparators(dialog.FileName));
}

void StationWindow::start()
{
    if (station_)
        return;
    StationChoice choice;
    choice.settingsFile = QDir::fromNativeSeparators(SettingsFileEdit->text());
    if (NetworkBox->currentIndex() > 0)
        choice.network = NetworkBox->currentIndex() - 1;
    choice.imageFile = QDir::fromNativeSeparators(ImageEdit->text());
    choice.verify = VerifyBox->isChecked();
    choice.journalFile = QDir::fromNativeSeparators(JournalEdit->text());
    Result<StationSetup> setup = LoadStationSetup(choice);
    if (!setup.succeeded()) {
        ShowMessage(setup.failure());
        return;
    }
    const QStringList notes = setup->notes;

    station_ = std::make_unique<Station>(ports_, std::move(setup).value());
    Station* station = station_.get();
    connect(station, &Station::placeChanged, this, &StationWindow::showPlace);
    connect(station, &Station::countsChanged, this, &StationWindow::showCounts);
    connect(station, &Station::untakenChanged, this, &StationWindow::showUntaken);
    connect(station, &Station::readerEnded, this, &StationWindow::play);
    connect(station, &Station::stoppedByJournal, this, &StationWindow::stoppedByJournal);
    connect(station, &Station::idle, this, &StationWindow::idle);
    if (const CommandResult started = station->start(); !started.succeeded()) {
        station_.reset();
        UntakenPanel->hide();
        ShowMessage(started);
        return;
    }
    choices_->setEnabled(false);
    StartButton->setEnabled(false);
    Banner->setText(tr("Подключайте считыватели: каждый настраивается сам. Журнал: «%1».")
                        .arg(QDir::toNativeSeparators(station_->setup().journalFile)));
    if (!notes.isEmpty())
        ShowMessage(tr("Файл настроек загружен с замечаниями:") + u'\n' + notes.join(u'\n'), MessageKind::Warning);
}

void StationWindow::showPlace(int place)
{
    while (tiles_.size() <= place) {
        auto* tile = new StationTile(grid_->parentWidget());
        const int index = int(tiles_.size());
        grid_->addWidget(tile, index / TileColumns, index % TileColumns);
        connect(tile->AgainButton, &QPushButton::clicked, this, [this, index] {
            if (const std::optional<StationPlace>& shown = station_->places().value(index))
                station_->take(shown->port.port);
        });
        tiles_.append(tile);
    }
    const std::optional<StationPlace>& shown = station_->places().value(place);
    StationTile* tile = tiles_.at(place);
    if (shown)
        tile->showPlace(*shown);
    else
        tile->showFree(station_->stoppedBecause().isEmpty());
}

void StationWindow::showCounts()
{
    const StationCounts counts = station_ ? station_->counts() : StationCounts();
    Counters->setText(
        tr("Готово: %1      Ошибки: %2      Всего: %3").arg(counts.done).arg(counts.failed).arg(counts.total));
}

void StationWindow::showUntaken()
{
    QLayout* layout = UntakenPanel->layout();
    while (QLayoutItem* item = layout->takeAt(0)) {
        // Later: this runs from the click of one of these buttons.
        item->widget()->hide();
        item->widget()->deleteLater();
        delete item;
    }
    const QList<PortRecord>& ports = station_->untaken();
    UntakenPanel->setVisible(!ports.isEmpty());
    if (ports.isEmpty())
        return;
    layout->addWidget(
        new QLabel(tr("Порты, подключённые до начала: станция их не трогает, пока их не выберут."), UntakenPanel));
    for (const PortRecord& port : ports) {
        auto* name = new QLabel(PortEntryText(port), UntakenPanel);
        name->setTextFormat(Qt::PlainText);
        auto* take = new QPushButton(tr("Настроить"), UntakenPanel);
        take->setToolTip(tr("Настроить считыватель на этом порту."));
        connect(take, &QPushButton::clicked, this, [this, port = port.port] { station_->take(port); });
        layout->addWidget(row(UntakenPanel, {name, take}));
    }
}

void StationWindow::stoppedByJournal(const QString& message)
{
    const QString stopped =
        tr("Станция остановлена: новые считыватели не настраиваются, пока её не откроют снова. Считыватели, "
           "которых нет в журнале, отмечены на своих местах.");
    Banner->setText(message + u' ' + stopped);
    Banner->setStyleSheet(QStringLiteral("QLabel { color: #c81e1e; font-weight: bold; }"));
    // Nothing left on the window asks for a reader or takes one.
    UntakenPanel->setEnabled(false);
    for (int place = 0; place < int(tiles_.size()); ++place) {
        tiles_.at(place)->AgainButton->setEnabled(false);
        if (!station_->places().value(place))
            tiles_.at(place)->showFree(false);
    }
    QTimer::singleShot(0, this, [message, stopped] { ShowMessage(message + u'\n' + stopped, MessageKind::Critical); });
}

void StationWindow::play(bool configured)
{
    if (!SoundBox->isChecked())
        return;
    if (soundHook()) {
        soundHook()(configured);
        return;
    }
    // The system's bell: once for a reader configured, three times for one
    // that is not. No sound files, no audio library.
    QApplication::beep();
    if (configured)
        return;
    for (const int after : {180, 360})
        QTimer::singleShot(after, this, [] { QApplication::beep(); });
}

void StationWindow::SetSoundHook(std::function<void(bool)> hook)
{
    soundHook() = std::move(hook);
}

void StationWindow::closeEvent(QCloseEvent* event)
{
    if (station_ && station_->busy()) {
        event->ignore();
        if (closing_ || asking_)
            return; // stopping already, or asking
        asking_ = true;
        closeQuestion_ = AskWithoutWaiting(
            this,
            tr("Идёт настройка считывателей. Если закрыть станцию, каждый остановится перед своим следующим "
               "шагом и останется настроенным не до конца (при загрузке прошивки — в загрузчике). Закрыть?"),
            [this](bool yes) {
                if (!asking_)
                    return; // withdrawn meanwhile
                asking_ = false;
                if (!yes)
                    return;
                closing_ = true;
                station_->stop(); // idle() closes the window
            });
        return;
    }
    run_.reset(); // the main window is back at once
    event->accept();
}

// Nothing runs: a close that waited for the readers goes on -- they have
// stopped, or the ones the question was about have ended by themselves.
void StationWindow::idle()
{
    if (!closing_ && !asking_)
        return;
    if (asking_) {
        asking_ = false;
        delete closeQuestion_.data(); // nothing left to ask about
    }
    QTimer::singleShot(0, this, &QWidget::close);
}
