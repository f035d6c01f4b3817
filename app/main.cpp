// Vireo Configurator: set up the Vireo proximity-card reader over a serial port.

#include "app/ShowMessage.h"
#include "app/TForm1.h"

#include <QApplication>
#include <QComboBox>
#include <QScreen>
#include <QStyle>

#include <exception>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Vireo  Конфигуратор"));
    try {
        TForm1 Form1;
        Form1.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, Form1.size(),
                                              app.primaryScreen()->availableGeometry()));
        Form1.show();
        return app.exec();
    } catch (const std::exception& e) {
        ShowMessage(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ShowMessage(QString());
    }
    return 0;
}
