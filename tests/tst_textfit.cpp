#include "bankvalidator.h"
#include "designboxes.h"
#include "fittedlabel.h"
#include "fontsubstitutes.h"
#include "stderrcapture.h"
#include "textfit.h"
#include "trainer.h"
#include "wrapcheckbox.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QHelpEvent>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>

namespace {

// Russian prose of exactly this many characters, in words of everyday length.
QString prose(qsizetype length)
{
    const QString words = QStringLiteral("Какое из приведённых ниже утверждений о порядке проезда перекрёстка "
                                         "верно для водителя, который поворачивает налево по зелёному сигналу ");
    QString text;
    text.reserve(length + words.size());
    while (text.size() < length)
        text += words;
    text.truncate(length);
    return text;
}

// The one place that knows where a row puts its text: the wording of
// question 1, or its second answer.
QList<BankQuestion> bankWith(const QString &where, const QString &text)
{
    QList<BankQuestion> questions = standardQuestions(12);
    if (where != QLatin1StringView("answer"))
        questions[0].wording = text;
    else
        questions[0].answers[1] = text;
    return questions;
}

// Whether the text, drawn in this size, stays inside the box.
bool inside(const QString &text, const TextBox &box, int pixelSize)
{
    QFont font = box.font;
    font.setPixelSize(pixelSize);
    const QRect needed
        = QFontMetrics(font).boundingRect(QRect(QPoint(0, 0), box.size), box.flags | Qt::TextWordWrap, text);
    return needed.width() <= box.size.width() && needed.height() <= box.size.height();
}

} // namespace

class TestTextFit : public QObject
{
    Q_OBJECT

private slots:
    void fitting_data();
    void fitting();
    void shortTextsKeepTheDesignsLook_data();
    void shortTextsKeepTheDesignsLook();
    void startupWarnsOfTextsAtTheFloor_data();
    void startupWarnsOfTextsAtTheFloor();
    void designBoxesFitAsTheWindow_data();
    void designBoxesFitAsTheWindow();
    void bankTextFindsEveryCharacter_data();
    void bankTextFindsEveryCharacter();
    void designFacesResolveAsQtWould_data();
    void designFacesResolveAsQtWould();
};

void TestTextFit::bankTextFindsEveryCharacter_data()
{
    QTest::addColumn<QString>("name");
    // Controls that show bank text, or marks from another face. The window's
    // own labels may do without other faces; these may not.
    for (const char *name : {"Memo1", "lbQuestion", "cb1", "lbMark1", "lbNote",
             "lbTicketMark", "lbReason", "lbHard1"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestTextFit::bankTextFindsEveryCharacter()
{
    QFETCH(QString, name);
    Trainer trainer(makeBank(standardQuestions(12)));
    // Characters the design faces lack: a check mark, a cross and "less or equal".
    const QString text = QStringLiteral("✔✘≤");
    QTextLayout layout(text, trainer.control(name)->font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun &run : layout.glyphRuns()) {
        for (quint32 glyph : run.glyphIndexes())
            QVERIFY2(glyph != 0, qPrintable(QStringLiteral("a box in %1").arg(run.rawFont().familyName())));
    }
}

void TestTextFit::fitting_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<int>("pixelSize"); // 0: cut at the floor

    QTest::newRow("short wording") << "wording" << qsizetype(40) << 12;
    QTest::newRow("200-character wording") << "wording" << qsizetype(200) << 12;
    QTest::newRow("230-character wording") << "wording" << qsizetype(230) << 10;
    QTest::newRow("400-character wording") << "wording" << qsizetype(400) << 0;
    QTest::newRow("10 MB wording") << "wording" << qsizetype(10'000'000) << 0;
    QTest::newRow("short answer") << "answer" << qsizetype(40) << 11;
    QTest::newRow("200-character answer") << "answer" << qsizetype(200) << 11;
    QTest::newRow("230-character answer") << "answer" << qsizetype(230) << 10;
    QTest::newRow("400-character answer") << "answer" << qsizetype(400) << 0;
    QTest::newRow("10 MB answer") << "answer" << qsizetype(10'000'000) << 0;
    // The review shows the wording in the question's box too.
    QTest::newRow("200-character wording in the review") << "review" << qsizetype(200) << 12;
    QTest::newRow("10 MB wording in the review") << "review" << qsizetype(10'000'000) << 0;
}

void TestTextFit::fitting()
{
    QFETCH(QString, where);
    QFETCH(qsizetype, length);
    QFETCH(int, pixelSize);

    const QString text = prose(length);
    Trainer trainer(makeBank(bankWith(where, text)));
    trainer.closeMessages();
    trainer.pressStart();
    const bool wording = where != QLatin1StringView("answer");
    QString name = wording ? QStringLiteral("lbQuestion") : QStringLiteral("cb2");
    if (where == QLatin1StringView("review")) {
        // Question 1 answered with no box ticked is a mistake.
        while (trainer.session().mode() == ExamSession::Mode::Testing)
            trainer.pressStart();
        trainer.click(QStringLiteral("lbReview"));
        name = QStringLiteral("lbQuestion");
    }
    QWidget *control = trainer.control(name);
    auto *label = qobject_cast<FittedLabel *>(control);
    auto *box = qobject_cast<WrapCheckBox *>(control);
    QVERIFY2(label || box, qPrintable(name + QStringLiteral(" does not fit its text")));
    const FittedText fitted = label ? label->fitted() : box->fitted();
    const TextBox textBox = label ? label->textBox() : box->textBox();

    // Whatever is drawn stays inside the design's box.
    QVERIFY(inside(fitted.shown, textBox, fitted.pixelSize));
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), control->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(control, &help);
    // The whole text is always there for a screen reader.
    QCOMPARE(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name),
        wording ? text : QStringLiteral("Ответ 2: ") + text);
    if (pixelSize > 0) {
        // Visible: all of it, in the design's font or a smaller one.
        QCOMPARE(fitted.shown, text);
        QCOMPARE(fitted.pixelSize, pixelSize);
        QVERIFY(!fitted.cut);
        QVERIFY(!QToolTip::isVisible());
        return;
    }
    // Reachable: its start at the floor, the rest in the tooltip.
    QVERIFY(fitted.cut);
    QCOMPARE(fitted.pixelSize, FloorPixelSize);
    QVERIFY(fitted.shown.endsWith(QStringLiteral("…")));
    QString start = fitted.shown;
    start.remove(u'\n').chop(1);
    QVERIFY(start.size() > 200);
    QVERIFY(text.startsWith(start));
    QVERIFY(QToolTip::isVisible());
    const QString tooltip = QToolTip::text();
    QVERIFY(tooltip.contains(text.first(100)));
    if (length < 2000)
        QVERIFY(tooltip.contains(text.last(100)));
    QToolTip::hideText();
}

