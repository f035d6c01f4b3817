#include "app/StationTile.h"

#include "link/PortScanEntry.h"
#include "station/PlaceText.h"
#include "station/Station.h"

#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Background and text of each state: strong enough to tell apart across
// the room, dark text on the light ones.
struct Look
{
    const char* background;
    const char* text;
};

Look lookOf(StationPlace::State state)
{
    switch (state) {
    case StationPlace::State::Waiting:
        return {"#c8c8c8", "#202020"};
    case StationPlace::State::Running:
        return {"#1e64c8", "#ffffff"};
    case StationPlace::State::Done:
        return {"#1e9632", "#ffffff"};
    case StationPlace::State::Failed:
        return {"#c81e1e", "#ffffff"};
    case StationPlace::State::Skipped:
        return {"#e6d278", "#202020"};
    }
    Q_UNREACHABLE();
}

} // namespace

StationTile::StationTile(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("StationTile"));
    setFixedSize(232, 168);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(4);

    Headline = new QLabel(this);
    Headline->setObjectName(QStringLiteral("Headline"));
    QFont big = Headline->font();
    big.setPixelSize(26);
    big.setBold(true);
    Headline->setFont(big);
    Port = new QLabel(this);
    Port->setObjectName(QStringLiteral("Port"));
    QFont bold = Port->font();
    bold.setBold(true);
    Port->setFont(bold);
    Port->setTextFormat(Qt::PlainText);
    Detail = new QLabel(this);
    Detail->setObjectName(QStringLiteral("Detail"));
    Detail->setWordWrap(true);
    Detail->setTextFormat(Qt::PlainText);
    Detail->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Progress = new QProgressBar(this);
    Progress->setTextVisible(false);
    Progress->setFixedHeight(10);
    AgainButton = new QPushButton(tr("Настроить снова"), this);
    AgainButton->setObjectName(QStringLiteral("AgainButton"));
    AgainButton->setToolTip(tr("Этот считыватель уже настроен в этом сеансе. Настроить его ещё раз?"));

    layout->addWidget(Headline);
    layout->addWidget(Port);
    layout->addWidget(Detail, 1);
    layout->addWidget(Progress);
    layout->addWidget(AgainButton);
}

void StationTile::showPlace(const StationPlace& place)
{
    setLook(place.state);
    Headline->setText(PlaceHeadline(place));
    // The name the installer reads on the tile, and what tells one reader
    // from another; the whole entry in the tooltip.
    const QString name = QFileInfo(place.port.port).fileName();
    Port->setText(place.port.serialNumber.isEmpty() ? name : name + QStringLiteral("  ") + place.port.serialNumber);
    Port->setToolTip(PortEntryText(place.port));
    Detail->setText(PlaceDetail(place));
    const bool running = place.state == StationPlace::State::Running;
    Progress->setVisible(running);
    if (running && place.step == PortStep::Uploading && place.blocksTotal > 0) {
        Progress->setRange(0, place.blocksTotal);
        Progress->setValue(place.blocksDone);
    } else if (running) {
        Progress->setRange(0, 0); // a step without counted parts
    }
    AgainButton->setVisible(place.state == StationPlace::State::Skipped);
}

void StationTile::showFree(bool taking)
{
    setLook(StationPlace::State::Waiting);
    Headline->setText(FreePlaceHeadline());
    Port->clear();
    Port->setToolTip({});
    Detail->setText(FreePlaceDetail(taking));
    Progress->hide();
    AgainButton->hide();
}

// Drawn by the tile itself: a style sheet would restyle the tile and
// everything in it at each change, and sixteen readers change at once.
void StationTile::setLook(StationPlace::State state)
{
    if (shownState_ == int(state))
        return;
    shownState_ = int(state);
    const Look look = lookOf(state);
    background_ = QColor(QLatin1String(look.background));
    QPalette text = palette();
    text.setColor(QPalette::WindowText, QColor(QLatin1String(look.text)));
    for (QLabel* label : {Headline, Port, Detail})
        label->setPalette(text);
    update();
}

void StationTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(background_);
    painter.drawRoundedRect(rect(), 6, 6);
}
