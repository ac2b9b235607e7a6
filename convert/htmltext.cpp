/*
 * Reduces HTML to plain text in one left-to-right pass, and turns plain text back into HTML. In
 * plainFromHtml, whitespace and line-breaking tags just record a pending gap, which is written
 * when the next visible character arrives. Tags give line breaks through breaksLine and picture
 * sources through attribute; a "&" goes to decodedReference, whose null result leaves it as
 * ordinary text. Apart from constant lookup tables, no state outlives a call.
 */
#include "htmltext.h"

#include <QHash>

namespace {

// Tags after which a browser starts a new line.
bool breaksLine(QStringView tag)
{
    // The match is case-sensitive, so the caller must pass the name already in lower case.
    static const QStringList blocks {QStringLiteral("br"), QStringLiteral("p"), QStringLiteral("div"),
        QStringLiteral("li"), QStringLiteral("tr"), QStringLiteral("h1"), QStringLiteral("h2"), QStringLiteral("h3"),
        QStringLiteral("h4"), QStringLiteral("h5"), QStringLiteral("h6"), QStringLiteral("ul"), QStringLiteral("ol"),
        QStringLiteral("table"), QStringLiteral("blockquote"), QStringLiteral("pre")};
    return blocks.contains(tag);
}

bool isSpace(QChar c)
{
    // The no-break space U+00A0 is left out, so a decoded "&nbsp;" counts as visible text and is
    // not collapsed.
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f';
}

// The value of attribute name in a tag's inside (after its name), or a null string.
QString attribute(QStringView tag, QStringView name)
{
    qsizetype i = 0;
    while (i < tag.size()) {
        while (i < tag.size() && (isSpace(tag[i]) || tag[i] == u'/'))
            ++i;
        const qsizetype nameFrom = i;
        while (i < tag.size() && !isSpace(tag[i]) && tag[i] != u'=' && tag[i] != u'/')
            ++i;
        const QStringView attr = tag.sliced(nameFrom, i - nameFrom);
        while (i < tag.size() && isSpace(tag[i]))
            ++i;
        QStringView value;
        if (i < tag.size() && tag[i] == u'=') {
            ++i;
            while (i < tag.size() && isSpace(tag[i]))
                ++i;
            if (i < tag.size() && (tag[i] == u'"' || tag[i] == u'\'')) {
                // Inside quotes, spaces and "/" belong to the value, and an unclosed quote takes
                // the rest of the tag. In that case i ends one past the size, which the i <
                // tag.size() tests allow for.
                const QChar quote = tag[i++];
                qsizetype end = tag.indexOf(quote, i);
                if (end < 0)
                    end = tag.size();
                value = tag.sliced(i, end - i);
                i = end + 1;
            } else {
                const qsizetype from = i;
                while (i < tag.size() && !isSpace(tag[i]))
                    ++i;
                value = tag.sliced(from, i - from);
            }
        }
        // A name without "=" leaves value null; it is returned as an empty, non-null string so
        // that the caller can tell it from a missing attribute.
        if (attr.compare(name, Qt::CaseInsensitive) == 0)
            return value.isNull() ? QString(QLatin1StringView("")) : value.toString();
        if (attr.isEmpty() && i < tag.size())
            ++i;
    }
    return {};
}

// The character a reference stands for ("amp", "#233", "#xE9"), or a null QString.
QString decodedReference(QStringView name)
{
    static const QHash<QString, QString> named {{QStringLiteral("amp"), QStringLiteral("&")},
        {QStringLiteral("lt"), QStringLiteral("<")}, {QStringLiteral("gt"), QStringLiteral(">")},
        {QStringLiteral("quot"), QStringLiteral("\"")}, {QStringLiteral("apos"), QStringLiteral("'")},
        {QStringLiteral("nbsp"), QString(QChar(0xA0))}, {QStringLiteral("laquo"), QStringLiteral("«")},
        {QStringLiteral("raquo"), QStringLiteral("»")}, {QStringLiteral("ndash"), QStringLiteral("–")},
        {QStringLiteral("mdash"), QStringLiteral("—")}, {QStringLiteral("hellip"), QStringLiteral("…")},
        {QStringLiteral("times"), QStringLiteral("×")}, {QStringLiteral("minus"), QStringLiteral("−")}};
    if (name.startsWith(u'#')) {
        bool ok = false;
        // "#xE9" is read as hexadecimal E9 and "#233" as decimal 233, both giving "é". The size
        // test keeps a bare "#" from being indexed past its end; its empty number then fails to
        // parse.
        const uint code = name.size() > 1 && (name[1] == u'x' || name[1] == u'X') ? name.sliced(2).toUInt(&ok, 16)
                                                                                  : name.sliced(1).toUInt(&ok, 10);
        // Zero, values beyond the Unicode range and the surrogates D800 to DFFF are not
        // characters, so such a reference stays in the text as written.
        if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000))
            return {};
        const char32_t c = code;
        return QString::fromUcs4(&c, 1);
    }
    return named.value(name.toString());
}

} // namespace

