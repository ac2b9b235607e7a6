#include "bankformat.h"
#include "bankloader.h"
#include "fontsubstitutes.h"
#include "journalopening.h"
#include "tform1.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include <cstdio>
#include <exception>

namespace {

void showFatal(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Тайгус 2012"), message, QMessageBox::Ok);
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
    parser.setApplicationDescription(
        QStringLiteral("Тайгус 2012 — тренажёр для подготовки к экзамену: %1 билетов по %2 вопросов на время.\n\n"
                       "Клавиши: ← → — выбор билета; Enter — начать тест, ответить; 1…6 — отметить ответ;\n"
                       "F1 — теория; F2 — форум; F3 — разбор ошибок; F4 — работа над ошибками;\n"
                       "F5 — статистика (Esc — назад); F6 — случайный билет;\n"
                       "F7 — марафон по всему банку (Esc — закончить); F8 — трудные вопросы; F9 — настройки;\n"
                       "Ctrl+плюс, Ctrl+минус, Ctrl+0 — масштаб; Esc — выход.\n\n"
                       "Журнал результатов ведётся, только если он включён в настройках; его файл:\n%3")
            .arg(TicketCount)
            .arg(QuestionsPerTicket)
            .arg(journalPath()));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("ФАЙЛ"),
        QStringLiteral("Банк вопросов (*.tgq); теория ищется в его папке. "
                       "Без файла читается questions.tgq из рабочей папки."),
        QStringLiteral("[ФАЙЛ]"));
}

bool asksOnlyForText(const QCommandLineParser &parser)
{
    return parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))
        || parser.isSet(QStringLiteral("version"));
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
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "taigus: %s\n", qUtf8Printable(parser.errorText()));
        return 2;
    }
    if (asksOnlyForText(parser))
        parser.process(QCoreApplication::arguments()); // prints and exits
    std::fputs("taigus: ожидается не больше одного файла\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("taigus"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TAIGUS_VERSION));

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    describe(parser);
    if (!parser.parse(arguments) || asksOnlyForText(parser) || parser.positionalArguments().size() > 1)
        return answerOnTerminal(argc, argv);

    QApplication application(argc, argv);
    QTranslator qtTexts;
    installQtTranslations(qtTexts);
    try {
        installFontSubstitutes();
        TForm1 Form1(parser.positionalArguments().value(0, QString::fromLatin1(BankFileName)));
        Form1.show();
        QApplication::exec();
    } catch (const std::exception &error) {
        showFatal(QString::fromUtf8(error.what()));
    } catch (...) {
        showFatal(QString());
    }
    return 0;
}
