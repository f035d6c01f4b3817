// Time from an edit in the window to the new preview text, in the real
// window (offscreen unless a platform is chosen): a keystroke in the
// format-string field, a keystroke in the masked test-data field, and a
// paste of a whole card number into it (Shift+Insert). Each edit changes the
// text. Prints the median and the 90th percentile over many edits.

#include "app/MaskEdit.h"
#include "app/TForm1.h"
#include "link/LogOutput.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Runs `edit` `count` times; false when one of them left the preview as it was.
bool measure(TForm1& form, const char* what, int count, const std::function<void(int)>& edit)
{
    QElapsedTimer clock;
    qint64 changedAt = -1;
    const auto connection =
        QObject::connect(form.Memo1, &QPlainTextEdit::textChanged, [&] { changedAt = clock.nsecsElapsed(); });
    std::vector<qint64> times;
    times.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        changedAt = -1;
        clock.start();
        edit(i);
        if (changedAt < 0) {
            std::fprintf(stderr, "%s %d did not change the preview\n", what, i);
            return false;
        }
        times.push_back(changedAt);
    }
    QObject::disconnect(connection);
    std::sort(times.begin(), times.end());
    std::printf("%s to new Memo1 text, %d edits: median %.1f us, 90th percentile %.1f us\n", what, count,
                times[times.size() / 2] / 1000.0, times[times.size() * 9 / 10] / 1000.0);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    SetUpLog(); // as the program starts: the log kept in memory
    QApplication app(argc, argv);

    TForm1 form;
    form.show();
    form.Edit1->setFocus();
    form.Edit1->end(false);
    constexpr int Edits = 1000;
    const bool ok = measure(form, "keystroke in Edit1", Edits,
                            [&](int i) {
                                if (i % 2 == 0)
                                    QTest::keyClick(form.Edit1, Qt::Key_A, Qt::NoModifier);
                                else
                                    QTest::keyClick(form.Edit1, Qt::Key_Backspace);
                            })
                    && measure(form, "keystroke in MaskEdit1", Edits,
                               [&](int i) {
                                   form.MaskEdit1->setCursorPosition(0);
                                   QTest::keyClick(form.MaskEdit1, i % 2 == 0 ? Qt::Key_A : Qt::Key_1, Qt::NoModifier);
                               })
                    && measure(form, "paste of a card number into MaskEdit1", Edits, [&](int i) {
                           QApplication::clipboard()->setText(i % 2 == 0 ? QStringLiteral("01-02-03-04-05-06-07-08")
                                                                         : QStringLiteral("a1 b2 c3 d4 e5 f6 07 18"));
                           form.MaskEdit1->setCursorPosition(0);
                           QTest::keyClick(form.MaskEdit1, Qt::Key_Insert, Qt::ShiftModifier);
                       });
    return ok ? 0 : 1;
}
