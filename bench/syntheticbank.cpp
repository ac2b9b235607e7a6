#include "syntheticbank.h"

#include <QString>
#include <QStringEncoder>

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

class SectionWriter
{
public:
    explicit SectionWriter(std::mt19937 &random)
        : m_random(random)
    { }

    QString section(int number)
    {
        QString text = QStringLiteral("[%1]\r\nque=").arg(number);
        QString wording = phrase(6, 18);
        wording[0] = wording[0].toUpper();
        text += wording + QStringLiteral("?\r\n");
        const int answers = pick(2, 6);
        const int right = pick(1, answers);
        QString key;
        for (int k = 1; k <= answers; ++k) {
            text += QString::number(k) + u'=' + phrase(1, 7) + QStringLiteral("\r\n");
            key += (k > 1 ? QStringLiteral(" ") : QString()) + (k == right ? u'1' : u'0');
        }
        return text + QStringLiteral("res=") + key + QStringLiteral("\r\n\r\n");
    }

private:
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

QByteArray MakeSyntheticBank(BankEncoding encoding, qsizetype targetBytes, int *questionCount)
{
    std::mt19937 random(2012);
    SectionWriter writer(random);
    QStringEncoder encoder = encoding == BankEncoding::Utf8WithMark ? QStringEncoder(QStringConverter::Utf8)
                                                                    : QStringEncoder("windows-1251");
    if (!encoder.isValid())
        qFatal("no encoder for %s", EncodingName(encoding));

    QByteArray bytes;
    bytes.reserve(targetBytes + 4096);
    if (encoding == BankEncoding::Utf8WithMark)
        bytes += "\xEF\xBB\xBF";
    int number = 1;
    while (bytes.size() < targetBytes) {
        bytes += encoder.encode(writer.section(number));
        ++number;
    }
    bytes += encoder.encode(QStringLiteral("[%1]\r\n").arg(number));
    if (questionCount)
        *questionCount = number - 1;
    return bytes;
}

const char *EncodingName(BankEncoding encoding)
{
    return encoding == BankEncoding::Utf8WithMark ? "utf8-mark" : "windows-1251";
}
