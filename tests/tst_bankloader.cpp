/*
 * Checks how the bank loader turns a file's bytes into text with CR LF breaks, an encoding name, a
 * line count and a list of located faults. Three entry points are compared: decodeBank() works on
 * bytes in memory, readBank() on a path, and both return the faults, while LoadBank() throws a
 * BankError that describes them. Tables of rows feed most tests, with input from stored fixtures
 * or from bytes written to a temporary directory. The current directory is the one piece of
 * process-wide state touched here, so the tests that change it hold a guard that restores it.
 */
#include "bankbuilder.h"
#include "bankerror.h"
#include "bankloader.h"
#include "hostilefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <future>

namespace {

// The directory is joined to the prefix at compile time, so FIXTURES_DIR has to be a string
// literal. Names go through Latin-1, so a Cyrillic file name would come out wrong.
QString fixture(const char *name)
{
    return QStringLiteral(FIXTURES_DIR "/loading/") + QString::fromLatin1(name);
}

// A short write counts as failure too, so a test never goes on with a file known to be cut. The
// file is closed when the function returns, before the loader opens it.
bool writeFile(const QString &path, QByteArrayView bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes.data(), bytes.size()) == bytes.size();
}

QByteArrayList places(const LoadedBank &loaded)
{
    QByteArrayList out;
    for (const TextFault &fault : loaded.faults)
        out << QByteArray::number(fault.line) + ':' + QByteArray::number(fault.column);
    return out;
}

// A multiple of any power-of-two read size up to 1 MiB, so the boundary cases
// straddle a chunk boundary of the loader whatever its chunk size.
constexpr qsizetype Chunk = 1 << 20;

// LoadBank() reads from the current directory, so a test that changes it must
// put it back even when it fails half-way.
class CurrentDirGuard
{
public:
    // Must be constructed before QDir::setCurrent(), or it would remember the changed directory.
    CurrentDirGuard()
        : m_saved(QDir::currentPath())
    { }
    // Runs on every return from the test, including the early ones hidden in QVERIFY and QFAIL.
    ~CurrentDirGuard() { QDir::setCurrent(m_saved); }
    Q_DISABLE_COPY_MOVE(CurrentDirGuard)

private:
    QString m_saved;
};

// An aggregate, so a table row can write the whole expected result in braces.
struct Decoded
{
    QString text;
    QString encoding;
    // A last line without a break counts as a line; an empty text has 0.
    int lines;
    QByteArrayList faults; // "line:column" of each
};

} // namespace

// Lets a test table hold Decoded values. The macro has to stand outside any namespace, hence after
// the closing brace above.
Q_DECLARE_METATYPE(Decoded)

class TestBankLoader : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls a slot ending in _data first to fill the table, then runs the slot without the
    // suffix once per row. Column names and types must match the QFETCH calls there.
    void decodesFixture_data();
    void decodesFixture();
    void encodingDetection_data();
    void encodingDetection();
    void textFaults_data();
    void textFaults();
    void manyFaults();
    void hostileFiles();
    void sameTextForEveryLineBreakStyle_data();
    void sameTextForEveryLineBreakStyle();
    void chunkBoundary_data();
    void chunkBoundary();
    void readsFromCurrentDirectory();
    void unreadableFile_data();
    void unreadableFile();
};

