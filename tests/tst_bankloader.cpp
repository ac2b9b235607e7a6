#include "bankerror.h"
#include "bankloader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString fixture(const char *name)
{
    return QStringLiteral(FIXTURES_DIR "/loading/") + QString::fromLatin1(name);
}

bool writeFile(const QString &path, QByteArrayView bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes.data(), bytes.size()) == bytes.size();
}

// A multiple of any power-of-two read size up to 1 MiB, so the boundary cases
// straddle a chunk boundary of the loader whatever its chunk size.
constexpr qsizetype Chunk = 1 << 20;

// LoadBank() reads from the current directory, so a test that changes it must
// put it back even when it fails half-way.
class CurrentDirGuard
{
public:
    CurrentDirGuard()
        : m_saved(QDir::currentPath())
    { }
    ~CurrentDirGuard() { QDir::setCurrent(m_saved); }
    Q_DISABLE_COPY_MOVE(CurrentDirGuard)

private:
    QString m_saved;
};

} // namespace

class TestBankLoader : public QObject
{
    Q_OBJECT

private slots:
    void decodesFixture_data();
    void decodesFixture();
    void codePage_data();
    void codePage();
    void utf8WithoutMark();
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
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<int>("lines");

    const QString text = QStringLiteral("[1]\r\nque=Привет\r\n");
    const QString utf8 = QStringLiteral("UTF-8");
    const QString codePage = QString::fromLatin1(TAIGUS_BANK_CODEPAGE);
    QTest::newRow("UTF-8 mark") << fixture("utf8-mark.tgq") << text << utf8 << 2;
    QTest::newRow("UTF-16 LE mark") << fixture("utf16le-mark.tgq") << text << QStringLiteral("UTF-16LE") << 2;
    QTest::newRow("UTF-16 BE mark") << fixture("utf16be-mark.tgq") << text << QStringLiteral("UTF-16BE") << 2;
    // Only the first mark is skipped; a second one is part of the text.
    QTest::newRow("second mark stays a character")
        << fixture("utf8-mark-twice.tgq") << QString(QChar(0xFEFF) + text) << utf8 << 2;
    QTest::newRow("mark only") << fixture("mark-only.tgq") << QString() << utf8 << 0;
    QTest::newRow("empty file") << fixture("empty.tgq") << QString() << codePage << 0;

    QTest::newRow("lone CR at the very end")
        << fixture("cr-at-end.tgq") << QStringLiteral("que=a\r\n") << codePage << 1;
    QTest::newRow("nothing added at the end")
        << fixture("no-break-at-end.tgq") << QStringLiteral("que=a") << codePage << 1;
    QTest::newRow("mixed breaks, CR CR LF and LF CR are two each")
        << fixture("breaks-mixed.tgq") << QStringLiteral("a\r\nb\r\nc\r\nd\r\n\r\ne\r\n\r\nf") << codePage << 8;

    QTest::newRow("invalid UTF-8 after mark") << fixture("utf8-invalid.tgq") << QString() << utf8 << 0;
    QTest::newRow("UTF-8 sequence cut off by end of file")
        << fixture("utf8-truncated-at-end.tgq") << QString() << utf8 << 0;
    // The whole file is decoded before the NUL cuts it, so bad bytes behind it still count.
    QTest::newRow("invalid UTF-8 after NUL") << fixture("utf8-invalid-after-nul.tgq") << QString() << utf8 << 0;
    QTest::newRow("NUL ends the text") << fixture("nul.tgq") << QStringLiteral("que=a\r\n") << codePage << 1;
    QTest::newRow("NUL ends UTF-16 text")
        << fixture("nul-utf16le.tgq") << QStringLiteral("que=а") << QStringLiteral("UTF-16LE") << 1;
}

void TestBankLoader::decodesFixture()
{
    QFETCH(QString, file);
    QFETCH(QString, expected);
    QFETCH(QString, encoding);
    QFETCH(int, lines);
    QVERIFY2(QFileInfo::exists(file), qPrintable(file));

    const LoadedBank loaded = LoadBank(file);
    QCOMPARE(loaded.text, expected);
    QCOMPARE(loaded.encoding, encoding);
    QCOMPARE(loaded.byteOrderMark, encoding != QString::fromLatin1(TAIGUS_BANK_CODEPAGE));
    QCOMPARE(loaded.lineCount, lines);
}

void TestBankLoader::codePage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("misreadUtf8Line");

    QTest::newRow("Russian") << QStringLiteral("[1]\r\nque=Привет\r\n") << 0;
    QTest::newRow("ASCII") << QStringLiteral("[1]\r\nque=Hello\r\n") << 0;
}

void TestBankLoader::codePage()
{
    QFETCH(QString, text);
    QFETCH(int, misreadUtf8Line);

    QStringEncoder encoder(TAIGUS_BANK_CODEPAGE);
    QVERIFY(encoder.isValid());
    const LoadedBank loaded = decodeBank(QByteArray(encoder.encode(text)));
    QCOMPARE(loaded.text, text);
    QCOMPARE(loaded.encoding, QString::fromLatin1(TAIGUS_BANK_CODEPAGE));
    QVERIFY(!loaded.byteOrderMark);
    QCOMPARE(loaded.misreadUtf8Line, misreadUtf8Line);
}