void TestTextFit::shortTextsKeepTheDesignsLook_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");

    QTest::newRow("wording") << "lbQuestion"
                             << "Чему равно двоичное число 1010 в десятичной системе счисления?";
    QTest::newRow("two-line wording") << "lbQuestion" << prose(150);
    QTest::newRow("label-button") << "lbStart"
                                  << "Начать";
    QTest::newRow("arrow") << "lbRight"
                           << "►";
}

void TestTextFit::shortTextsKeepTheDesignsLook()
{
    QFETCH(QString, control);
    QFETCH(QString, text);

    // The control as the window draws it, beside a plain label of the same
    // geometry, font, colours and alignment.
    Trainer trainer(makeBank(standardQuestions(12)));
    QWidget *shown = trainer.control(control);
    shown->setProperty("text", text);
    QLabel label;
    label.setTextFormat(Qt::PlainText);
    label.setFont(shown->font());
    label.setPalette(shown->palette());
    label.setFixedSize(shown->size());
    const QVariant alignment = shown->property("alignment");
    label.setAlignment(alignment.isValid() ? Qt::Alignment(alignment.toInt()) : Qt::AlignHCenter | Qt::AlignTop);
    label.setWordWrap(control == QLatin1StringView("lbQuestion"));
    label.setText(text);

    QImage drawn(shown->size(), QImage::Format_ARGB32_Premultiplied);
    QImage plain(shown->size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::darkCyan);
    plain.fill(Qt::darkCyan);
    shown->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
    label.render(&plain, QPoint(), QRegion(), QWidget::DrawChildren);
    QCOMPARE(drawn, plain);
}

