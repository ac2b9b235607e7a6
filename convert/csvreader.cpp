/*
 * Turns a table's text into bank questions in two passes: the text is first cut into rows of
 * cells, then the header row maps column names to indexes and each later row is read through that
 * map. Cells keep their offset in the source, so a finding can still name its line and column
 * after the split. A header that cannot be used stops the reading, while a faulty row costs just
 * its own question. Questions and findings gather in the ReadResult that readCsv returns.
 */
#include "csvreader.h"

#include "bankformat.h"
#include "picturefile.h"
#include "sourcetext.h"

#include <QRegularExpression>

namespace {

// Compared with what columnName returns, so these names must stay in lower case and be written
// with «е», not «ё».
const auto WordingColumn = QStringLiteral("вопрос");
const auto AnswerColumn = QStringLiteral("ответ");
const auto KeyColumn = QStringLiteral("ключ");
const auto ExplanationColumn = QStringLiteral("пояснение");
const auto PictureColumn = QStringLiteral("рисунок");

struct Cell
{
    QString text;
    qsizetype at = 0; // where it starts in the source
};

using Row = QList<Cell>;

// Every row of the table; a quoted cell may hold the separator, doubled
// quotes and line breaks (kept as "\n").
QList<Row> rowsOf(const QString &text, QChar separator)
{
    // Each row that leaves here has at least one cell, as an empty line gives one empty cell.
    // readRow relies on this when it calls front().
    QList<Row> rows;
    Row row;
    Cell cell;
    bool quoted = false;
    bool cellStarted = false;
    auto endCell = [&] {
        row.append(std::exchange(cell, {}));
        cellStarted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!cellStarted) {
            cell.at = i;
            cellStarted = true;
            // A quote opens a quoted cell only as its first character; further in, it is kept as
            // text.
            if (c == u'"') {
                quoted = true;
                continue;
            }
        }
        if (quoted) {
            if (c == u'"') {
                // Inside quotes a doubled quote stands for one, so the second is stepped over. A
                // single one ends the quoting, and what follows up to the separator still joins
                // the cell.
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    cell.text += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else if (c != u'\r') {
                cell.text += c;
            }
            continue;
        }
        if (c == separator) {
            endCell();
            // The next cell begins at once, so "a;" gives two cells, the second empty. The check
            // at the top of the loop is then passed by, so an opening quote has to be looked for
            // here.
            cellStarted = true;
            cell.at = i + 1;
            if (i + 1 < text.size() && text[i + 1] == u'"') {
                quoted = true;
                ++i;
            }
        } else if (c == u'\n') {
            endCell();
            rows.append(std::exchange(row, {}));
        } else if (c != u'\r') {
            cell.text += c;
        }
    }
    // The last row need not end in a line break; after one that does, nothing is left over and no
    // extra row is added.
    if (cellStarted || !row.isEmpty()) {
        endCell();
        rows.append(row);
    }
    return rows;
}

// The separator the header row uses more often, outside quotes.
QChar separatorOf(const QString &text)
{
    qsizetype semicolons = 0;
    qsizetype commas = 0;
    // A doubled quote flips this twice and so changes nothing.
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && c == u'\n')
            break;
        else if (!quoted && c == u';')
            ++semicolons;
        else if (!quoted && c == u',')
            ++commas;
    }
    // A tie, or a header with neither sign, goes to the semicolon.
    return commas > semicolons ? u',' : u';';
}

// Folds a header cell so that case, spare spaces and «ё» do not matter: «  Ответ   1 » becomes
// «ответ 1».
QString columnName(QString name)
{
    name = name.simplified().toLower();
    name.replace(u'ё', u'е');
    return name;
}

// Where each column stands in a row, counted from 0; -1 means the header has none. When a name
// comes twice, the later column wins.
struct Columns
{
    int wording = -1;
    int key = -1;
    int explanation = -1;
    int picture = -1;
    QList<int> answers; // answers[k - 1]: the column of answer k, -1 if none
};

class CsvReader
{
public:
    CsvReader(const SourceText &source, const QString &folder, ReadResult &result)
        : m_source(source)
        , m_folder(folder)
        , m_result(result)
    { }

