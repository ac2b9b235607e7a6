#include "bankformat.h"
#include "bankloader.h"
#include "examtexts.h"
#include "fontconfigahead.h"
#include "fontsubstitutes.h"
#include "journalloading.h"
#include "keymap.h"
#include "tform1.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

// The options a QApplication takes out of argv (those of the X11 platform
// only with it), and whether each takes a value. Known here only to answer
// help, version and a wrong call before any application exists, with no
// display; what Qt really takes is what it leaves in arguments().
struct QtOption
{
    const char *name;
    bool takesValue;
};
constexpr QtOption QtOptions[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"session", true},
    {"style", true},
    {"stylesheet", true},
    {"qmljsdebugger", true},
    {"reverse", false},
    {"widgetcount", false},
    {"testability", false},
    {"display", true},
    {"geometry", true},
    {"title", true},
    {"icon", true},
    {"name", true},
    {"visual", true},
    {"nograb", false},
    {"dograb", false},
};

void showFatal(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, ProductName, message, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("ОК"));
    box.exec();
}

// Qt's own texts (the message box's button, the report's menu) in Russian,
// like everything else, whatever the desktop's language.
void installQtTranslations(QTranslator &translator)
{
    if (translator.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);
}

void describe(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral(
        "%5 — тренажёр для подготовки к экзамену: %1 билетов по %2 вопросов на время.\n"
        "\n"
        "Клавиши в окне:\n%4\n"
        "\n"
        "Журнал результатов ведётся, только если он включён в настройках; его файл:\n%3")
                                         .arg(TicketCount)
                                         .arg(QuestionsPerTicket)
                                         .arg(journalPath())
                                         .arg(keyHelpText())
                                         .arg(ProductName));
    // Qt's options are words after one dash, as in any Qt program.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(QCommandLineOption(QStringLiteral("server"),
        QStringLiteral("Отправлять ответы на сервер класса (PostgreSQL) в этом запуске: строка подключения libpq, "
                       "например \"host=class.local dbname=taigus user=anna\" или \"service=taigus\". Пароль "
                       "берётся из ~/.pgpass, PGPASSWORD или спрашивается."),
        QStringLiteral("СТРОКА")));
    parser.addPositionalArgument(QStringLiteral("ФАЙЛ"),
        QStringLiteral("Банк вопросов (*.tgq); теория ищется в его папке. "
                       "Без файла читается questions.tgq из рабочей папки."),
        QStringLiteral("[ФАЙЛ]"));
}

void addQtOptions(QCommandLineParser &parser)
{
    for (const QtOption &qt : QtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name));
        if (qt.takesValue)
            option.setValueName(QStringLiteral("значение"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

bool asksOnlyForText(const QCommandLineParser &parser)
{
    return parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))
        || parser.isSet(QStringLiteral("version"));
}

bool isWrongCall(QCommandLineParser &parser, const QStringList &arguments)
{
    return !parser.parse(arguments) || parser.positionalArguments().size() > 1;
}

// After isWrongCall found it wrong.
int refuse(const QCommandLineParser &parser)
{
    const QString why
        = parser.errorText().isEmpty() ? QStringLiteral("ожидается не больше одного файла") : parser.errorText();
    std::fprintf(stderr, "taigus: %s\n", qUtf8Printable(why));
    return 2;
}

// Help, version and a wrong call are answered on the terminal, with no
// window and so with no display.
int answerOnTerminal(int &argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTranslator qtTexts;
    installQtTranslations(qtTexts);
    QCommandLineParser parser;
    describe(parser);
    addQtOptions(parser);
    if (isWrongCall(parser, QCoreApplication::arguments()))
        return refuse(parser);
    parser.process(QCoreApplication::arguments()); // prints and exits
    return 0;
}

// Qt gives up on a platform it cannot open (no display, a display that does
// not answer, a platform that does not exist) with a fatal message, then
// aborts. The trainer says so in its own words and exits with 1 instead.
QtMessageHandler qtMessages = nullptr;

void leaveWithoutDisplay(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    qtMessages(type, context, message);
    if (type != QtFatalMsg)
        return;
    std::fputs("taigus: окно не открылось: нет дисплея, к которому можно подключиться (подробности выше). "
               "Запустите тренажёр в графическом сеансе (X11 или Wayland) или укажите платформу параметром "
               "-platform.\n",
        stderr);
    std::_Exit(1);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("taigus"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TAIGUS_VERSION));

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser beforeQt;
    describe(beforeQt);
    addQtOptions(beforeQt);
    if (isWrongCall(beforeQt, arguments) || asksOnlyForText(beforeQt))
        return answerOnTerminal(argc, argv);

    // QApplication takes its own options out of argv; the rest are the trainer's.
    FontconfigAhead fonts;
    qtMessages = qInstallMessageHandler(leaveWithoutDisplay);
    QApplication application(argc, argv);
    qInstallMessageHandler(qtMessages);
    QTranslator qtTexts;
    installQtTranslations(qtTexts);
    QCommandLineParser parser;
    describe(parser);
    // Before anything can end the application: its fonts' clean-up must not
    // meet fontconfig still loading on the other thread.
    fonts.wait();
    if (isWrongCall(parser, QCoreApplication::arguments()))
        return refuse(parser);

    try {
        installFontSubstitutes();
        TForm1 Form1(parser.positionalArguments().value(0, QString::fromLatin1(BankFileName)));
        Form1.controller().useServer(parser.value(QStringLiteral("server")));
        Form1.show();
        QApplication::exec();
    } catch (const std::exception &error) {
        showFatal(QString::fromUtf8(error.what()));
    } catch (...) {
        showFatal(QString());
    }
    return 0;
}
