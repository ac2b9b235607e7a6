// taigus-screenshots DEMO_FOLDER OUT_FOLDER: draws the pictures the AppStream
// metadata shows, from the real window on the demo bank: the start screen, a
// question with two answers ticked, and the report after a whole ticket.
// The build runs it offscreen (the screenshots target).

#include "examrules.h"
#include "fontsubstitutes.h"
#include "tform1.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTest>

#include <cstdio>

namespace {

bool save(QWidget &window, const QString &path)
{
    QCoreApplication::processEvents();
    if (window.grab().save(path, "PNG"))
        return true;
    std::fprintf(stderr, "taigus-screenshots: cannot write %s\n", qUtf8Printable(path));
    return false;
}

void press(QWidget &window, Qt::Key key)
{
    QTest::keyClick(window.windowHandle(), key);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fputs("usage: taigus-screenshots DEMO_FOLDER OUT_FOLDER\n", stderr);
        return 2;
    }
    const QDir demo(QString::fromLocal8Bit(argv[1]));
    const QDir out(QString::fromLocal8Bit(argv[2]));
    installFontSubstitutes();
    TForm1 window(demo.filePath(QStringLiteral("questions.tgq")));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    QCoreApplication::processEvents(); // a broken bank's message would come now
    if (const auto boxes = window.findChildren<QMessageBox *>(); !boxes.isEmpty()) {
        std::fprintf(stderr, "taigus-screenshots: the demo bank did not load cleanly:\n%s\n",
            qUtf8Printable(boxes.first()->text()));
        return 1;
    }

    for (int ticket = 1; ticket < 3; ++ticket)
        press(window, Qt::Key_Right);
    bool saved = save(window, out.filePath(QStringLiteral("start.png")));

    press(window, Qt::Key_Return);
    press(window, Qt::Key_1);
    press(window, Qt::Key_3);
    saved = save(window, out.filePath(QStringLiteral("question.png"))) && saved;

    // Answer 1 ticked on every question: some right, some wrong.
    press(window, Qt::Key_Return);
    for (int place = 2; place <= QuestionsPerTest; ++place) {
        press(window, Qt::Key_1);
        press(window, Qt::Key_Return);
    }
    saved = save(window, out.filePath(QStringLiteral("report.png"))) && saved;
    return saved ? 0 : 1;
}
