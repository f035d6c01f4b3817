#pragma once
// One place of the provisioning station in its window: the state in large
// letters on the state's colour (grey waiting, blue running, green done,
// red failed, yellow configured already), to be read from a few metres
// away; below it the port, the
// step's progress or the reason, and for a reader configured already the
// button that configures it again.

#include <QColor>
#include <QFrame>

#include <optional>

#include "station/Station.h"

class QLabel;
class QProgressBar;
class QPushButton;

class StationTile : public QFrame
{
    Q_OBJECT
public:
    explicit StationTile(QWidget* parent = nullptr);

    void showPlace(const StationPlace& place);
    // A place waiting for a reader (none comes once the station is no
    // longer `taking` readers).
    void showFree(bool taking = true);

    QLabel* Headline;
    QLabel* Port;
    QLabel* Detail;
    QProgressBar* Progress;
    QPushButton* AgainButton; // "Настроить снова"

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setLook(StationPlace::State state);

    std::optional<int> shownState_; // the look drawn now
    QColor background_;
};
