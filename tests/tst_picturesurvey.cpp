// The pictures the trainer cannot show, told once as it starts: found
// without decoding or loading an image plugin, counted by file, listed as
// taigus-check lists them, and never at odds with the checker.

#include "bankbuilder.h"
#include "pictureloader.h"
#include "picturesurvey.h"
#include "questionbank.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Compares what surveyPictures() reports with exact counts, texts and line numbers, using a
// temporary folder of sound and broken pictures. initTestCase() makes the pictures once; the tests
// then add only banks of their own, so the pictures stay the same for all of them. Each test
// passes one list of pictures through bankWith() twice: to write a bank whose path the survey is
// given, and to get the questions themselves. The look at loaded plugins has to run first, because
// a plugin loaded by an earlier decoding would still be mapped.
const QString Fixture = QStringLiteral(FIXTURES_DIR "/pictures/halves-40x20.webp");

// Ends the whole run on failure, since QVERIFY cannot return from a function that must give back
// bytes.
QByteArray fixtureBytes()
{
    QFile file(Fixture);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(Fixture));
    return file.readAll();
}

// The shared objects of this process whose path holds part.
QStringList mapped(const char *part)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/maps");
    QStringList out;
    // One library is mapped in several pieces, each with its own line, so a path already listed is
    // skipped. The path runs from the first slash to the end of the line; memory that belongs to
    // no file has none and is passed over.
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const qsizetype path = line.indexOf('/');
        if (path >= 0 && line.contains(part) && !out.contains(QString::fromUtf8(line.sliced(path))))
            out << QString::fromUtf8(line.sliced(path));
    }
    return out;
}

// A bank of one question per picture ("" for none), two answers each.
QString bankWith(const QStringList &pictures)
{
    QList<BankQuestion> questions;
    for (int q = 1; q <= pictures.size(); ++q) {
        questions << sampleQuestion(q, QStringLiteral("Вопрос номер %1?").arg(q), 2);
        questions.back().picture = pictures[q - 1];
    }
    return makeBank(questions);
}

} // namespace

class TestPictureSurvey : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // First: nothing before it may have decoded a picture.
    void loadsNoImagePlugin();
    void survey_data();
    void survey();
    void capsTheLines();
    void agreesWithTheChecker();

private:
    QString put(const QString &name, const QByteArray &bytes);
    QString writeBank(const QString &name, const QStringList &pictures);

    QTemporaryDir m_dir;
};

// The file is closed on return, so the survey and the checker can read it at once. A file of the
// same name is replaced, as survey.tgq is for each row of survey().
QString TestPictureSurvey::put(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QString TestPictureSurvey::writeBank(const QString &name, const QStringList &pictures)
{
    return put(name, bankBytes(bankWith(pictures), BankEncoding::Utf8WithMark));
}

void TestPictureSurvey::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("pictures")));
    const QByteArray webp = fixtureBytes();
    put(QStringLiteral("pictures/good.webp"), webp);
    put(QStringLiteral("pictures/webp.jpg"), webp);
    // The fixture has 48 bytes and this copy 38, while its header still promises 48: the mismatch
    // shows without decoding.
    put(QStringLiteral("pictures/cut.webp"), webp.first(webp.size() - 10));
    put(QStringLiteral("pictures/text.png"), "not a picture");
    // Opening a FIFO for reading waits for a writer, and none comes here. Code that opened it
    // before looking at its kind would hang rather than report an error.
    QVERIFY(::mkfifo(QFile::encodeName(m_dir.filePath(QStringLiteral("pictures/fifo.png"))).constData(), 0600) == 0);
    // Cut, with its RIFF length made to agree: only decoding tells.
    QByteArray lying = webp.first(webp.size() - 10);
    // RIFF keeps the number of bytes after its first 8 at offsets 4 to 7, lowest byte first. Here
    // 38 - 8 = 30, so the four bytes become 30, 0, 0, 0 and the header agrees with the shortened
    // file.
    const quint32 length = quint32(lying.size() - 8);
    for (int i = 0; i < 4; ++i)
        lying[4 + i] = char((length >> (8 * i)) & 0xFF);
    put(QStringLiteral("pictures/lying.webp"), lying);
}

