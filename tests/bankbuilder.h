#pragma once

// Writing banks for tests and benchmarks: sections as the format has them,
// and the file's bytes in either encoding a bank comes in.

#include "bankformat.h"

#include <QByteArray>
#include <QStringEncoder>
#include <QStringList>

struct BankQuestion
{
    QString wording;
    QStringList answers;
    QString key; // as written after "res="
    QString picture = {}; // after "pic=", no line when empty
    QString explanation = {}; // after "exp=", no line when empty
};

// The key for these answers with only the first one right: "1 0 0".
inline QString firstRightKey(qsizetype answers)
{
    QStringList flags(answers, QStringLiteral("0"));
    if (!flags.isEmpty())
        flags.front() = QStringLiteral("1");
    return flags.join(u' ');
}

// n answers "Ответ k на вопрос q", the first one right.
inline BankQuestion sampleQuestion(int q, const QString &wording, int n = 3)
{
    BankQuestion question {wording, {}, firstRightKey(n)};
    for (int k = 1; k <= n; ++k)
        question.answers << QStringLiteral("Ответ %1 на вопрос %2").arg(k).arg(q);
    return question;
}

// Question q has 2 + (q - 1) % 5 answers ("Ответ q.k"), of which only the first is right.
inline QList<BankQuestion> standardQuestions(int count)
{
    QList<BankQuestion> questions;
    for (int q = 1; q <= count; ++q) {
        const int n = MinAnswers + (q - 1) % (MaxAnswers - MinAnswers + 1);
        BankQuestion question {QStringLiteral("Вопрос %1").arg(q), {}, firstRightKey(n)};
        for (int k = 1; k <= n; ++k)
            question.answers << QStringLiteral("Ответ %1.%2").arg(q).arg(k);
        questions << question;
    }
    return questions;
}

// The section of question number: header, wording, answers, key, picture
// and explanation if any, empty line.
inline QString bankSection(int number, const BankQuestion &question)
{
    QString text = QStringLiteral("[%1]").arg(number);
    text += LineBreak;
    text += QStringLiteral("que=") + question.wording;
    text += LineBreak;
    for (int k = 1; k <= question.answers.size(); ++k) {
        text += QString::number(k) + QLatin1Char('=') + question.answers[k - 1];
        text += LineBreak;
    }
    text += QStringLiteral("res=") + question.key;
    text += LineBreak;
    if (!question.picture.isEmpty()) {
        text += QStringLiteral("pic=") + question.picture;
        text += LineBreak;
    }
    if (!question.explanation.isEmpty()) {
        text += QStringLiteral("exp=") + question.explanation;
        text += LineBreak;
    }
    text += LineBreak;
    return text;
}

// The header after the last of count questions.
inline QString closingHeader(int count)
{
    QString text = QStringLiteral("[%1]").arg(count + 1);
    text += LineBreak;
    return text;
}

// The bank file's text: one section per question, then the next number's header.
inline QString makeBank(const QList<BankQuestion> &questions)
{
    QString text;
    for (int q = 1; q <= questions.size(); ++q)
        text += bankSection(q, questions[q - 1]);
    return text + closingHeader(int(questions.size()));
}

enum class BankEncoding { CodePage, Utf8WithMark, Utf8WithoutMark };

// The code page of banks without a mark this build reads.
inline const char *bankCodePageName()
{
    return TAIGUS_BANK_CODEPAGE;
}

// The text in the encoding, without a mark.
inline QByteArray encodedText(const QString &text, BankEncoding encoding)
{
    if (encoding != BankEncoding::CodePage)
        return text.toUtf8();
    QStringEncoder encoder(bankCodePageName());
    if (!encoder.isValid())
        qFatal("no encoder for %s", bankCodePageName());
    return encoder.encode(text);
}

// The file's bytes: UTF-8 after its mark, or the build's code page without one.
inline QByteArray bankBytes(const QString &text, BankEncoding encoding)
{
    const QByteArray mark
        = encoding == BankEncoding::Utf8WithMark ? ByteOrderMarks[0].bytes.toByteArray() : QByteArray();
    return mark + encodedText(text, encoding);
}