void TestTextFit::startupWarnsOfTextsAtTheFloor_data()
{
    QTest::addColumn<int>("question");
    QTest::addColumn<int>("answer"); // 0 for the wording
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<QString>("warning"); // the start of its line on standard error; empty: none

    // Question 1 starts at line 1, question 2 at line 7, question 3 at line 14.
    QTest::newRow("short wording") << 1 << 0 << qsizetype(40) << "";
    QTest::newRow("wording drawn smaller") << 1 << 0 << qsizetype(230) << "";
    QTest::newRow("wording at the floor")
        << 1 << 0 << qsizetype(340)
        << "questions.tgq:2: предупреждение: текст вопроса 1 показан самым мелким шрифтом: в окне тренажёра он "
           "помещается только шрифтом 9 пикселей";
    QTest::newRow("wording cut") << 2 << 0 << qsizetype(400)
                                 << "questions.tgq:8: предупреждение: текст вопроса 2 не помещается целиком";
    QTest::newRow("3000-character wording")
        << 1 << 0 << qsizetype(3000) << "questions.tgq:2: предупреждение: текст вопроса 1 не помещается целиком";
    QTest::newRow("answer cut") << 3 << 4 << qsizetype(10'000)
                                << "questions.tgq:19: предупреждение: ответ 4 вопроса 3 не помещается целиком";
    QTest::newRow("answer drawn smaller") << 3 << 2 << qsizetype(230) << "";
}

// A text too long for its box is for the bank's author to mend: it goes to
// standard error as taigus-check prints it, and no box stops the candidate.
void TestTextFit::startupWarnsOfTextsAtTheFloor()
{
    QFETCH(int, question);
    QFETCH(int, answer);
    QFETCH(qsizetype, length);
    QFETCH(QString, warning);

    QList<BankQuestion> questions = standardQuestions(12);
    (answer == 0 ? questions[question - 1].wording : questions[question - 1].answers[answer - 1]) = prose(length);
    StandardErrorCapture standardError;
    Trainer trainer(makeBank(questions));
    const QStringList fitLines = standardError.text().split(u'\n').filter(QStringLiteral("пикселей"));
    QVERIFY2(trainer.messages().isEmpty(), qPrintable(trainer.messages().join(u'\n')));
    if (warning.isEmpty()) {
        QVERIFY2(fitLines.isEmpty(), qPrintable(fitLines.join(u'\n')));
        return;
    }
    QCOMPARE(fitLines.size(), 1);
    QVERIFY2(fitLines[0].startsWith(warning), qPrintable(fitLines[0]));
    // A warning, not an error: the ticket can be taken.
    trainer.pressStart();
    QCOMPARE(trainer.text(QStringLiteral("lbNumber")), QStringLiteral("1 из 12"));
    QVERIFY(trainer.messages().isEmpty());
}

void TestTextFit::designBoxesFitAsTheWindow_data()
{
    QTest::addColumn<qsizetype>("length");

    QTest::newRow("short") << qsizetype(40);
    QTest::newRow("200 characters") << qsizetype(200);
    QTest::newRow("230 characters") << qsizetype(230);
    QTest::newRow("340 characters") << qsizetype(340);
    QTest::newRow("400 characters") << qsizetype(400);
    QTest::newRow("10 000 characters") << qsizetype(10'000);
}

// The start-up check and taigus-check measure in the design's boxes: at 100 %
// they must fit every text as the window's own controls do.
void TestTextFit::designBoxesFitAsTheWindow()
{
    QFETCH(qsizetype, length);

    Trainer trainer(makeBank(standardQuestions(12)));
    auto *question = trainer.control<FittedLabel>(QStringLiteral("lbQuestion"));
    auto *answer = trainer.control<WrapCheckBox>(QStringLiteral("cb1"));
    const std::pair<TextBox, TextBox> pairs[]
        = {{question->textBox(), designQuestionBox()}, {answer->textBox(), designAnswerBox()}};
    for (const auto &[live, design] : pairs) {
        QCOMPARE(design.size, live.size);
        QCOMPARE(design.flags, live.flags);
        QCOMPARE(QFontInfo(design.font).family(), QFontInfo(live.font).family());
        QCOMPARE(QFontInfo(design.font).pixelSize(), QFontInfo(live.font).pixelSize());
        const FittedText a = fitText(prose(length), live);
        const FittedText b = fitText(prose(length), design);
        QCOMPARE(b.shown, a.shown);
        QCOMPARE(b.pixelSize, a.pixelSize);
        QCOMPARE(b.atFloor, a.atFloor);
        QCOMPARE(b.cut, a.cut);
    }
}

void TestTextFit::designFacesResolveAsQtWould_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<bool>("bold");

    QTest::newRow("Century Gothic") << QStringLiteral("Century Gothic") << false;
    QTest::newRow("Century Gothic bold") << QStringLiteral("Century Gothic") << true;
    QTest::newRow("Verdana") << QStringLiteral("Verdana") << false;
    QTest::newRow("Tahoma, a condensed stand-in") << QStringLiteral("Tahoma") << false;
    QTest::newRow("Tahoma bold") << QStringLiteral("Tahoma") << true;
    QTest::newRow("an installed face") << QStringLiteral("DejaVu Sans") << false;
    QTest::newRow("a face with no stand-in") << QStringLiteral("Нет такого шрифта") << false;
}

// Naming the installed face instead of the design's must not change what is
// drawn: the same face and style as Qt's own search through the stand-ins.
void TestTextFit::designFacesResolveAsQtWould()
{
    QFETCH(QString, face);
    QFETCH(bool, bold);

    installFontSubstitutes();
    const QString installed = installedFace(face);
    const QStringList candidates = QStringList {face} + QFont::substitutes(face);
    if (std::any_of(
            candidates.begin(), candidates.end(), [](const QString &f) { return !QFontDatabase::styles(f).isEmpty(); }))
        QVERIFY2(!QFontDatabase::styles(installed).isEmpty(), qPrintable(installed));
    else
        QCOMPARE(installed, face);

    QFont asked(face);
    QFont named(installed);
    for (QFont *font : {&asked, &named}) {
        font->setPixelSize(13);
        font->setBold(bold);
    }
    QCOMPARE(QFontInfo(named).family(), QFontInfo(asked).family());
    QCOMPARE(QFontInfo(named).styleName(), QFontInfo(asked).styleName());
    QCOMPARE(QFontInfo(named).bold(), QFontInfo(asked).bold());
}

QTEST_MAIN(TestTextFit)
#include "tst_textfit.moc"
