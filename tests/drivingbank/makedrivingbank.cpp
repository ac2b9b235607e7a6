// make-driving-bank FOLDER: writes the generated driving-exam bank
// (questions.tgq and its pictures) into FOLDER, made if missing.

#include "drivingbank.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Использование: make-driving-bank ПАПКА\n");
        return 2;
    }
    // Drawing the pictures' letters needs fonts, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int appArgc = 1;
    QGuiApplication app(appArgc, argv);
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "make-driving-bank: не удалось создать папку %s\n", qPrintable(folder));
        return 1;
    }
    const DrivingBankShape shape = writeDrivingBank(folder);
    std::printf("%s/questions.tgq: вопросов — %d, рисунков WebP с именами .jpg — %d; самый длинный текст вопроса — %d "
                "символов, ответ — %d, пояснение — %d\n",
        qUtf8Printable(folder), shape.questions, shape.pictures, shape.longestWording, shape.longestAnswer,
        shape.longestExplanation);
    return 0;
}