void TestBankLoader::utf8WithoutMark()
{
    // Read in the code page, as a bank without a mark always is; the line of
    // its first non-ASCII character is kept for the warning.
    const QByteArray bytes = QByteArray("[1]\r\n").repeated(2) + QStringLiteral("que=Привет\r\n").toUtf8();
    const LoadedBank loaded = decodeBank(bytes);
    QCOMPARE(loaded.text, QStringDecoder(TAIGUS_BANK_CODEPAGE).decode(bytes).operator QString());
    QCOMPARE(loaded.misreadUtf8Line, 3);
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
    QCOMPARE(LoadBank(file).text, QStringLiteral("[1]\r\nque=a\r\n\r\nres=1 0\r\n"));
}

void TestBankLoader::chunkBoundary_data()
{
    QTest::addColumn<QByteArray>("mark");
    QTest::addColumn<QByteArray>("fillerUnit");
    QTest::addColumn<QByteArray>("before"); // its last byte is the last of the first chunk
    QTest::addColumn<QByteArray>("after"); // the start of the second chunk
    QTest::addColumn<QString>("tail"); // the text after the filler; null if the whole text must be empty

    const QByteArray none;
    const QByteArray utf8Mark("\xEF\xBB\xBF");
    const QByteArray utf16LeMark("\xFF\xFE");
    const QByteArray a("a");
    const QByteArray a16("a\0", 2);

    QTest::newRow("CR | LF") << none << a << QByteArray("\r") << QByteArray("\nb") << QStringLiteral("\r\nb");
    QTest::newRow("CR | CR") << none << a << QByteArray("\r") << QByteArray("\rb") << QStringLiteral("\r\n\r\nb");
    QTest::newRow("CR | end of file") << none << a << QByteArray("\r") << QByteArray() << QStringLiteral("\r\n");
    QTest::newRow("x | NUL") << none << a << QByteArray("x") << QByteArray("\0y", 2) << QStringLiteral("x");
    QTest::newRow("UTF-8 CR | LF") << utf8Mark << a << QByteArray("\r") << QByteArray("\n") << QStringLiteral("\r\n");
    QTest::newRow("UTF-8 2 bytes 1 | 1") << utf8Mark << a << QByteArray("\xD0")
                                         << QByteArray("\x9F"
                                                       "b")
                                         << QStringLiteral("Пb");
    QTest::newRow("UTF-8 3 bytes 1 | 2") << utf8Mark << a << QByteArray("\xE2") << QByteArray("\x82\xAC")
                                         << QStringLiteral("€");
    QTest::newRow("UTF-8 3 bytes 2 | 1") << utf8Mark << a << QByteArray("\xE2\x82") << QByteArray("\xAC")
                                         << QStringLiteral("€");
    QTest::newRow("UTF-8 4 bytes 2 | 2") << utf8Mark << a << QByteArray("\xF0\x9F") << QByteArray("\x98\x80")
                                         << QStringLiteral("😀");
    QTest::newRow("UTF-8 invalid byte in second chunk")
        << utf8Mark << a << QByteArray("b") << QByteArray("\xFF") << QString();
    QTest::newRow("UTF-8 sequence cut off by end of file at boundary")
        << utf8Mark << a << QByteArray("\xD0") << QByteArray() << QString();
    QTest::newRow("UTF-16 LE CR | LF") << utf16LeMark << a16 << QByteArray("\r\0", 2) << QByteArray("\n\0", 2)
                                       << QStringLiteral("\r\n");
    QTest::newRow("UTF-16 LE surrogate pair split")
        << utf16LeMark << a16 << QByteArray("\x3D\xD8") << QByteArray("\x00\xDE", 2) << QStringLiteral("😀");
}

void TestBankLoader::chunkBoundary()
{
    QFETCH(QByteArray, mark);
    QFETCH(QByteArray, fillerUnit);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QString, tail);

    const qsizetype fillerBytes = Chunk - mark.size() - before.size();
    QCOMPARE(fillerBytes % fillerUnit.size(), 0);
    const QByteArray bytes = mark + fillerUnit.repeated(fillerBytes / fillerUnit.size()) + before + after;
    QCOMPARE(bytes.indexOf(before, Chunk - before.size()) + before.size(), Chunk);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QString::fromLatin1(BankFileName));
    QVERIFY(writeFile(path, bytes));

    const QString expected = tail.isNull() ? QString() : QString(fillerBytes / fillerUnit.size(), u'a') + tail;
    const QString text = LoadBank(path).text;
    QCOMPARE(text.size(), expected.size());
    QCOMPARE(text, expected);
}

void TestBankLoader::readsFromCurrentDirectory()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    CurrentDirGuard guard;
    QVERIFY(QDir::setCurrent(dir.path()));

    const QString expectedPath = QDir(dir.path()).canonicalPath() + QStringLiteral("/questions.tgq");
    try {
        LoadBank();
        QFAIL("no error without a bank file");
    } catch (const BankError &error) {
        QVERIFY2(error.message().contains(expectedPath), qPrintable(error.message()));
    }

    QVERIFY(writeFile(dir.filePath(QStringLiteral("questions.tgq")), "[1]\nque=a\n"));
    QCOMPARE(LoadBank().text, QStringLiteral("[1]\r\nque=a\r\n"));
}

void TestBankLoader::unreadableFile_data()
{
    QTest::addColumn<bool>("makeDirectory");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing") << false << QStringLiteral("не найден");
    QTest::newRow("directory") << true << QStringLiteral("папка");
}

void TestBankLoader::unreadableFile()
{
    QFETCH(bool, makeDirectory);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = QDir(dir.path()).canonicalPath() + QStringLiteral("/questions.tgq");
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
        QCOMPARE(QString::fromUtf8(error.what()), message);
    }
}

QTEST_GUILESS_MAIN(TestBankLoader)
#include "tst_bankloader.moc"
