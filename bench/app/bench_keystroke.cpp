// Time from a keystroke in the format-string field to the new preview text,
// in the real window (offscreen unless a platform is chosen). Alternately
// types a character and deletes it, so every keystroke changes the text.
// Prints the median and the 90th percentile over many keystrokes.

#include "app/TForm1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    TForm1 form;
    form.show();
    form.Edit1->setFocus();
    form.Edit1->end(false);

    QElapsedTimer clock;
    qint64 changedAt = -1;
    QObject::connect(form.Memo1, &QPlainTextEdit::textChanged, [&] { changedAt = clock.nsecsElapsed(); });

    constexpr int Keystrokes = 1000;
    std::vector<qint64> times;
    times.reserve(Keystrokes);
    for (int i = 0; i < Keystrokes; ++i) {
        changedAt = -1;
        clock.start();
        if (i % 2 == 0)
            QTest::keyClick(form.Edit1, Qt::Key_A, Qt::NoModifier);
        else
            QTest::keyClick(form.Edit1, Qt::Key_Backspace);
        if (changedAt < 0) {
            std::fprintf(stderr, "keystroke %d did not change the preview\n", i);
            return 1;
        }
        times.push_back(changedAt);
    }

    std::sort(times.begin(), times.end());
    std::printf("keystroke in Edit1 to new Memo1 text, %d keystrokes: median %.1f us, 90th percentile %.1f us\n",
                Keystrokes, times[times.size() / 2] / 1000.0, times[times.size() * 9 / 10] / 1000.0);
    return 0;
}
