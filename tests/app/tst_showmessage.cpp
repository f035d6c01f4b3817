// The program's message boxes: the icon of their kind, a title that fits,
// and Qt's own texts in Russian.

#include "app/ShowMessage.h"
#include "app/Translations.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>

// Opens a real message box for each kind, inspects it while ShowMessage is still blocking, and
// then looks up a few texts that Qt supplies. The display name and the translations are set once
// for the whole run, and the later tests depend on both. Nothing hooks the messages here, so the
// boxes really open.
class TestShowMessage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void boxCarriesItsKindAndWholeTitle_data();
    void boxCarriesItsKindAndWholeTitle();
    void qtSpeaksRussian();
};

void TestShowMessage::initTestCase()
{
    QApplication::setApplicationDisplayName(QStringLiteral("Vireo  Конфигуратор"));
    QVERIFY(InstallRussianTranslations());
}

void TestShowMessage::boxCarriesItsKindAndWholeTitle_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("icon");
    // The enums travel as int and are cast back in the test, so neither needs registering as a
    // table column type.
    QTest::newRow("success") << int(MessageKind::Information) << int(QMessageBox::Information);
    QTest::newRow("refused") << int(MessageKind::Warning) << int(QMessageBox::Warning);
    QTest::newRow("failed") << int(MessageKind::Critical) << int(QMessageBox::Critical);
}

void TestShowMessage::boxCarriesItsKindAndWholeTitle()
{
    QFETCH(int, kind);
    QFETCH(int, icon);
    QMessageBox* seen = nullptr;
    int width = 0;
    // ShowMessage blocks until the box is closed, so the checks are queued beforehand and run
    // inside its event loop. Clicking OK ends that loop, and the captured locals stay alive until
    // then.
    QTimer::singleShot(0, this, [&] {
        seen = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!seen)
            return;
        QVERIFY(QTest::qWaitForWindowExposed(seen));
        width = seen->width();
        QCOMPARE(int(seen->icon()), icon);
        QCOMPARE(seen->windowTitle(), QStringLiteral("Vireo  Конфигуратор"));
        seen->button(QMessageBox::Ok)->click();
    });
    ShowMessage(QStringLiteral("OK."), MessageKind(kind)); // a short text: the title sets the width
    // The box may be gone by now, so the pointer is only tested for null and the width was copied
    // earlier.
    QVERIFY(seen);
    const QFontMetrics title(QApplication::font("QMdiSubWindowTitleBar"));
    const int titleBar = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // The title must fit in the title bar's font with three bar heights to spare: with a bar of 20
    // pixels, that is the text's width plus 60.
    QVERIFY2(width >= title.horizontalAdvance(QStringLiteral("Vireo  Конфигуратор")) + 3 * titleBar,
             qPrintable(QString::number(width)));
}

// File dialogs, standard buttons and context menus come from Qt itself.
void TestShowMessage::qtSpeaksRussian()
{
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Open"), QStringLiteral("Открыть"));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("Сохранить как"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
    QCOMPARE(QLineEdit::tr("&Paste").remove(QLatin1Char('&')), QStringLiteral("Вставить"));
    // Installing translators does not alter Qt's default locale, so it is checked separately.
    QCOMPARE(QLocale().language(), QLocale::Russian);
}

QTEST_MAIN(TestShowMessage)
#include "tst_showmessage.moc"