void TestPictureSurvey::loadsNoImagePlugin()
{
    // Fifty questions share one sound picture and the last has a cut one. The expected count of 1
    // proves that the files were examined, so the empty plugin list does not come from doing
    // nothing.
    QStringList pictures(50, QStringLiteral("pictures/webp.jpg"));
    pictures << QStringLiteral("pictures/cut.webp");
    const QString bank = writeBank(QStringLiteral("plugins.tgq"), pictures);
    const PictureSurvey survey = surveyPictures(readQuestions(bankWith(pictures)).questions, bank);
    QCOMPARE(survey.unshownPictures, 1);
    QCOMPARE(mapped("/imageformats/"), QStringList());

    // Decoding the first WebP loads its plugin, and no other.
    const LoadedPicture picture = loadPicture(m_dir.filePath(QStringLiteral("pictures/webp.jpg")), QSize(40, 20), 1.0);
    QVERIFY2(picture.error.isEmpty(), qPrintable(picture.error));
    // Checks mapped() as well: if it could not see a loaded plugin, the empty list above would
    // prove nothing. The picture is named .jpg, so finding the WebP plugin alone also shows that
    // the content decided the format.
    const QStringList loaded = mapped("/imageformats/");
    QCOMPARE(loaded.size(), 1);
    QVERIFY2(loaded.front().endsWith(QStringLiteral("/libqwebp.so")), qPrintable(loaded.front()));
}

void TestPictureSurvey::survey_data()
{
    QTest::addColumn<QStringList>("pictures"); // one question each, "" for none
    QTest::addColumn<int>("unshown");
    QTest::addColumn<QStringList>("lines"); // after "FILE:", before "\n"

    const QString folder = m_dir.filePath(QStringLiteral("pictures"));
    // Gives an error line without the bank's path, which survey() puts in front. The picture
    // appears with its full path though the bank holds a relative one: at(6, 1, "missing.png",
    // reason) starts with "6:5: ошибка: Вопрос 1".
    auto at = [&folder](int line, int question, const char *file, const QString &reason) {
        return QStringLiteral("%1:5: ошибка: Вопрос %2: рисунок «%3/%4»: %5")
            .arg(QString::number(line), QString::number(question), folder, QString::fromLatin1(file), reason);
    };

    QTest::newRow("no pictures") << QStringList {{}, {}} << 0 << QStringList();
    QTest::newRow("every picture sound, a WebP named .jpg among them")
        << QStringList {QStringLiteral("pictures/good.webp"), {}, QStringLiteral("pictures/webp.jpg")} << 0
        << QStringList();
    // Sections of 7 lines: question q's picture is on line 7q - 1.
    QTest::newRow("missing, a FIFO, cut short, not a picture")
        << QStringList {QStringLiteral("pictures/missing.png"), QStringLiteral("pictures/good.webp"),
               QStringLiteral("pictures/fifo.png"), QStringLiteral("pictures/cut.webp"),
               QStringLiteral("pictures/text.png")}
        << 4
        << QStringList {at(6, 1, "missing.png", QStringLiteral("файл не найден")),
               at(20, 3, "fifo.png", QStringLiteral("это именованный канал (FIFO), а не файл")),
               at(27, 4, "cut.webp", QStringLiteral("файл WebP оборван: по заголовку в нём 48 байт, а в файле 38")),
               at(34, 5, "text.png", QStringLiteral("это не рисунок в формате PNG, JPEG, WebP, GIF, BMP или SVG"))};
    // The three spellings lead to one file, so the count is 1, and the messages name it the same
    // way. Each question still has its own line: 7 - 1 = 6, 14 - 1 = 13, 21 - 1 = 20.
    QTest::newRow("one bad file, three questions: one picture, three lines")
        << QStringList {QStringLiteral("pictures/text.png"), QStringLiteral("pictures/../pictures/text.png"),
               QStringLiteral("./pictures/text.png")}
        << 1
        << QStringList {
               at(6, 1, "text.png", QStringLiteral("это не рисунок в формате PNG, JPEG, WebP, GIF, BMP или SVG")),
               at(13, 2, "text.png", QStringLiteral("это не рисунок в формате PNG, JPEG, WebP, GIF, BMP или SVG")),
               at(20, 3, "text.png", QStringLiteral("это не рисунок в формате PNG, JPEG, WebP, GIF, BMP или SVG"))};
    // What only decoding finds is left to the moment it is shown.
    QTest::newRow("sound but for its pixels")
        << QStringList {QStringLiteral("pictures/lying.webp")} << 0 << QStringList();
}

