/*
 * Builds a question bank of roughly a wanted byte size from a fixed seed, so one standard library
 * gives the same bytes for the same encoding and size. QuestionWriter draws each question from the
 * word list, and makeSyntheticBank numbers, encodes and appends them until the target is reached.
 * The two share one generator, so adding or moving a draw changes the questions that follow.
 */
#include "syntheticbank.h"

#include <QString>

#include <random>

namespace {

// No digits, "=", "[" or "res": the first-occurrence lookups of extraction
// must find only the markup.
const char16_t *const Words[] = {
    u"система",
    u"счисления",
    u"число",
    u"разряд",
    u"значение",
    u"основание",
    u"память",
    u"процессор",
    u"команда",
    u"адрес",
    u"байт",
    u"бит",
    u"файл",
    u"каталог",
    u"программа",
    u"алгоритм",
    u"переменная",
    u"массив",
    u"цикл",
    u"условие",
    u"функция",
    u"сеть",
    u"протокол",
    u"сервер",
    u"клиент",
    u"таблица",
    u"запрос",
    u"поле",
    u"запись",
    u"ключ",
    u"символ",
    u"строка",
    u"кодировка",
    u"текст",
    u"документ",
    u"рисунок",
    u"пиксель",
    u"цвет",
    u"звук",
    u"частота",
    u"какой",
    u"который",
    u"сколько",
    u"верно",
    u"неверно",
    u"всегда",
    u"никогда",
    u"можно",
    u"нельзя",
    u"равно",
    u"больше",
    u"меньше",
    u"двоичной",
    u"десятичной",
    u"логический",
    u"элемент",
    u"выражение",
    u"истина",
    u"ложь",
    u"операция",
    u"устройство",
    u"ввода",
    u"вывода",
    u"носитель",
};
constexpr int WordCount = int(std::size(Words));

// Keeps only a reference to the generator, which must outlive the writer.
class QuestionWriter
{
public:
    explicit QuestionWriter(std::mt19937 &random)
        : m_random(random)
    { }

    BankQuestion question()
    {
        BankQuestion question;
        question.wording = phrase(6, 18);
        question.wording[0] = question.wording[0].toUpper();
        question.wording += u'?';
        const int answers = pick(MinAnswers, MaxAnswers);
        // Exactly one answer is right: with 4 answers and `right` at 2, the key becomes "0 1 0 0".
        const int right = pick(1, answers);
        QStringList flags;
        for (int k = 1; k <= answers; ++k) {
            question.answers << phrase(1, 7);
            flags << (k == right ? QStringLiteral("1") : QStringLiteral("0"));
        }
        question.key = flags.join(u' ');
        return question;
    }

private:
    // Both ends are included, which is why phrase stops at WordCount - 1.
    int pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(m_random); }

    QString phrase(int fewest, int most)
    {
        QString text;
        const int count = pick(fewest, most);
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                text += u' ';
            text += QStringView(Words[pick(0, WordCount - 1)]);
        }
        return text;
    }

    std::mt19937 &m_random;
};

} // namespace

QByteArray makeSyntheticBank(BankEncoding encoding, qsizetype targetBytes, int *questionCount)
{
    std::mt19937 random(2012);
    QuestionWriter writer(random);
    QByteArray bytes = bankBytes(QString(), encoding); // the mark, if any
    bytes.reserve(targetBytes + 4096);
    int number = 1;
    // The size is checked before each section, so the result overshoots the target by part of the
    // last section and the closing header.
    while (bytes.size() < targetBytes) {
        bytes += encodedText(bankSection(number, writer.question()), encoding);
        ++number;
    }
    // `number` is already one past the last question: after three sections it is 4, so 3 is passed
    // on.
    bytes += encodedText(closingHeader(number - 1), encoding);
    if (questionCount)
        *questionCount = number - 1;
    return bytes;
}

const char *encodingName(BankEncoding encoding)
{
    switch (encoding) {
    // The code page shares the return after the switch; with no default label, compilers can warn
    // about an enumerator left out.
    case BankEncoding::CodePage: break;
    case BankEncoding::Utf8WithMark: return "utf8-mark";
    case BankEncoding::Utf8WithoutMark: return "utf8-nomark";
    }
    return "codepage";
}