void TestBankLoader::decodesFixture_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Decoded>("expected");

    // The mark rows share this text, so between them only the encoding may differ.
    const QString text = QStringLiteral("[1]\r\nque=Привет\r\n");
    const QString utf8 = QStringLiteral("UTF-8");
    const QString utf16le = QStringLiteral("UTF-16LE");
    const QString codePage = QString::fromLatin1(TAIGUS_BANK_CODEPAGE);
    auto row = [](const char *name, const char *file, const Decoded &expected) {
        QTest::newRow(name) << fixture(file) << expected;
    };
    row("UTF-8 mark", "utf8-mark.tgq", {text, utf8, 2, {}});
    row("UTF-16 LE mark", "utf16le-mark.tgq", {text, utf16le, 2, {}});
    row("UTF-16 BE mark", "utf16be-mark.tgq", {text, QStringLiteral("UTF-16BE"), 2, {}});
    // Only the first mark is skipped; a second one is part of the text.
    row("second mark stays a character", "utf8-mark-twice.tgq", {QChar(0xFEFF) + text, utf8, 2, {}});
    // A mark alone settles the encoding although there is no text and no line.
    row("mark only", "mark-only.tgq", {QString(), utf8, 0, {}});
    row("empty file", "empty.tgq", {QString(), codePage, 0, {}});

    // The CR becomes a full CR LF, and no empty second line is counted after it.
    row("lone CR at the very end", "cr-at-end.tgq", {QStringLiteral("que=a\r\n"), codePage, 1, {}});
    row("nothing added at the end", "no-break-at-end.tgq", {QStringLiteral("que=a"), codePage, 1, {}});
    // Seven breaks and the unterminated "f" make 8 lines; two of the lines are empty, after "d"
    // and after "e".
    row("mixed breaks, CR CR LF and LF CR are two each", "breaks-mixed.tgq",
        {QStringLiteral("a\r\nb\r\nc\r\nd\r\n\r\ne\r\n\r\nf"), codePage, 8, {}});

    // What is not text is located and stands as U+FFFD; the rest is read on.
    row("invalid UTF-8 after mark", "utf8-invalid.tgq", {QStringLiteral("que=Пр\uFFFD(\r\n"), utf8, 1, {"1:7"}});
    // The cut-off sequence puts no U+FFFD in the text but is still a fault. It is placed just past
    // the last character: "que=Пр" has 6, so column 7.
    row("UTF-8 sequence cut off by end of file", "utf8-truncated-at-end.tgq",
        {QStringLiteral("que=Пр"), utf8, 1, {"1:7"}});
    // The NUL and the invalid byte take one column each: "que=a" fills columns 1 to 5, the faults
    // are at 6 and 7.
    row("NUL and invalid UTF-8 after it", "utf8-invalid-after-nul.tgq",
        {QStringLiteral("que=a\uFFFD\uFFFD"), utf8, 1, {"1:6", "1:7"}});
    row("NUL", "nul.tgq", {QStringLiteral("que=a\r\n\uFFFDque=b\r\n"), codePage, 2, {"2:1"}});
    // Columns count characters, not bytes: five two-byte characters come before the NUL, which is
    // at column 6.
    row("NUL in UTF-16", "nul-utf16le.tgq", {QStringLiteral("que=а\uFFFDque=б"), utf16le, 1, {"1:6"}});
}

// Uses readBank() because the rows with faults need the decoded result back, where LoadBank()
// would throw.
void TestBankLoader::decodesFixture()
{
    QFETCH(QString, file);
    QFETCH(Decoded, expected);
    QVERIFY2(QFileInfo::exists(file), qPrintable(file));

    const LoadedBank loaded = readBank(file);
    QCOMPARE(loaded.text, expected.text);
    QCOMPARE(loaded.encoding, expected.encoding);
    // Works only because each row here that expects a UTF encoding has a mark and each code-page
    // row has none. A fixture in UTF-8 without a mark would need a column of its own for this.
    QCOMPARE(loaded.byteOrderMark, expected.encoding != QString::fromLatin1(TAIGUS_BANK_CODEPAGE));
    QCOMPARE(loaded.lineCount, expected.lines);
    QCOMPARE(places(loaded), expected.faults);
    QCOMPARE(loaded.faultTotal, expected.faults.size());
}

