// Pictures and explanations through the window: a picture beside the
// answers, decoded for its size and crisp at every zoom; a picture that
// cannot be shown leaves a note naming the file and the question; the
// explanation in the review and after the drill's answer; what a screen
// reader hears of both. A bank without them keeps the design as it is.

#include "examannouncer.h"
#include "pictureview.h"
#include "trainer.h"
#include "wrapcheckbox.h"
#include "zoom.h"

#include <QAccessible>
#include <QFile>
#include <QImage>
#include <QSignalSpy>

namespace {

const QColor Red(220, 0, 0);
const QColor Blue(0, 0, 200);

// Question 1 with a PNG and an explanation, 2 plain, 3 with an SVG, 4 with a
// picture that is not there, 5 with an explanation only.
QList<BankQuestion> mediaQuestions()
{
    QList<BankQuestion> questions = standardQuestions(12);
    questions[0].picture = QStringLiteral("pictures/red.png");
    questions[0].explanation = QStringLiteral("Потому что первый ответ верен.");
    questions[2].picture = QStringLiteral("pictures/blue.svg");
    questions[3].picture = QStringLiteral("pictures/gone.png");
    questions[4].explanation = QStringLiteral("Так устроен пятый вопрос.");
    return questions;
}

// The pictures beside the bank, written once the window is up: they are
// read only when shown.
void writePictures(Trainer &trainer)
{
    QDir folder(trainer.folder());
    folder.mkdir(QStringLiteral("pictures"));
    QImage red(400, 200, QImage::Format_RGB32);
    red.fill(Red);
    QVERIFY(red.save(folder.filePath(QStringLiteral("pictures/red.png")), "PNG"));
    QFile svg(folder.filePath(QStringLiteral("pictures/blue.svg")));
    QVERIFY(svg.open(QIODevice::WriteOnly));
    svg.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="150" viewBox="0 0 300 150">)"
              R"(<rect width="300" height="150" fill="#0000c8"/></svg>)");
}

QString accessibleText(QWidget *widget, QAccessible::Text text)
{
    return QAccessible::queryAccessibleInterface(widget)->text(text);
}

