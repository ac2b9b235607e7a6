/*
 * Hashes a question's wording and its marked answers into a short hexadecimal name, sorting the
 * answers first so that their order has no effect.
 */
#include "questionidentity.h"

#include <QCryptographicHash>

#include <algorithm>

namespace {

// Each field with its length first, so no two questions' fields run into
// the same bytes.
void addField(QCryptographicHash &hash, const QByteArray &field)
{
    // "ab" and "c" give "2:ab1:c", while "a" and "bc" give "1:a2:bc".
    const QByteArray length = QByteArray::number(field.size()) + ':';
    hash.addData(length);
    hash.addData(field);
}

} // namespace

QString questionIdentity(const Question &question)
{
    QList<QByteArray> answers;
    for (qsizetype k = 0; k < question.answers.size(); ++k) {
        // An answer without a flag in the key counts as wrong.
        const bool right = k < question.key.size() && question.key[k];
        answers.append((right ? "1" : "0") + question.answers[k].toUtf8());
    }
    std::sort(answers.begin(), answers.end());

    QCryptographicHash hash(QCryptographicHash::Sha256);
    addField(hash, question.wording.toUtf8());
    for (const QByteArray &answer : answers)
        addField(hash, answer);
    return QString::fromLatin1(hash.result().first(16).toHex());
}