// The rule behind the rows: without a mark, a file is UTF-8 only if it holds something beyond
// ASCII and is valid UTF-8 to its last byte. Anything else is read in the code page.
void TestBankLoader::encodingDetection_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("encoding");

    const QString codePage = QString::fromLatin1(TAIGUS_BANK_CODEPAGE);
    const QString utf8 = QStringLiteral("UTF-8");
    const QString russian = QStringLiteral("[1]\r\nque=Привет, мир\r\n");
    const QString ascii = QStringLiteral("[1]\r\nque=Hello\r\n");
    // Far past the loader's first chunk, so the choice is made on the whole file.
    const QString longAscii = QString(100'000, u'a') + LineBreak.toString();

    QTest::newRow("UTF-8 without a mark") << russian.toUtf8() << russian << utf8;
    QTest::newRow("code page without a mark") << encodedText(russian, BankEncoding::CodePage) << russian << codePage;
    QTest::newRow("ASCII alone: the code page") << ascii.toUtf8() << ascii << codePage;
    QTest::newRow("UTF-8 letters only after the first chunk")
        << QString(longAscii + russian).toUtf8() << QString(longAscii + russian) << utf8;
    QTest::newRow("code-page letters only after the first chunk")
        << encodedText(longAscii + russian, BankEncoding::CodePage) << QString(longAscii + russian) << codePage;
    // One broken sequence makes the whole file the code page's, as before.
    const QByteArray brokenUtf8 = russian.toUtf8() + "\xFF";
    // The expected text is the UTF-8 bytes misread in the code page, garbled letters included.
    // decode() returns a proxy object, so it is converted to QString explicitly to fit the column.
    QTest::newRow("UTF-8 with one broken byte")
        << brokenUtf8 << QStringDecoder(TAIGUS_BANK_CODEPAGE).decode(brokenUtf8).operator QString() << codePage;
    // Drops the second byte of the final "т", leaving its lead byte alone. After a mark this would
    // be a fault in a UTF-8 file; without one it decides for the code page.
    const QByteArray cutOff = QStringLiteral("que=Привет").toUtf8().chopped(1);
    // The first chunk looks like UTF-8, the end does not: read again in the code page.
    const QByteArray brokenLate = QString(russian + longAscii).toUtf8() + "\xFF";
    QTest::newRow("UTF-8 broken only after the first chunk")
        << brokenLate << QStringDecoder(TAIGUS_BANK_CODEPAGE).decode(brokenLate).operator QString() << codePage;
    QTest::newRow("UTF-8 cut off at the end")
        << cutOff << QStringDecoder(TAIGUS_BANK_CODEPAGE).decode(cutOff).operator QString() << codePage;
    QTest::newRow("UTF-8 with a mark") << bankBytes(russian, BankEncoding::Utf8WithMark) << russian << utf8;
}

void TestBankLoader::encodingDetection()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(QString, encoding);

    // From memory, and from a file, which is read a second time when it turns out to be UTF-8.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("bank.tgq"));
    QVERIFY(writeFile(path, bytes));
    for (const LoadedBank &loaded : {decodeBank(bytes), LoadBank(path)}) {
        QCOMPARE(loaded.text, text);
        QCOMPARE(loaded.encoding, encoding);
        QCOMPARE(loaded.faultTotal, 0);
        // Breaks plus one for an unterminated last line: "[1]", break, "que=Hello", break gives 2,
        // and the cut-off "que=Привет" gives 0 + 1. This holds for non-empty text only, as an
        // empty file has 0 lines.
        QCOMPARE(loaded.lineCount, int(text.count(LineBreak)) + (text.endsWith(LineBreak) ? 0 : 1));
    }
}

void TestBankLoader::textFaults_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("faults"); // "line:column message part"

    // Six questions; question 5's header is on line 31, its wording on 32.
    QByteArray nulBank = bankBytes(makeBank(standardQuestions(6)), BankEncoding::Utf8WithMark);
    // The length is given because the literal contains a NUL: 4 bytes for "que=", 12 for six
    // Cyrillic letters, then NUL, space and "5" make 19. In characters the NUL follows 4 + 6, so
    // it is at column 11.
    nulBank.replace(QByteArray("que=Вопрос 5"), QByteArray("que=Вопрос\0 5", 19));
    QTest::newRow("NUL in question 5") << nulBank << QStringList {QStringLiteral("32:11 нулевой байт")};

    const QByteArray utf16Mark("\xFF\xFE");
    QTest::newRow("odd-length UTF-16") << utf16Mark + QByteArray("a\0\r\0\n\0b\0c", 9)
                                       << QStringList {QStringLiteral("2:2 нечётное число байтов")};
    // The bytes 3D D8 are the high surrogate D83D, followed by "b" instead of a low one. The
    // literal is split because "b" is a hex digit and would be read as part of the \xD8 escape.
    QTest::newRow("lone high surrogate") << utf16Mark
            + QByteArray("a\0\x3D\xD8"
                         "b\0",
                6) << QStringList {QStringLiteral("1:2 одиночный суррогат")};
    QTest::newRow("lone low surrogate after a break")
        << utf16Mark + QByteArray("a\0\n\0\x00\xDE", 6) << QStringList {QStringLiteral("2:1 одиночный суррогат")};
    QTest::newRow("high surrogate at the end")
        << utf16Mark + QByteArray("a\0\x3D\xD8", 4) << QStringList {QStringLiteral("1:2 одиночный суррогат")};
    // DC00 before D800 is a low surrogate before a high one. The wrong order makes no pair, so
    // each is a fault of its own.
    QTest::newRow("two lone surrogates in UTF-16 BE") << QByteArray("\xFE\xFF\xDC\x00\xD8\x00",
        6) << QStringList {QStringLiteral("1:1 одиночный суррогат"), QStringLiteral("1:2 одиночный суррогат")};
    // D0 9F is a valid "П" in column 1. C0 and AF can't begin a character there, so each byte is a
    // separate fault, at columns 2 and 3.
    QTest::newRow("broken UTF-8 on line 3")
        << QByteArray("\xEF\xBB\xBF"
                      "a\r\nb\n\xD0\x9F\xC0\xAF!")
        << QStringList {QStringLiteral("3:2 недопустимая последовательность байтов UTF-8"),
               QStringLiteral("3:3 недопустимая последовательность")};
    // ED A0 80 would encode the surrogate D800, which UTF-8 does not allow. All three bytes are
    // reported one by one.
    QTest::newRow("surrogate written in UTF-8")
        << QByteArray("\xEF\xBB\xBF"
                      "\xED\xA0\x80")
        << QStringList {QStringLiteral("1:1 недопустимая"), QStringLiteral("1:2 недопустимая"),
               QStringLiteral("1:3 недопустимая")};
}