void TestPictureSurvey::survey()
{
    QFETCH(QStringList, pictures);
    QFETCH(int, unshown);
    QFETCH(QStringList, lines);

    const QString bank = writeBank(QStringLiteral("survey.tgq"), pictures);
    const PictureSurvey survey = surveyPictures(readQuestions(bankWith(pictures)).questions, bank);
    QCOMPARE(survey.unshownPictures, unshown);
    QCOMPARE(survey.startLine,
        unshown == 0 ? QString() : QStringLiteral("Не показать рисунков: %1 — подробности: taigus-check").arg(unshown));
    QStringList expected;
    for (const QString &line : lines)
        expected << bank + u':' + line + u'\n';
    QCOMPARE(survey.errorLines, expected.join(QString()));
}

void TestPictureSurvey::capsTheLines()
{
    // 25 missing pictures: every one counted, 20 lines, then one for the other 5.
    QStringList pictures;
    // The names must differ: pictures are counted by file, and one repeated name would count once.
    for (int q = 1; q <= 25; ++q)
        pictures << QStringLiteral("pictures/gone-%1.png").arg(q);
    const QString bank = writeBank(QStringLiteral("capped.tgq"), pictures);
    const PictureSurvey survey = surveyPictures(readQuestions(bankWith(pictures)).questions, bank);
    QCOMPARE(survey.unshownPictures, 25);
    QCOMPARE(survey.startLine, QStringLiteral("Не показать рисунков: 25 — подробности: taigus-check"));
    const QStringList lines = survey.errorLines.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 21);
    QVERIFY2(
        lines[19].startsWith(bank + QStringLiteral(":139:5: ошибка: Вопрос 20: рисунок «")), qPrintable(lines[19]));
    QCOMPARE(lines[20], bank + QStringLiteral(":146: ошибка: …и ещё 5 таких же ошибок, начиная с этой строки"));
}

void TestPictureSurvey::agreesWithTheChecker()
{
    // The checker prints each line of the survey as it is, and one more
    // only for what needs decoding.
    const QStringList pictures {QStringLiteral("pictures/webp.jpg"), QStringLiteral("pictures/missing.png"),
        QStringLiteral("pictures/lying.webp"), QStringLiteral("pictures/fifo.png"), QStringLiteral("pictures/cut.webp"),
        QStringLiteral("pictures/text.png")};
    const QString bank = writeBank(QStringLiteral("agree.tgq"), pictures);
    const PictureSurvey survey = surveyPictures(readQuestions(bankWith(pictures)).questions, bank);
    QCOMPARE(survey.unshownPictures, 4);

    QProcess checker;
    checker.start(QStringLiteral(TAIGUS_CHECK), {bank});
    // The limit turns a checker that hangs, on the FIFO for instance, into a failed test.
    QVERIFY(checker.waitForFinished(30'000));
    QCOMPARE(checker.exitCode(), 1);
    QStringList errors;
    for (const QString &line : QString::fromUtf8(checker.readAllStandardOutput()).split(u'\n'))
        if (line.contains(QStringLiteral(": ошибка: ")))
            errors << line;
    QStringList surveyed = survey.errorLines.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(errors.size(), surveyed.size() + 1);
    // Errors follow the order of the questions: missing.png of question 2 is at index 0 and
    // lying.webp of question 3 at index 1. With that one taken out, the rest must equal the
    // survey's lines, order included.
    const QString decodedOnly = errors.takeAt(1);
    QVERIFY2(decodedOnly.contains(QStringLiteral("Вопрос 3: рисунок «"))
            && decodedOnly.contains(QStringLiteral("файл WebP повреждён")),
        qPrintable(decodedOnly));
    QCOMPARE(errors, surveyed);
}

QTEST_GUILESS_MAIN(TestPictureSurvey)
#include "tst_picturesurvey.moc"
