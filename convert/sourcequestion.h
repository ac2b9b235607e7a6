#pragma once

// The converter: banks read from the formats teachers keep their questions
// in (GIFT, Moodle XML, Aiken, CSV, the trainer's own) and written in them.
// Every reader gives SourceQuestion values and located findings; every writer
// takes the values. The bank format's rules stay in bank/.

#include "diagnosticline.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A question's picture as its bytes, carried inside the source or read
// from beside it.
struct SourcePicture
{
    QByteArray bytes;
    QString name; // as the source names it, for messages; may be empty

    bool isEmpty() const { return bytes.isEmpty(); }
    bool operator==(const SourcePicture &other) const { return bytes == other.bytes; }
};

// One question as a source holds it, not yet fit for the bank format.
struct SourceQuestion
{
    int line = 0; // where it starts in the source, 1-based
    QString wording;
    QStringList answers;
    QList<bool> key; // one flag per answer
    QString explanation = {};
    SourcePicture picture = {};

    // The same question, wherever it was read from.
    bool sameAs(const SourceQuestion &other) const
    {
        return wording == other.wording && answers == other.answers && key == other.key
            && explanation == other.explanation && picture == other.picture;
    }
};

// What a reader found: the questions it could read, in source order, and
// every error (a question or the whole file refused) and warning (a
// question skipped or changed), located in the source.
struct ReadResult
{
    QList<SourceQuestion> questions;
    QList<Diagnostic> diagnostics;

    void error(int line, int column, const QString &message) { diagnostics.append({line, column, true, message}); }
    void warning(int line, const QString &message) { diagnostics.append({line, 0, false, message}); }
    qsizetype errorCount() const;
};