void TestBankLoader::textFaults()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, faults);

    const LoadedBank loaded = decodeBank(bytes);
    // Has to come before the loop, which indexes the loader's list by the expected count.
    QCOMPARE(loaded.faultTotal, faults.size());
    for (qsizetype i = 0; i < faults.size(); ++i) {
        const TextFault &got = loaded.faults.at(i);
        const QString place = QStringLiteral("%1:%2").arg(got.line).arg(got.column);
        // The space after the place keeps "1:1" from matching an expected "1:10". section() from
        // field 1 on yields all after the first space, which need only be part of the message.
        QVERIFY2(faults[i].startsWith(place + u' ') && got.message.contains(faults[i].section(u' ', 1)),
            qPrintable(place + u' ' + got.message + QStringLiteral(" ≠ ") + faults[i]));
    }

    // The window is given no bank but a message naming the file and the place.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("bank.tgq"));
    QVERIFY(writeFile(path, bytes));
    try {
        LoadBank(path);
        QFAIL("a file that is not text was loaded");
    } catch (const BankError &error) {
        // decodeBank() saw the same bytes, so its first fault is the one LoadBank() must name.
        // Each row therefore needs at least one fault, or front() would have nothing to return.
        const TextFault &first = loaded.faults.front();
        QVERIFY2(error.message().contains(QFileInfo(path).absoluteFilePath()), qPrintable(error.message()));
        QVERIFY2(error.message().contains(QStringLiteral("строка %1, столбец %2: ").arg(first.line).arg(first.column)),
            qPrintable(error.message()));
    }
}

void TestBankLoader::manyFaults()
{
    // Only the first ones are kept; the count goes on, and the window says how many more.
    const QByteArray bytes = QByteArray("a\0\n", 3).repeated(150);
    // Each of the 150 lines is "a", NUL and LF, so it has exactly one fault.
    const LoadedBank loaded = decodeBank(bytes);
    QCOMPARE(loaded.faultTotal, 150);
    QCOMPARE(loaded.faults.size(), LoadedBank::FaultLimit);
    // With one fault per line, the last one kept lies on the line whose number equals the limit.
    // That shows the first faults are kept, not the latest.
    QCOMPARE(loaded.faults.back().line, int(LoadedBank::FaultLimit));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bank.tgq"));
    QVERIFY(writeFile(path, bytes));
    try {
        LoadBank(path);
        QFAIL("a file that is not text was loaded");
    } catch (const BankError &error) {
        // The count comes from all 150 faults: 145 here leaves 5 for the message to describe
        // itself.
        QVERIFY2(error.message().contains(QStringLiteral("…и ещё 145.")), qPrintable(error.message()));
    }
}

void TestBankLoader::hostileFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const HostileFile &file : makeHostileFiles(QDir(dir.path()))) {
        // In a thread, so a file that blocks or never ends fails the test instead of hanging it.
        auto refusal = std::async(std::launch::async, [path = file.path]() -> QString {
            try {
                LoadBank(path);
            } catch (const BankError &error) {
                return error.message();
            }
            // An empty string means the loader accepted the file; the checks on the message below
            // then fail.
            return {};
        });
        // qFatal() ends the process on purpose. Returning from the test would destroy the future,
        // and one made by std::async waits in its destructor for the thread, so the test would
        // hang after all.
        if (refusal.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
            qFatal("%s: the loader hangs", qPrintable(file.name));
        const QString message = refusal.get();
        QVERIFY2(message.contains(QStringLiteral("«%1»").arg(file.path)), qPrintable(file.name + (u' ' + message)));
        QVERIFY2(message.contains(file.reason), qPrintable(file.name + (u' ' + message)));
    }
}

