#include "svgsafety.h"

#include "russiantext.h"

#include <QHash>
#include <QXmlStreamReader>

#include <vector>

namespace {

// Far above any diagram, far below what stalls the window or its stack.
constexpr qint64 MaxDrawnElements = 100'000;
constexpr qint64 MaxDepth = 100;

// The name after a namespace prefix, with or without namespace processing.
QStringView localName(QStringView qualified)
{
    return qualified.sliced(qualified.lastIndexOf(u':') + 1);
}

QString quotedReference(QStringView reference)
{
    constexpr qsizetype Shown = 60;
    return QStringLiteral("«%1»").arg(clipped(reference, Shown));
}

QString tooMany()
{
    return QStringLiteral("SVG рисует больше %1 элементов (считая повторы через «use»)").arg(MaxDrawnElements);
}

// The elements in document order, each drawing its children and, through a
// reference, the elements with the id it names.
struct Graph
{
    std::vector<std::vector<qsizetype>> draws;
};

// Each element's drawn size (itself and every copy under it) and depth,
// capped just above the limits, or nothing when the references loop.
struct Extent
{
    qint64 elements = 0;
    qint64 depth = 0;
};

bool measure(const Graph &graph, Extent &root)
{
    const size_t count = graph.draws.size();
    enum State : char { Unseen, Open, Done };
    std::vector<State> state(count, Unseen);
    std::vector<Extent> extent(count);
    struct Frame
    {
        qsizetype node;
        size_t next;
    };
    std::vector<Frame> stack {{0, 0}};
    state[0] = Open;
    while (!stack.empty()) {
        Frame &top = stack.back();
        const std::vector<qsizetype> &out = graph.draws[size_t(top.node)];
        if (top.next < out.size()) {
            const qsizetype to = out[top.next++];
            if (state[size_t(to)] == Open)
                return false;
            if (state[size_t(to)] == Unseen) {
                state[size_t(to)] = Open;
                stack.push_back({to, 0});
            }
            continue;
        }
        Extent &e = extent[size_t(top.node)];
        e = {1, 1};
        for (qsizetype to : out) {
            e.elements = qMin(e.elements + extent[size_t(to)].elements, MaxDrawnElements + 1);
            e.depth = qMax(e.depth, qMin(extent[size_t(to)].depth + 1, MaxDepth + 1));
        }
        state[size_t(top.node)] = Done;
        stack.pop_back();
    }
    root = extent[0];
    return true;
}

} // namespace

bool looksLikeSvg(const QByteArray &bytes)
{
    QXmlStreamReader xml(bytes);
    xml.setNamespaceProcessing(false);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement)
            return localName(xml.qualifiedName()) == u"svg";
    }
    return false;
}

QString svgHazard(const QByteArray &bytes)
{
    // Read as Qt SVG reads it: prefixes are kept, not resolved.
    QXmlStreamReader xml(bytes);
    xml.setNamespaceProcessing(false);
    Graph graph;
    QHash<QString, std::vector<qsizetype>> ids;
    std::vector<std::pair<qsizetype, QString>> references; // element, the id it names
    std::vector<qsizetype> open;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            if (!open.empty())
                open.pop_back();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (qint64(graph.draws.size()) >= MaxDrawnElements)
            return tooMany();
        if (qint64(open.size()) >= MaxDepth)
            return QStringLiteral("в SVG элементы вложены глубже %1 уровней").arg(MaxDepth);
        const qsizetype element = qsizetype(graph.draws.size());
        graph.draws.emplace_back();
        if (!open.empty())
            graph.draws[size_t(open.back())].push_back(element);
        open.push_back(element);
        for (const QXmlStreamAttribute &attribute : xml.attributes()) {
            const QStringView name = localName(attribute.qualifiedName());
            if (name == u"id") {
                ids[attribute.value().toString()].push_back(element);
            } else if (name == u"href") {
                const QStringView target = attribute.value().trimmed();
                if (!target.startsWith(u'#'))
                    return QStringLiteral("SVG ссылается на внешний файл или адрес %1, а рисунок должен быть "
                                          "самостоятельным: ссылки допустимы только на его же элементы («#…»)")
                        .arg(quotedReference(target));
                references.emplace_back(element, target.sliced(1).toString());
            }
        }
    }
    if (xml.hasError())
        return QStringLiteral("SVG повреждён: ошибка разметки в строке %1").arg(xml.lineNumber());
    if (graph.draws.empty())
        return QStringLiteral("в SVG нет ни одного элемента");

    // Each reference draws at least one element more, so past the cap in
    // references the drawing is past it too, however many ids repeat.
    qint64 referenced = 0;
    for (const auto &[element, id] : references) {
        const auto targets = ids.constFind(id);
        if (targets == ids.cend())
            continue;
        referenced += qint64(targets->size());
        if (referenced > MaxDrawnElements)
            return tooMany();
        std::vector<qsizetype> &draws = graph.draws[size_t(element)];
        draws.insert(draws.end(), targets->cbegin(), targets->cend());
    }
    Extent drawn;
    if (!measure(graph, drawn))
        return QStringLiteral("в SVG ссылки «#…» идут по кругу: элемент рисует сам себя");
    if (drawn.elements > MaxDrawnElements)
        return tooMany();
    if (drawn.depth > MaxDepth)
        return QStringLiteral("в SVG элементы вложены (с повторами через «use») глубже %1 уровней").arg(MaxDepth);
    return {};
}
