/*
 * Passes each question through Fitter, which rewrites its texts, checks the number of answers and
 * says whether to keep it. rewritten() does the character work and notes what kinds of change it
 * made; fitText() turns those notes into one warning per text. Questions are changed in place and
 * the kept ones move to a new list in their old order, while errors and warnings gather in the
 * same ReadResult.
 */
#include "banksafety.h"

#include "bankformat.h"
#include "banklines.h"

namespace {

// A warning names this many dropped answers at most.
constexpr qsizetype ListedDrops = 10;

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == QChar(0x85) || c == QChar(0x2028)
        || c == QChar(0x2029);
}

bool isControl(QChar c)
{
    const char16_t u = c.unicode();
    // Tab is left alone. The ranges also cover several line breaks, such as line feed and 0x85, so
    // rewritten() must ask isLineBreak() first to give the right warning.
    return (u < 0x20 && u != u'\t') || (u >= 0x7F && u < 0xA0);
}

// What was changed in one text, for the warning.
struct Rewrite
{
    QString text;
    bool lineBreaks = false;
    bool controls = false;
    bool lookups = false;
};

// One pass: each character is looked at with what was already written
// before it, so "[1=" comes out as "[ 1 =".
Rewrite rewritten(const QString &text)
{
    Rewrite out;
    QString &s = out.text;
    s.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (isLineBreak(c)) {
            out.lineBreaks = true;
            // A CR and LF pair is one line break and yields one space, not two.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            c = u' ';
        } else if (isControl(c)) {
            out.controls = true;
            c = u' ';
        }
        // The test looks at the end of s, not at the source text, so it sees the spaces already
        // put in. A "[" and a digit with a line break between them are already apart and get no
        // second space.
        if (Validation::isDigit(c) && s.endsWith(HeaderOpen)) {
            s += u' ';
            out.lookups = true;
        }
        if (c == PrefixEnd && (s.endsWith(KeyName) || (!s.isEmpty() && Validation::isDigit(s.back())))) {
            s += u' ';
            out.lookups = true;
        }
        s += c;
    }
    // Trimming comes last, so a text made only of line breaks or control characters ends up empty
    // and fitText() treats it as missing. Trimming alone gives no warning.
    s = s.trimmed();
    return out;
}

class Fitter
{
public:
    explicit Fitter(ReadResult &read)
        : m_read(read)
    { }

    // False when the question is refused.
    bool fit(SourceQuestion &q)
    {
        // Every error and warning about this question's texts and answers is placed at this line.
        m_line = q.line;
        if (!fitText(q.wording, QStringLiteral("в тексте вопроса"), QStringLiteral("нет текста вопроса")))
            return false;
        for (qsizetype k = 0; k < q.answers.size(); ++k) {
            if (!fitText(q.answers[k], QStringLiteral("в ответе %1").arg(k + 1),
                    QStringLiteral("у ответа %1 нет текста").arg(k + 1)))
                return false;
        }
        // The result can be ignored: with an empty whenEmpty fitText() returns true in every case.
        if (!q.explanation.isEmpty())
            fitText(q.explanation, QStringLiteral("в пояснении"), {});
        // The count comes after the texts, so an empty answer refuses the question even where it
        // would have been one of those dropped.
        if (!fitAnswerCount(q))
            return false;
        return true;
    }

private:
    bool fitText(QString &text, const QString &where, const QString &whenEmpty)
    {
        Rewrite r = rewritten(text);
        if (r.text.isEmpty()) {
            text.clear();
            if (whenEmpty.isEmpty())
                return true; // an empty explanation is just none
            m_read.error(m_line, 0, QStringLiteral("%1: вопрос не перенесён").arg(whenEmpty));
            return false;
        }
        QStringList changes;
        if (r.lineBreaks)
            changes << QStringLiteral("перенос строки заменён пробелом (в банке текст пишется одной строкой)");
        if (r.controls)
            changes << QStringLiteral("управляющие символы заменены пробелами");
        if (r.lookups)
            changes << QStringLiteral("после «[» перед цифрой, перед «=» после цифры и перед «=» после «%1» "
                                      "вставлен пробел (иначе тренажёр примет это за разметку банка)")
                           .arg(KeyName);
        if (!changes.isEmpty())
            m_read.warning(m_line, QStringLiteral("%1 %2").arg(where, changes.join(QStringLiteral("; "))));
        text = std::move(r.text);
        return true;
    }

    bool fitAnswerCount(SourceQuestion &q)
    {
        const qsizetype n = q.answers.size();
        if (n < MinAnswers) {
            m_read.error(m_line, 0,
                QStringLiteral("у вопроса %1, а в банке нужно от %2 до %3: вопрос не перенесён")
                    .arg(n == 0 ? QStringLiteral("нет ответов") : QStringLiteral("один ответ"))
                    .arg(MinAnswers)
                    .arg(MaxAnswers));
            return false;
        }
        if (n <= MaxAnswers)
            return true;
        const qsizetype right = q.key.count(true);
        // Only wrong answers may go, so too many right ones cannot be brought within the limit.
        if (right > MaxAnswers) {
            m_read.error(m_line, 0,
                QStringLiteral("у вопроса %1 верных ответов, а в банке у вопроса не больше %2 ответов: вопрос не "
                               "перенесён")
                    .arg(right)
                    .arg(MaxAnswers));
            return false;
        }
        // Dropping wrong answers leaves every right one, so the question asks the same.
        QList<bool> drop(n, false);
        qsizetype toDrop = n - MaxAnswers;
        // Goes from the end, so the earliest wrong answers stay. With 8 answers, a limit of 6 and
        // answers 1 and 8 right, toDrop is 2: answer 8 is passed over, 7 and 6 are dropped. The
        // check above ensures that there are enough wrong answers for toDrop to reach zero.
        for (qsizetype k = n - 1; k >= 0 && toDrop > 0; --k) {
            if (!q.key[k]) {
                drop[k] = true;
                --toDrop;
            }
        }
        QStringList answers;
        QList<bool> key;
        QStringList dropped;
        for (qsizetype k = 0; k < n; ++k) {
            if (!drop[k]) {
                answers.append(q.answers[k]);
                key.append(q.key[k]);
            } else if (dropped.size() < ListedDrops) {
                // These are the answer's numbers in the source, counted from 1, so the user can
                // find them there.
                dropped.append(QString::number(k + 1));
            }
        }
        // With 17 answers and a limit of 6, 11 are dropped: ten numbers are listed, then the total
        // of 11.
        if (n - MaxAnswers > ListedDrops)
            dropped.append(QStringLiteral("… (всего %1)").arg(n - MaxAnswers));
        // Both lists are replaced together, since key[k] belongs to answers[k].
        q.answers = std::move(answers);
        q.key = std::move(key);
        m_read.warning(m_line,
            QStringLiteral("у вопроса %1 ответов, а в банке не больше %2: неверные ответы %3 не перенесены")
                .arg(n)
                .arg(MaxAnswers)
                .arg(dropped.join(QStringLiteral(", "))));
        return true;
    }

    ReadResult &m_read;
    int m_line = 0;
};

} // namespace

void fitForBank(ReadResult &read)
{
    Fitter fitter(read);
    QList<SourceQuestion> kept;
    kept.reserve(read.questions.size());
    for (SourceQuestion &question : read.questions) {
        if (fitter.fit(question))
            kept.append(std::move(question));
    }
    // Only the questions are replaced; the diagnostics of the refused ones stay in read.
    read.questions = std::move(kept);
}