void TestBankLoader::sameTextForEveryLineBreakStyle_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("LF") << fixture("breaks-lf.tgq");
    QTest::newRow("CR") << fixture("breaks-cr.tgq");
    QTest::newRow("CR LF") << fixture("breaks-crlf.tgq");
}

void TestBankLoader::sameTextForEveryLineBreakStyle()
{
    QFETCH(QString, file);
    // The empty line must survive in all three styles, so two breaks in a row may not be merged
    // into one.
    QCOMPARE(LoadBank(file).text, QStringLiteral("[1]\r\nque=a\r\n\r\nres=1 0\r\n"));
}

// Each row places one delicate byte sequence across the end of the first chunk. The loader has to
// carry its state over the gap and give the same text as if the bytes had come in one piece.
void TestBankLoader::chunkBoundary_data()
{
    QTest::addColumn<QByteArray>("mark");
    QTest::addColumn<QByteArray>("fillerUnit");
    QTest::addColumn<QByteArray>("before"); // its last byte is the last of the first chunk
    QTest::addColumn<QByteArray>("after"); // the start of the second chunk
    QTest::addColumn<QString>("tail"); // the text after the filler
    QTest::addColumn<int>("faults");

    const QByteArray none;
    const QByteArray utf8Mark("\xEF\xBB\xBF");
    const QByteArray utf16LeMark("\xFF\xFE");
    const QByteArray a("a");
    // The size is explicit because the constructor would otherwise stop at the NUL and give one
    // byte.
    const QByteArray a16("a\0", 2);

    // The CR is seen before its LF has been read, yet the two must give one break. In the next row
    // the second byte is another CR, which makes two.
    QTest::newRow("CR | LF") << none << a << QByteArray("\r") << QByteArray("\nb") << QStringLiteral("\r\nb") << 0;
    QTest::newRow("CR | CR") << none << a << QByteArray("\r") << QByteArray("\rb") << QStringLiteral("\r\n\r\nb") << 0;
    // There is no second chunk to complete the CR, so the break has to be written at the end of
    // the file.
    QTest::newRow("CR | end of file") << none << a << QByteArray("\r") << QByteArray() << QStringLiteral("\r\n") << 0;
    QTest::newRow("x | NUL") << none << a << QByteArray("x") << QByteArray("\0y", 2) << QStringLiteral("x\uFFFDy") << 1;
    QTest::newRow("UTF-8 CR | LF") << utf8Mark << a << QByteArray("\r") << QByteArray("\n") << QStringLiteral("\r\n")
                                   << 0;
    QTest::newRow("UTF-8 2 bytes 1 | 1") << utf8Mark << a << QByteArray("\xD0")
                                         << QByteArray("\x9F"
                                                       "b")
                                         << QStringLiteral("Пb") << 0;
    QTest::newRow("UTF-8 3 bytes 1 | 2") << utf8Mark << a << QByteArray("\xE2") << QByteArray("\x82\xAC")
                                         << QStringLiteral("€") << 0;
    QTest::newRow("UTF-8 3 bytes 2 | 1") << utf8Mark << a << QByteArray("\xE2\x82") << QByteArray("\xAC")
                                         << QStringLiteral("€") << 0;
    QTest::newRow("UTF-8 4 bytes 2 | 2") << utf8Mark << a << QByteArray("\xF0\x9F") << QByteArray("\x98\x80")
                                         << QStringLiteral("😀") << 0;
    QTest::newRow("UTF-8 invalid byte in second chunk")
        << utf8Mark << a << QByteArray("b") << QByteArray("\xFF") << QStringLiteral("b\uFFFD") << 1;
    // As with the truncated fixture, the incomplete sequence is counted as a fault but leaves
    // nothing in the text.
    QTest::newRow("UTF-8 sequence cut off by end of file at boundary")
        << utf8Mark << a << QByteArray("\xD0") << QByteArray() << QStringLiteral("") << 1;
    QTest::newRow("UTF-16 LE CR | LF") << utf16LeMark << a16 << QByteArray("\r\0", 2) << QByteArray("\n\0", 2)
                                       << QStringLiteral("\r\n") << 0;
    // The pair D83D DE00 is cut between its two units, so the first must be held back until the
    // next chunk shows whether a low surrogate follows.
    QTest::newRow("UTF-16 LE surrogate pair split")
        << utf16LeMark << a16 << QByteArray("\x3D\xD8") << QByteArray("\x00\xDE", 2) << QStringLiteral("😀") << 0;
    QTest::newRow("UTF-16 LE high surrogate | no low one")
        << utf16LeMark << a16 << QByteArray("\x3D\xD8") << QByteArray("b\0", 2) << QStringLiteral("\uFFFDb") << 1;
    // The split letter is the only one beyond ASCII, so the choice of UTF-8 itself depends on
    // joining bytes from both chunks.
    QTest::newRow("UTF-8 without a mark 2 bytes 1 | 1") << none << a << QByteArray("\xD0")
                                                        << QByteArray("\x9F"
                                                                      "b")
                                                        << QStringLiteral("Пb") << 0;
}

