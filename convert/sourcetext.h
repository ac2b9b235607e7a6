#pragma once

#include <QList>
#include <QString>

// A source's text with its lines indexed, so a reader can name the line
// and column of any place in it.
class SourceText
{
public:
    explicit SourceText(QString text);

    const QString &text() const { return m_text; }
    int lineOf(qsizetype position) const; // 1-based
    int columnOf(qsizetype position) const; // 1-based, in characters

private:
    QString m_text;
    QList<qsizetype> m_lineStarts;
};
