/*
 * Builds the Russian help text on the bank format: a sample section line by line, then the rules
 * in prose. Signs, limits and counts are taken from the constants and helpers the rest of the
 * program uses, so a change there shows up here as well. The fixed sample texts and the line
 * breaks in the prose do not adapt.
 */
#include "formathelp.h"

#include "bankformat.h"
#include "bankloader.h"

namespace {

// The width the examples are padded to, so the meanings line up.
constexpr int ExampleWidth = 21;

// One line of a section as written, and what it means beside it.
QString exampleLine(const QString &example, const QString &meaning = {})
{
    QString line = QStringLiteral("  ");
    // Padding never shortens: a 3-character example gets 18 spaces, while one of 21 or more runs
    // straight into its meaning. Without a meaning nothing is padded, so no trailing spaces are
    // left.
    line += meaning.isEmpty() ? example : example.leftJustified(ExampleWidth) + meaning;
    return line + u'\n';
}

} // namespace

QString bankFormatHelp()
{
    QString help = QStringLiteral("Формат банка: на каждый вопрос по порядку, начиная с 1, раздел из строк\n");
    help += exampleLine(headerText(7), QStringLiteral("заголовок: номер вопроса в квадратных скобках"));
    help += exampleLine(WordingPrefix.toString() + QStringLiteral("Текст вопроса"), QStringLiteral("одной строкой"));
    help += exampleLine(answerPrefix(1) + QStringLiteral("Первый ответ"),
        QStringLiteral("от %1 до %2 ответов, номера по порядку").arg(MinAnswers).arg(MaxAnswers));
    help += exampleLine(answerPrefix(2) + QStringLiteral("Второй ответ"));
    // Two flags, to match the two sample answers above.
    help += exampleLine(QStringLiteral("%1%2%3%4").arg(KeyPrefix, RightFlag, FlagSeparator, WrongFlag),
        QStringLiteral("ключ: на каждый ответ %1 (верный) или %2, через пробел").arg(RightFlag, WrongFlag));
    help += exampleLine(PicturePrefix.toString() + QStringLiteral("pictures/7.png"),
        QStringLiteral("рисунок, если нужен: %1, путь от папки банка").arg(PictureFormats));
    help += exampleLine(ExplanationPrefix.toString() + QStringLiteral("Пояснение"),
        QStringLiteral("пояснение, если нужно: простой текст одной строкой"));
    help += exampleLine(QStringLiteral("(пустая строка)"));
    // The closing header carries the number after the last question of the last ticket.
    help += QStringLiteral("После последнего раздела стоит заголовок следующего номера, например %1.\n")
                .arg(headerText(lastQuestionOf(TicketCount) + 1));
    // With 20 questions a ticket, for instance, the formula gives 41 to 60 for N = 3. This form of
    // arg() takes only strings, hence the conversions.
    help += QStringLiteral("Билет N — вопросы %1(N-1)+1 … %1N. В текстах нельзя писать «%2» сразу перед\n"
                           "цифрой, цифру сразу перед «%3» и «%4».\n")
                .arg(QString::number(QuestionsPerTicket), QString(HeaderOpen), QString(PrefixEnd), KeyPrefix);
    // The shift by 20 turns bytes into MiB. Both it and the division drop any remainder, so a
    // limit that is not a whole number of units would be shown too low.
    help += QStringLiteral("Рисунок и пояснение не обязательны и стоят в таком порядке сразу после ключа.\n"
                           "В пути к рисунку папки разделяются знаком «%1», путь не начинается с «%1» и не\n"
                           "выходит из папки банка через «%2»; рисунок — не больше %3 МиБ и %4 млн пикселей.\n")
                .arg(QString(PathSeparator), ParentFolder, QString::number(MaxPictureBytes >> 20),
                    QString::number(MaxPicturePixels / 1'000'000));
    // The cap of 64 << 20 bytes is shown as 64.
    help += QStringLiteral("Сохраняйте банк в UTF-8 (лучше с меткой BOM) или в кодировке %1. Файл больше\n"
                           "%2 МиБ не читается.\n")
                .arg(bankCodePage(), QString::number(MaxBankBytes >> 20));
    return help;
}