    void run()
    {
        // A spreadsheet's byte-order mark is gone with the decoding; a stray one stays in the first cell.
        const QList<Row> rows = rowsOf(m_source.text(), separatorOf(m_source.text()));
        if (rows.isEmpty() || !readHeader(rows.front()))
            return;
        for (qsizetype r = 1; r < rows.size(); ++r)
            readRow(rows[r]);
    }

private:
    void error(qsizetype at, const QString &message)
    {
        m_result.error(m_source.lineOf(at), m_source.columnOf(at), message);
    }

    // Fills m_columns and tells whether the rows can be read. Notes on unknown columns wait in a
    // list until the header is accepted, so a refused one reports its error alone.
    bool readHeader(const Row &header)
    {
        QList<Diagnostic> unknown;
        for (int c = 0; c < header.size(); ++c) {
            QString name = columnName(header[c].text);
            // The byte-order mark is not white space, so simplified() leaves it in front of the
            // name, where it would spoil the comparisons.
            if (name.startsWith(QChar(0xFEFF)))
                name.remove(0, 1);
            if (name == WordingColumn) {
                m_columns.wording = c;
            } else if (name == KeyColumn) {
                m_columns.key = c;
            } else if (name == ExplanationColumn) {
                m_columns.explanation = c;
            } else if (name == PictureColumn) {
                m_columns.picture = c;
            } else if (name.startsWith(AnswerColumn)) {
                bool ok = false;
                // What follows «ответ» must be a number: «ответ 2» gives 2, while a bare «ответ»
                // or «ответы» is refused. The limit of 99 also keeps a mistyped number from
                // growing the list below without bound.
                const int k = name.sliced(AnswerColumn.size()).trimmed().toInt(&ok);
                if (!ok || k < 1 || k > 99) {
                    error(header[c].at,
                        QStringLiteral("столбец «%1»: после слова «ответ» нужен номер, например "
                                       "«ответ 1»")
                            .arg(header[c].text.left(QuoteLimit)));
                    return false;
                }
                // Answers may come in any order: «ответ 3» met first, at index 5, makes the list
                // -1, -1, 5, and the gaps are filled when their columns turn up.
                if (m_columns.answers.size() < k)
                    m_columns.answers.resize(k, -1);
                m_columns.answers[k - 1] = c;
            } else if (!name.isEmpty()) {
                unknown.append({m_source.lineOf(header[c].at), 0, false,
                    QStringLiteral("столбец «%1» не из шаблона, он пропущен").arg(header[c].text.left(QuoteLimit))});
            }
        }
        QStringList missing;
        if (m_columns.wording < 0)
            missing << QStringLiteral("«вопрос»");
        // Just the first two answers are demanded. A header with 1, 2 and 4 passes, and answer 3
        // then reads as empty in each row.
        if (m_columns.answers.size() < 2 || m_columns.answers[0] < 0 || m_columns.answers[1] < 0)
            missing << QStringLiteral("«ответ 1» и «ответ 2»");
        if (m_columns.key < 0)
            missing << QStringLiteral("«ключ»");
        if (!missing.isEmpty()) {
            m_result.error(1, 0,
                QStringLiteral("первая строка должна называть столбцы: %1; в ней нет %2")
                    .arg(csvTemplateHeader(), missing.join(QStringLiteral(", "))));
            return false;
        }
        m_result.diagnostics.append(unknown);
        return true;
    }

