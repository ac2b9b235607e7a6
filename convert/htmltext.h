#pragma once

#include <QString>
#include <QStringList>

// HTML as Moodle stores texts, reduced to the plain text a bank holds.
struct HtmlText
{
    QString text; // whitespace collapsed as a browser does; "\n" where a line or paragraph breaks
    QStringList images; // the src of every <img>, in order
};

// Tags are dropped (the text of <script> and <style> with them) and the
// character references decoded; nothing is fetched. Linear in the size.
HtmlText plainFromHtml(QStringView html);

// The text escaped for HTML, its line breaks as <br>.
QString htmlFromPlain(QStringView text);