// The colour at the centre of what the picture shows.
QColor centreOf(const QImage &image)
{
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

class TestMedia : public QObject
{
    Q_OBJECT

private slots:
    void pictureBesideTheAnswers();
    void pictureFollowsTheZoom();
    void explanationInTheReviewAndTheDrill();
    void roadPhotoLargeEnough_data();
    void roadPhotoLargeEnough();
    void enlargedAndWhole();
    void unshownPicturesToldAtStart();
};

void TestMedia::pictureBesideTheAnswers()
{
    Trainer trainer(makeBank(mediaQuestions()));
    writePictures(trainer);
    auto *picture = trainer.control<PictureView>(QStringLiteral("imgQuestion"));
    QSignalSpy said(trainer.form().findChild<ExamAnnouncer *>(), &ExamAnnouncer::announced);

    trainer.pressStart();
    QVERIFY(picture->isVisible());
    QCOMPARE(accessibleText(picture, QAccessible::Name), QStringLiteral("Рисунок к вопросу 1"));
    QCOMPARE(QAccessible::queryAccessibleInterface(picture)->role(), QAccessible::Graphic);
    // The answers share the width with it, every one of them.
    QVERIFY(trainer.box(1)->geometry().right() < picture->geometry().left());
    QCOMPARE(trainer.box(1)->width(), trainer.box(2)->width());
    // Decoded off the window's thread, fitted without distortion.
    QTRY_VERIFY(!picture->shownImage().isNull());
    const QImage png = picture->shownImage();
    QCOMPARE(png.width(), picture->width());
    QCOMPARE(png.height(), picture->width() / 2);
    QCOMPARE(centreOf(png), Red);

    // A question without one keeps the design's whole width.
    trainer.pressStart();
    QVERIFY(!picture->isVisible());
    QCOMPARE(trainer.box(1)->width(), 470);

    trainer.pressStart();
    QCOMPARE(accessibleText(picture, QAccessible::Name), QStringLiteral("Рисунок к вопросу 3"));
    QTRY_VERIFY(!picture->shownImage().isNull());
    QCOMPARE(centreOf(picture->shownImage()), Blue);

    // A file gone since the bank was read: a note in its place, never a crash.
    trainer.pressStart();
    QTRY_VERIFY(!picture->failure().isEmpty());
    const QString note = picture->failure();
    QVERIFY2(note.contains(QStringLiteral("вопросу 4")), qPrintable(note));
    QVERIFY2(note.contains(QDir(trainer.folder()).filePath(QStringLiteral("pictures/gone.png"))), qPrintable(note));
    QCOMPARE(accessibleText(picture, QAccessible::Description), note);
    QVERIFY(trainer.messages().isEmpty());

    // A screen reader hears which questions have one.
    QStringList announcements;
    for (const QList<QVariant> &arguments : said)
        announcements << arguments.value(0).toString();
    QVERIFY2(
        announcements.value(0).contains(QStringLiteral("К вопросу есть рисунок.")), qPrintable(announcements.value(0)));
    QVERIFY2(!announcements.value(1).contains(QStringLiteral("рисунок")), qPrintable(announcements.value(1)));
}

void TestMedia::pictureFollowsTheZoom()
{
    Trainer trainer(makeBank(mediaQuestions()));
    writePictures(trainer);
    auto *picture = trainer.control<PictureView>(QStringLiteral("imgQuestion"));
    trainer.pressStart();
    QTRY_VERIFY(!picture->shownImage().isNull());
    const int atOne = picture->shownImage().width();

    // At 200 % the picture is decoded anew for its place, not stretched.
    trainer.form().findChild<Zoom *>(QStringLiteral("zoom"))->setPercent(200);
    QTRY_COMPARE(picture->shownImage().width(), 2 * atOne);
    QVERIFY(trainer.box(1)->geometry().right() < picture->geometry().left());
}

void TestMedia::explanationInTheReviewAndTheDrill()
{
    Trainer trainer(makeBank(mediaQuestions()));
    writePictures(trainer);
    // Questions 1, 2 and 5 wrong: a picture with an explanation, neither, an explanation only.
    trainer.pressStart();
    for (int place = 1; place <= 12; ++place) {
        if (place != 1 && place != 2 && place != 5)
            trainer.clickBox(1);
        trainer.pressStart();
    }
    QVERIFY(!trainer.memo()->toPlainText().contains(QStringLiteral("Потому что"))); // the report stays as it was

    QTest::keyClick(&trainer.form(), Qt::Key_F3);
    auto *heading = trainer.control<QLabel>(QStringLiteral("lbExplanationHeading"));
    auto *explanation = trainer.control<QLabel>(QStringLiteral("lbExplanation"));
    auto *picture = trainer.control<PictureView>(QStringLiteral("imgQuestion"));
    QVERIFY(heading->isVisible());
    QCOMPARE(heading->text(), QStringLiteral("Пояснение:"));
    QCOMPARE(explanation->text(), QStringLiteral("Потому что первый ответ верен."));
    QVERIFY(picture->isVisible());
    QVERIFY(picture->geometry().bottom() < heading->geometry().top());
    QCOMPARE(accessibleText(picture, QAccessible::Name), QStringLiteral("Рисунок к вопросу 1"));
    QVERIFY2(
        trainer.form().accessibleDescription().endsWith(QStringLiteral("Пояснение: Потому что первый ответ верен.")),
        qPrintable(trainer.form().accessibleDescription()));
    QWidget *box = trainer.control(QStringLiteral("cb1"));
    QWidget *mark = trainer.control(QStringLiteral("lbMark1"));
    QVERIFY(mark->geometry().right() < picture->geometry().left());

    // Neither: the review's own layout, at full width.
    QTest::keyClick(&trainer.form(), Qt::Key_Right);
    QVERIFY(!heading->isVisible());
    QVERIFY(!picture->isVisible());
    QCOMPARE(box->geometry(), QRect(30, 57, 392, 40));

    // An explanation only: it takes the pane.
    QTest::keyClick(&trainer.form(), Qt::Key_Right);
    QCOMPARE(explanation->text(), QStringLiteral("Так устроен пятый вопрос."));
    QVERIFY(!picture->isVisible());
    QCOMPARE(heading->y(), picture->y());

    // The drill explains only once the question is answered.
    QTest::keyClick(&trainer.form(), Qt::Key_F4);
    QVERIFY(!heading->isVisible());
    QVERIFY(picture->isVisible());
    QTest::keyClick(&trainer.form(), Qt::Key_2);
    QTest::keyClick(&trainer.form(), Qt::Key_Return);
    QVERIFY(heading->isVisible());
    QCOMPARE(explanation->text(), QStringLiteral("Потому что первый ответ верен."));
    QCOMPARE(
        trainer.form().accessibleDescription(), QStringLiteral("Неверно. Пояснение: Потому что первый ответ верен."));
}

// A road photo of the driving exam's size beside answers of its typical
// lengths: short answers leave it at least 400 pixels, long ones 300.
void TestMedia::roadPhotoLargeEnough_data()
{
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<int>("narrowest");
    QTest::newRow("short answers") << QStringList {QStringLiteral("Только водителю легкового автомобиля."),
        QStringLiteral("Обоим водителям."), QStringLiteral("Никому из них.")}
                                   << 400;
    QTest::newRow("long answers") << QStringList {QStringLiteral("Может при наличии у этого лица водительского "
                                                                 "удостоверения на право управления транспортным "
                                                                 "средством категории «A»."),
        QStringLiteral("Может при наличии у этого лица водительского удостоверения на право управления транспортным "
                       "средством категории «B1»."),
        QStringLiteral("Не может.")} << 300;
}

void TestMedia::roadPhotoLargeEnough()
{
    QFETCH(QStringList, answers);
    QFETCH(int, narrowest);
    QList<BankQuestion> questions = standardQuestions(12);
    questions[0].answers = answers;
    questions[0].key = firstRightKey(answers.size());
    questions[0].picture = QStringLiteral("road.png");
    Trainer trainer(makeBank(questions));
    QImage road(604, 225, QImage::Format_RGB32);
    road.fill(Red);
    QVERIFY(road.save(QDir(trainer.folder()).filePath(QStringLiteral("road.png")), "PNG"));

    trainer.pressStart();
    auto *picture = trainer.control<PictureView>(QStringLiteral("imgQuestion"));
    QTRY_VERIFY(!picture->shownImage().isNull());
    const QSizeF shown = QSizeF(picture->shownImage().size()) / picture->shownImage().devicePixelRatio();
    QVERIFY2(shown.width() >= narrowest, qPrintable(QString::number(shown.width())));
    // Every answer still whole, beside it.
    for (int k = 1; k <= answers.size(); ++k) {
        QVERIFY(trainer.box(k)->geometry().right() < picture->geometry().left());
        QVERIFY(!static_cast<WrapCheckBox *>(trainer.box(k))->fitted().cut);
    }
}

// Space or a click enlarges the picture over the window, any key returns;
// F11 shows the question whole; the test goes on under both.
void TestMedia::enlargedAndWhole()
{
    Trainer trainer(makeBank(mediaQuestions()));
    writePictures(trainer);
    trainer.pressStart();
    trainer.clickBox(2);
    auto *picture = trainer.control<PictureView>(QStringLiteral("imgQuestion"));
    QTRY_VERIFY(!picture->shownImage().isNull());

    trainer.click(QStringLiteral("imgQuestion"));
    auto *large = trainer.control<PictureView>(QStringLiteral("imgLarge"));
    QVERIFY(large->isVisible());
    QTRY_VERIFY(!large->shownImage().isNull());
    // As large as the window allows, keeping its ratio: the window's width for this 2 : 1 picture.
    QCOMPARE(large->shownImage().width(), large->width());
    QVERIFY(large->shownImage().width() > picture->shownImage().width());
    QCOMPARE(centreOf(large->shownImage()), Red);
    QTest::keyClick(&trainer.form(), Qt::Key_Return); // returns, answers nothing
    QVERIFY(!large->isVisible());
    QCOMPARE(trainer.text(QStringLiteral("lbNumber")), QStringLiteral("1 из 12"));
    QTest::keyClick(&trainer.form(), Qt::Key_Space);
    QVERIFY(large->isVisible());
    QTest::mouseClick(large, Qt::LeftButton);
    QVERIFY(!large->isVisible());

    QTest::keyClick(&trainer.form(), Qt::Key_F11);
    auto *whole = trainer.control<QPlainTextEdit>(QStringLiteral("memoWhole"));
    QVERIFY(whole->isVisible());
    QVERIFY(whole->toPlainText().contains(QStringLiteral("2. Ответ 1.2")));
    trainer.tick(); // the clock runs on
    QCOMPARE(trainer.text(QStringLiteral("lbTime")), QStringLiteral("14 : 59"));
    QTest::keyClick(&trainer.form(), Qt::Key_Escape);
    QVERIFY(!whole->isVisible());
    QVERIFY(trainer.form().isVisible());
    QVERIFY(trainer.box(2)->isChecked());
    QCOMPARE(trainer.text(QStringLiteral("lbNumber")), QStringLiteral("1 из 12"));
}

// Pictures that cannot be shown are counted in one line of the start screen,
// with no box; a test still starts.
void TestMedia::unshownPicturesToldAtStart()
{
    // None of the three pictures mediaQuestions() names is written, and one file is no picture.
    QList<BankQuestion> questions = mediaQuestions();
    questions[5].picture = QStringLiteral("pictures/notes.jpg");
    questions[6].picture = QStringLiteral("pictures/notes.jpg"); // the same file counts once
    QTemporaryDir folder;
    QDir(folder.path()).mkdir(QStringLiteral("pictures"));
    QFile notes(folder.filePath(QStringLiteral("pictures/notes.jpg")));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("these are notes, not a picture");
    notes.close();
    QFile bank(folder.filePath(QStringLiteral("bank.tgq")));
    QVERIFY(bank.open(QIODevice::WriteOnly));
    bank.write(bankBytes(makeBank(questions), BankEncoding::Utf8WithMark));
    bank.close();

    TForm1 form(bank.fileName());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QLabel *note = nullptr;
    QTRY_VERIFY((note = form.findChild<QLabel *>(QStringLiteral("lbPicturesNote"))) && note->isVisible());
    QCOMPARE(note->text(), QStringLiteral("Не показать рисунков: 4 — подробности: taigus-check"));
    for (QMessageBox *box : form.findChildren<QMessageBox *>())
        QVERIFY2(!box->isVisible(), qPrintable(box->text()));
    QTest::mouseClick(form.findChild<QWidget *>(QStringLiteral("lbStart")), Qt::LeftButton);
    QVERIFY(!note->isVisible());
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("lbNumber"))->text(), QStringLiteral("1 из 12"));
}

QTEST_MAIN(TestMedia)
#include "tst_media.moc"