    void readRow(const Row &row)
    {
        // A row may be shorter than the header, and an optional column may be -1: both read as an
        // empty cell, placed at the row's start.
        auto cell = [&row](int column) { return column >= 0 && column < row.size() ? row[column].text : QString(); };
        auto at = [&row](int column) { return column >= 0 && column < row.size() ? row[column].at : row.front().at; };
        bool blank = true;
        for (const Cell &c : row)
            blank = blank && c.text.trimmed().isEmpty();
        if (blank)
            return;

        SourceQuestion question;
        question.line = m_source.lineOf(row.front().at);
        question.wording = cell(m_columns.wording).trimmed();
        if (question.wording.isEmpty())
            return error(at(m_columns.wording), QStringLiteral("в строке нет текста вопроса"));
        // Empty cells after the last filled answer are dropped, but one before it is an error.
        // With "a", "b", "", "d" lastFilled is 4, and the loop below stops at answer 3.
        int lastFilled = 0;
        for (int k = 1; k <= m_columns.answers.size(); ++k) {
            if (!cell(m_columns.answers[k - 1]).trimmed().isEmpty())
                lastFilled = k;
        }
        for (int k = 1; k <= lastFilled; ++k) {
            const QString answer = cell(m_columns.answers[k - 1]).trimmed();
            if (answer.isEmpty())
                return error(at(m_columns.answers[k - 1]),
                    QStringLiteral("ответ %1 пуст, а ответ %2 заполнен: ответы пишутся подряд").arg(k).arg(lastFilled));
            question.answers.append(answer);
        }
        // One flag per answer, all false until readKey sets them, so the answers must be in first.
        // When there are none, readKey refuses whatever key the row has.
        question.key = QList<bool>(question.answers.size(), false);
        if (!readKey(cell(m_columns.key), at(m_columns.key), question))
            return;
        question.explanation = cell(m_columns.explanation).trimmed();
        const QString picture = cell(m_columns.picture).trimmed();
        if (!picture.isEmpty()) {
            const qsizetype pictureAt = at(m_columns.picture);
            // The path is judged before it is joined to the folder, so a refused one is never
            // opened.
            if (picturePathFault(picture).kind != PicturePathFault::Kind::None)
                return error(pictureAt,
                    QStringLiteral("путь к рисунку «%1» должен вести от папки таблицы вглубь, через «/», например "
                                   "«pictures/1.png»")
                        .arg(picture.left(QuoteLimit)));
            const PictureFile file = readPictureFile(picturePath(m_folder, picture));
            if (!file.error.isEmpty())
                return error(pictureAt, file.error);
            question.picture = {file.bytes, picture};
        }
        // Reached only when each check has passed: a faulty row leaves a finding and no half-made
        // question.
        m_result.questions.append(std::move(question));
    }

    // The key as the right answers' numbers ("1,3", "1;3", "1 3") or as a
    // flag for each answer ("1 0 1", "101").
    bool readKey(const QString &key, qsizetype at, SourceQuestion &question)
    {
        const qsizetype n = question.answers.size();
        QStringList parts = key.split(QRegularExpression(QStringLiteral("[\\s,;]+")), Qt::SkipEmptyParts);
        // Flags written without gaps, as in "101" for three answers, are cut into single
        // characters and then read like "1 0 1". With one answer, "1" stays a number.
        const bool digitsOnly = parts.size() == 1 && parts[0].size() == n && n > 1
            && std::all_of(parts[0].cbegin(), parts[0].cend(), [](QChar c) { return c == u'0' || c == u'1'; });
        if (digitsOnly) {
            const QString flags = parts[0];
            parts.clear();
            for (const QChar c : flags)
                parts << QString(c);
        }
        if (parts.isEmpty()) {
            error(at, QStringLiteral("ключ пуст: напишите номера верных ответов, например «1,3»"));
            return false;
        }
        // A 0 cannot be an answer's number, so it marks the parts as flags: for three answers "1 0
        // 1" is flags and "1 2 3" is numbers. "111" has no 0, but its joined form has settled the
        // matter already.
        const bool flags = parts.size() == n && n > 1
            && std::all_of(parts.cbegin(), parts.cend(), [](const QString &p) { return p == u"0" || p == u"1"; })
            && (parts.contains(QStringLiteral("0")) || digitsOnly);
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (flags) {
                question.key[i] = parts[i] == u"1";
                continue;
            }
            bool ok = false;
            const int k = parts[i].toInt(&ok);
            if (!ok || k < 1 || k > n) {
                error(at,
                    QStringLiteral("в ключе «%1» должны стоять номера ответов от 1 до %2 или флаг 0 или 1 для "
                                   "каждого ответа")
                        .arg(key.left(QuoteLimit))
                        .arg(n));
                return false;
            }
            question.key[k - 1] = true;
        }
        return true;
    }

    // Borrowed, as m_result is: the reader must not outlive either, and readCsv uses it within a
    // single statement.
    const SourceText &m_source;
    QString m_folder;
    ReadResult &m_result;
    Columns m_columns;
};

} // namespace

ReadResult readCsv(const SourceText &source, const QString &pictureFolder)
{
    ReadResult result;
    CsvReader(source, pictureFolder, result).run();
    return result;
}

QString csvTemplateHeader()
{
    // Also quoted in the error about missing columns, so readHeader has to accept these names;
    // keep them in step with the column constants.
    return QStringLiteral("вопрос;ответ 1;ответ 2;ответ 3;ответ 4;ответ 5;ответ 6;ключ;пояснение;рисунок");
}