HtmlText plainFromHtml(QStringView html)
{
    HtmlText out;
    QString &text = out.text;
    // What is pending before the next visible character: nothing, a space or a break.
    enum Gap { None, Space, Break } gap = None;
    // Writes the pending gap before s, unless the text is still empty: leading whitespace and
    // breaks vanish this way, and trailing ones are never written because no put follows them.
    auto put = [&](QStringView s) {
        if (!text.isEmpty())
            text += gap == Break ? QStringLiteral("\n") : gap == Space ? QStringLiteral(" ") : QString();
        gap = None;
        text += s;
    };
    bool closeMissing = false;
    qsizetype i = 0;
    while (i < html.size()) {
        const QChar c = html[i];
        if (c == u'<') {
            if (html.sliced(i).startsWith(u"<!--")) {
                // An unclosed comment swallows the rest of the input.
                const qsizetype end = html.indexOf(u"-->", i + 4);
                i = end < 0 ? html.size() : end + 3;
                continue;
            }
            // Once no ">" follows, none will for a later "<": the search is not repeated.
            const qsizetype end = closeMissing ? -1 : html.indexOf(u'>', i + 1);
            closeMissing = end < 0;
            if (end < 0) { // a lone "<" is text
                put(u"<");
                ++i;
                continue;
            }
            const QStringView inside = html.sliced(i + 1, end - i - 1);
            qsizetype nameEnd = inside.startsWith(u'/') ? 1 : 0;
            while (nameEnd < inside.size() && !isSpace(inside[nameEnd]) && inside[nameEnd] != u'/')
                ++nameEnd;
            const bool closing = inside.startsWith(u'/');
            const QString name = inside.sliced(closing ? 1 : 0, nameEnd - (closing ? 1 : 0)).toString().toLower();
            i = end + 1;
            if (!closing && (name == u"script" || name == u"style")) {
                // Stops at the closing tag itself, not after it, so that the next round handles it
                // as an ordinary tag. Without a closing tag the rest is dropped.
                const qsizetype close = html.indexOf(QStringLiteral("</") + name, i, Qt::CaseInsensitive);
                i = close < 0 ? html.size() : close;
                continue;
            }
            if (!closing && name == u"img") {
                const QString src = attribute(inside.sliced(nameEnd), u"src");
                if (!src.isNull())
                    out.images.append(src);
            }
            // Opening and closing tags both count, and several in a row leave one break:
            // "<p>a</p><p>b</p>" gives "a", a line break, "b". A break also overrides a pending
            // space, while a space does not replace a break.
            if (breaksLine(name))
                gap = Break;
            continue;
        }
        if (isSpace(c)) {
            if (gap == None)
                gap = Space;
            ++i;
            continue;
        }
        if (c == u'&') {
            // References are short: the search looks no further than the longest.
            const qsizetype semicolon = html.sliced(i, qMin<qsizetype>(12, html.size() - i)).indexOf(u';') + i;
            if (semicolon > i + 1) {
                const QString decoded = decodedReference(html.sliced(i + 1, semicolon - i - 1));
                if (!decoded.isNull()) {
                    put(decoded);
                    i = semicolon + 1;
                    continue;
                }
            }
        }
        put(html.sliced(i, 1));
        ++i;
    }
    return out;
}

QString htmlFromPlain(QStringView text)
{
    // Escaping has to come first: done after the replacement, it would turn each inserted <br>
    // into visible text.
    QString out = text.toString().toHtmlEscaped();
    out.replace(u'\n', QStringLiteral("<br>"));
    return out;
}
