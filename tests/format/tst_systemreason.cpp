// System reasons appended to messages: Russian for the common errors, the
// system's text otherwise, whether the caller has the error number or only
// the system's text.

#include "format/SystemReason.h"

#include <QTest>

#include <cerrno>
#include <cstring>

class TestSystemReason : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reasons_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no such file") << ENOENT << QStringLiteral("нет такого файла или устройства");
        QTest::newRow("permission") << EACCES << QStringLiteral("нет прав доступа");
        QTest::newRow("disk full") << ENOSPC << QStringLiteral("на диске нет места");
        QTest::newRow("busy") << EBUSY << QStringLiteral("устройство занято");
        QTest::newRow("other: the system's text") << EINVAL << QString::fromLocal8Bit(std::strerror(EINVAL));
    }
    void reasons()
    {
        QFETCH(int, error);
        QFETCH(QString, reason);
        QCOMPARE(SystemReason(error), reason);
        QCOMPARE(SystemReason(QString::fromLocal8Bit(std::strerror(error))), reason);
    }

    void unknownTextPassesThrough()
    {
        const QString text = QStringLiteral("Permission error while locking the device");
        QCOMPARE(SystemReason(text), text);
    }
};

QTEST_GUILESS_MAIN(TestSystemReason)
#include "tst_systemreason.moc"