void TestBankLoader::chunkBoundary()
{
    QFETCH(QByteArray, mark);
    QFETCH(QByteArray, fillerUnit);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QString, tail);
    QFETCH(int, faults);

    // Mark, filler and "before" together fill exactly one chunk. For a UTF-16 row that leaves
    // 1048576 - 2 - 2 = 1048572 bytes of filler.
    const qsizetype fillerBytes = Chunk - mark.size() - before.size();
    // A remainder would shorten the filler and shift the tested bytes off the boundary.
    QCOMPARE(fillerBytes % fillerUnit.size(), 0);
    const QByteArray bytes = mark + fillerUnit.repeated(fillerBytes / fillerUnit.size()) + before + after;
    // Confirms that "before" ends exactly at the boundary, so a row can't pass without testing the
    // split.
    QCOMPARE(bytes.indexOf(before, Chunk - before.size()) + before.size(), Chunk);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QString::fromLatin1(BankFileName));
    QVERIFY(writeFile(path, bytes));

    const QString expected = QString(fillerBytes / fillerUnit.size(), u'a') + tail;
    const LoadedBank loaded = readBank(path);
    // Compared first, so that a lost or added character shows as two numbers before two strings of
    // up to a million characters are compared.
    QCOMPARE(loaded.text.size(), expected.size());
    QCOMPARE(loaded.text, expected);
    QCOMPARE(loaded.faultTotal, faults);
}

void TestBankLoader::readsFromCurrentDirectory()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Declared after dir and so destroyed before it: the process leaves the temporary directory
    // before that is removed.
    CurrentDirGuard guard;
    QVERIFY(QDir::setCurrent(dir.path()));

    // The path is made canonical because the temporary directory may be reached through a symbolic
    // link, while the message names the resolved path.
    const QString expectedPath = QDir(dir.path()).canonicalPath() + QStringLiteral("/questions.tgq");
    try {
        LoadBank();
        QFAIL("no error without a bank file");
    } catch (const BankError &error) {
        QVERIFY2(error.message().contains(expectedPath), qPrintable(error.message()));
    }

    // The same call that has just failed must now succeed, with the LF breaks turned into CR LF.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("questions.tgq")), "[1]\nque=a\n"));
    QCOMPARE(LoadBank().text, QStringLiteral("[1]\r\nque=a\r\n"));
}

void TestBankLoader::unreadableFile_data()
{
    QTest::addColumn<bool>("makeDirectory");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing") << false << QStringLiteral("не найден");
    QTest::newRow("directory") << true << QStringLiteral("это папка, а не файл");
}

void TestBankLoader::unreadableFile()
{
    QFETCH(bool, makeDirectory);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = QDir(dir.path()).canonicalPath() + QStringLiteral("/questions.tgq");
    // A directory under the bank's own name exists but can't be read as a file, so it needs a
    // reason different from "missing".
    if (makeDirectory)
        QVERIFY(QDir().mkdir(path));

    // A relative name must still be reported with its full path.
    CurrentDirGuard guard;
    QVERIFY(QDir::setCurrent(dir.path()));
    try {
        LoadBank(QStringLiteral("questions.tgq"));
        QFAIL("no error");
    } catch (const BankError &error) {
        const QString message = error.message();
        QVERIFY2(message.contains(path), qPrintable(message));
        QVERIFY2(message.contains(reason), qPrintable(message));
        // what() must carry the same text in UTF-8, for callers that know only std::exception.
        QCOMPARE(QString::fromUtf8(error.what()), message);
    }
}

// Runs the tests with a QCoreApplication, so no display is needed. The include after it is
// required because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TestBankLoader)
#include "tst_bankloader.moc"
