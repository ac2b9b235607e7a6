/*
 * Drives the window's zoom through its keys and checks what comes out: geometry, fonts, painted
 * pixels, announcements and the place on the screen. Window tests build their own Trainer over a
 * small bank, press Ctrl+=, Ctrl+Minus or Ctrl+0, and compare the result with the 100 % design
 * multiplied by the zoom factor. The tests of openingPercent and largestFitting need no window and
 * feed made-up screen sizes to Zoom's static functions. Tests that press keys count from 100 %, so
 * they rely on a window that opens at that level and a screen that holds the steps they ask for.
 */
#include "trainer.h"
#include "examannouncer.h"
#include "zoom.h"

#include <QScreen>
#include <QSignalSpy>

#include <QTestEventList>

#include <cmath>

namespace {

// The thresholds in the screen-size rows below follow from this size: 2.5 × 684 = 1710 and 2 × 374
// = 748.
constexpr QSize designSize(684, 374);

// Two lines in the headline at 100 %, as a real bank's question is.
const QString longQuestion = QStringLiteral(
    "Верно ли, что в позиционной системе счисления значение цифры зависит от её места в записи числа?");

// steps() expects the long wording right after pressStart(), so it has to stay in the first
// question. The answers and the key are replaced together to go with it.
QString bank()
{
    QList<BankQuestion> questions = standardQuestions(12);
    questions[0].wording = longQuestion;
    questions[0].answers
        = {QStringLiteral("Да, и это главное свойство позиционной записи числа"), QStringLiteral("Нет")};
    questions[0].key = QStringLiteral("1 0");
    return makeBank(questions);
}

// Zoom is found as a QObject child of the form, at whatever depth, so it must stay in the form's
// object tree.
Zoom &zoomOf(TForm1 &form)
{
    return *form.findChild<Zoom *>();
}

// Ctrl+= as many times as it takes to reach the step.
void zoomTo(TForm1 &form, int percent)
{
    // Counts from 100, so the form must be at 100 % on entry: 150 takes two presses, at p = 100
    // and p = 125. A percent between steps overshoots, as 110 ends at 125, and fails the
    // comparison below.
    for (int p = 100; p < percent; p += 25)
        QTest::keyClick(&form, Qt::Key_Equal, Qt::ControlModifier);
    // On a mismatch QCOMPARE returns from this helper only; the test is marked failed, but its
    // caller runs on.
    QCOMPARE(zoomOf(form).percent(), percent);
}

// Within the half pixel that rounding to whole pixels may take.
bool scaledFrom(int actual, double design, double factor)
{
    // An exact half may round either way: 33 at 150 % is 49.5, so both 49 and 50 pass.
    return std::abs(actual - design * factor) <= 0.5 + 1e-9;
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Whether the label's text, laid out as the label lays it out, stays inside
// the label: its lines, or for one line its ink, as the arrows' font is
// taller than their designed box.
bool textFits(const QLabel &label, QString *need)
{
    const QFontMetrics metrics(label.font());
    const QRect box = label.contentsRect();
    // Wrapped text is measured with the label's own alignment and width, so the height covers all
    // its lines. The box is contentsRect(), which leaves out frame and margins.
    const QRect used = label.wordWrap()
        ? metrics.boundingRect(box, int(label.alignment()) | Qt::TextWordWrap, label.text())
        : QRect(0, 0, metrics.horizontalAdvance(label.text()), metrics.tightBoundingRect(label.text()).height());
    *need = describe(used);
    // Only sizes are compared, not positions. The need is filled in before this, whether or not
    // the text fits, for the failure message.
    return used.width() <= box.width() && used.height() <= box.height();
}

struct Control
{
    const char *name;
    // Relative to the widget's parent, since steps() compares it with QWidget::geometry().
    QRect geometry;
    // 0 leaves the font unchecked, as for Image1.
    int pixelSize;
};

// Every control of the window, at 100 %.
const Control controls[] = {
    {"Image1", {0, 0, 684, 374}, 0},
    {"lbNumberCaption", {534, 6, 150, 24}, 13},
    {"lbTimeCaption", {534, 58, 150, 34}, 13},
    {"lbResultCaption", {534, 120, 150, 33}, 13},
    {"lbTicketCaption", {534, 198, 150, 34}, 13},
    {"lbStart", {9, 305, 146, 26}, 20},
    {"lbTheory", {191, 305, 146, 26}, 20},
    {"lbForum", {369, 305, 146, 26}, 20},
    {"lbRandomTicket", {9, 345, 146, 23}, 13},
    {"lbMarathon", {191, 345, 146, 23}, 13},
    {"lbSettings", {369, 345, 146, 23}, 13},
    {"lbQuestion", {4, 4, 495, 49}, 12},
    {"lbNumber", {552, 33, 115, 17}, 15},
    {"lbTime", {552, 95, 115, 17}, 15},
    {"lbResult", {552, 162, 115, 26}, 16},
    {"lbLeft", {553, 232, 27, 33}, 27},
    {"lbRight", {638, 232, 27, 33}, 27},
    {"lbTicket", {584, 234, 50, 32}, 27},
    {"lb1", {8, 69, 11, 16}, 13},
    {"lb6", {8, 274, 11, 16}, 13},
    {"lbLogo", {6, 3, 495, 48}, 37},
    {"Memo1", {8, 64, 513, 230}, 13},
    {"cb1", {30, 57, 470, 40}, 11},
    {"cb6", {30, 262, 470, 40}, 11},
};

} // namespace

// Qt Test runs the private slots in this order and takes a slot ending in _data as the table of
// rows for the slot of the same name without the ending.
class TestZoom : public QObject
{
    Q_OBJECT

private slots:
    void steps_data();
    void steps();

    void keys_data();
    void keys();

    void zoomKeysLeaveTheAnswers_data();
    void zoomKeysLeaveTheAnswers();

    void heldKeyZoomsOnce();
    void laterControlsScaleToo();
    void reviewScales();
    void reviewOfAWindowOpenedZoomed();
    void zoomIsNotKept();

    void openingPercent_data();
    void openingPercent();

    void largestFitting_data();
    void largestFitting();
    void zoomFitsTheScreen();
};

void TestZoom::steps_data()
{
    QTest::addColumn<int>("percent");
    // The rows come from Zoom::Steps itself, so a new step is tested at once; zoomTo() presses
    // once per 25 %, though, so steps spaced otherwise need a change there too.
    for (int percent : Zoom::Steps)
        QTest::addRow("%d%%", percent) << percent;
}

void TestZoom::steps()
{
    QFETCH(int, percent);
    const double factor = percent / 100.0;

    Trainer trainer(bank());
    TForm1 &form = trainer.form();
    zoomTo(form, percent);

    QVERIFY(scaledFrom(form.width(), designSize.width(), factor));
    QVERIFY(scaledFrom(form.height(), designSize.height(), factor));
    // Equal limits mean the user cannot resize the window. Both have to move with each zoom step,
    // or Qt would hold the window to the old size.
    QCOMPARE(form.minimumSize(), form.maximumSize());

    for (const Control &control : controls) {
        const QWidget *widget = trainer.control(QLatin1StringView(control.name));
        const QRect r = widget->geometry();
        const QRect d = control.geometry;
        // Each edge is checked on its own instead of the width and height, because rounded edges
        // may give a size that rounding the size would not. At 125 % lbNumber's top is 41.25 and
        // its bottom 62.5, so it may run from 41 to 63, 22 high, though 17 × 1.25 is 21.25. The +
        // 1 is there because QRect::right() and bottom() name the last pixel inside.
        QVERIFY2(scaledFrom(r.left(), d.left(), factor) && scaledFrom(r.top(), d.top(), factor)
                && scaledFrom(r.right() + 1, d.right() + 1, factor)
                && scaledFrom(r.bottom() + 1, d.bottom() + 1, factor),
            qPrintable(QStringLiteral("%1 is at %2").arg(QLatin1StringView(control.name), describe(r))));
        if (control.pixelSize) {
            // Never larger than the scaled design, so what fitted still fits.
            const int size = widget->font().pixelSize();
            // The two bounds together admit only the whole part of the scaled size: 13 px at 125 %
            // is 16.25, so 16 passes while 15 and 17 fail.
            QVERIFY2(size <= control.pixelSize * factor + 1e-9 && size > control.pixelSize * factor - 1,
                qPrintable(QStringLiteral("%1 has a %2 px font").arg(QLatin1StringView(control.name)).arg(size)));
        }
    }

    // Every label's text fits its box, on the start screen and in a test.
    for (bool inTest : {false, true}) {
        if (inTest) {
            trainer.pressStart();
            // Makes sure the two-line wording is on show; with a shorter question the fit check
            // below would prove less.
            QCOMPARE(trainer.text(QStringLiteral("lbQuestion")), longQuestion);
        }
        for (const QLabel *label : form.findChildren<QLabel *>()) {
            // isVisible() is true only when the label and its parents are shown, so each pass
            // measures just the labels of the current screen.
            if (!label->isVisible() || label->text().isEmpty())
                continue;
            QString need;
            QVERIFY2(textFits(*label, &need),
                qPrintable(QStringLiteral("%1 \"%2\" needs %3 in %4")
                               .arg(label->objectName(), label->text(), need, describe(label->contentsRect()))));
        }
    }

    // The picture grows with the window: the column still reaches the bottom
    // right corner, and the question counter's field is still white.
    const QImage shown = form.grab().toImage();
    // A picture left at its 100 % size would end at 684 × 374 and not reach this corner at the
    // larger steps.
    QCOMPARE(shown.pixelColor(form.width() - 1, form.height() - 1), QColor(255, 150, 0));
    // The point 548,52 lies just outside lbNumber, which starts at x 552 and ends above y 50, so
    // the colour comes from the picture and not from the label.
    QCOMPARE(shown.pixelColor(qRound(548 * factor), qRound(52 * factor)), QColor(Qt::white));
}

void TestZoom::keys_data()
{
    QTest::addColumn<QTestEventList>("presses");
    QTest::addColumn<int>("percent");

    // Only records the clicks; keys() replays them once it has a window.
    const auto presses = [](std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys) {
        QTestEventList list;
        for (const auto &[key, modifiers] : keys)
            list.addKeyClick(key, modifiers);
        return list;
    };
    const auto ctrl = Qt::KeyboardModifiers(Qt::ControlModifier);
    const auto in = std::pair {Qt::Key_Equal, ctrl};

    QTest::newRow("Ctrl+= zooms in") << presses({in}) << 125;
    // Shift and the keypad add a modifier of their own, which must not stop Ctrl++ from being
    // recognised.
    QTest::newRow("Ctrl++ typed with Shift") << presses({{Qt::Key_Plus, ctrl | Qt::ShiftModifier}}) << 125;
    QTest::newRow("Ctrl++ on the keypad") << presses({{Qt::Key_Plus, ctrl | Qt::KeypadModifier}}) << 125;
    // Four presses go through 125, 150 and 175 to 200; the other two must change nothing.
    QTest::newRow("in to 200 and no further") << presses({in, in, in, in, in, in}) << 200;
    QTest::newRow("Ctrl+Minus steps out") << presses({in, in, in, {Qt::Key_Minus, ctrl}}) << 150;
    QTest::newRow("Ctrl+Minus on the keypad") << presses({in, {Qt::Key_Minus, ctrl | Qt::KeypadModifier}}) << 100;
    QTest::newRow("Ctrl+Minus at 100 stays") << presses({{Qt::Key_Minus, ctrl}}) << 100;
    QTest::newRow("Ctrl+0 goes back to 100") << presses({in, in, in, {Qt::Key_0, ctrl}}) << 100;
    QTest::newRow("= and + alone do nothing")
        << presses({{Qt::Key_Equal, {}}, {Qt::Key_Plus, Qt::ShiftModifier}}) << 100;
    // On Windows AltGr is reported as Ctrl+Alt, so a match on Ctrl alone would zoom while a
    // character is being typed.
    QTest::newRow("Alt+Ctrl+= is no zoom key") << presses({{Qt::Key_Equal, ctrl | Qt::AltModifier}}) << 100;
}

void TestZoom::keys()
{
    QFETCH(QTestEventList, presses);
    QFETCH(int, percent);

    Trainer trainer(bank());
    presses.simulate(&trainer.form());
    QCOMPARE(zoomOf(trainer.form()).percent(), percent);
    // The percent could change without the window following, so the width is checked as well.
    QVERIFY(scaledFrom(trainer.form().width(), designSize.width(), percent / 100.0));
}

void TestZoom::zoomKeysLeaveTheAnswers_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("percent");
    // The percents are counted from 125, where the test stands when the key is pressed.
    QTest::newRow("Ctrl+0") << int(Qt::Key_0) << 100;
    QTest::newRow("Ctrl+Minus") << int(Qt::Key_Minus) << 100;
    QTest::newRow("Ctrl+=") << int(Qt::Key_Equal) << 150;
}

void TestZoom::zoomKeysLeaveTheAnswers()
{
    QFETCH(int, key);
    QFETCH(int, percent);

    Trainer trainer(bank());
    trainer.pressStart();
    // Zooms in first so that each key has something to change: at 100 % Ctrl+0 and Ctrl+Minus
    // would leave the level as it is.
    QTest::keyClick(&trainer.form(), Qt::Key_Equal, Qt::ControlModifier);
    const QString number = trainer.text(QStringLiteral("lbNumber"));

    QTest::keyClick(&trainer.form(), Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(zoomOf(trainer.form()).percent(), percent);
    // Looks at all six boxes, though the first question has only two answers, so a tick in an
    // unused box is caught too.
    for (int k = 1; k <= 6; ++k)
        QVERIFY2(!trainer.box(k)->isChecked(), qPrintable(QStringLiteral("box %1 ticked").arg(k)));
    // An unchanged number shows that the key did not move the test on to another question.
    QCOMPARE(trainer.text(QStringLiteral("lbNumber")), number);
    QVERIFY(trainer.messages().isEmpty());
}

void TestZoom::heldKeyZoomsOnce()
{
    Trainer trainer(bank());
    for (bool repeat : {false, true, true, true}) {
        // The event is built by hand because QTest::keyClick() has no way to set the auto-repeat
        // flag. sendEvent() delivers it before returning, so an event on the stack will do.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Equal, Qt::ControlModifier, QStringLiteral("="), repeat);
        QCoreApplication::sendEvent(&trainer.form(), &press);
    }
    // Only the first press counts; with its three repeats counted too, the window would be at 200.
    QCOMPARE(zoomOf(trainer.form()).percent(), 125);
}

void TestZoom::laterControlsScaleToo()
{
    Trainer trainer(bank());
    TForm1 &form = trainer.form();
    zoomTo(form, 150);

    // Made after the window was built, in design pixels, as a new control would be.
    auto *later = new QLabel(QStringLiteral("Позже"), &form);
    later->setGeometry(10, 10, 100, 20);
    QFont font = later->font();
    font.setPixelSize(10);
    later->setFont(font);
    later->show();
    // The values were set while the window stood at 150 %, yet they are taken as design pixels:
    // 10, 100 and 20 become 15, 150 and 30.
    QCOMPARE(later->geometry(), QRect(15, 15, 150, 30));
    QCOMPARE(later->font().pixelSize(), 15);

    // Fitting a long text shrinks the font; the design font stays the base.
    font.setPixelSize(7);
    later->setFont(font);
    // The base is still the 10 px set before show(), so the result is 10 × 1.5 = 15. Had the 7 px
    // font been taken as the new design, each fitting would shrink the text further at the next
    // zoom.
    QCOMPARE(zoomedDesignFont(*later).pixelSize(), 15);

    QTest::keyClick(&form, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(later->geometry(), QRect(10, 10, 100, 20));
    // Ctrl+0 brings back the design's 10 px, not the 7 px set in between.
    QCOMPARE(later->font().pixelSize(), 10);
    QCOMPARE(zoomedDesignFont(*later).pixelSize(), 10);
}

void TestZoom::reviewScales()
{
    Trainer trainer(bank());
    TForm1 &form = trainer.form();
    // Every answer left unticked: a test full of mistakes to review.
    trainer.pressStart();
    // Ends when the session leaves Testing, so pressStart() has to move on even with nothing
    // ticked.
    while (form.session().mode() == ExamSession::Mode::Testing)
        trainer.pressStart();

    // The review's controls change their places as it opens; each must grow with the window.
    const QStringList names {QStringLiteral("lbQuestion"), QStringLiteral("lb2"), QStringLiteral("cb2"),
        QStringLiteral("lbMark2")};
    // Places are mapped to the form because geometry() is relative to the parent, and would hide a
    // parent that moved or failed to scale.
    auto placeOf = [&](const QString &name) {
        const QWidget *widget = trainer.control(name);
        return QRect(widget->mapTo(&form, QPoint(0, 0)), widget->size());
    };
    trainer.click(QStringLiteral("lbReview"));
    // The 100 % places are measured here, after the review has opened, because the controls table
    // holds the layout from before it.
    QMap<QString, QRect> design;
    QMap<QString, int> designFont;
    for (const QString &name : names) {
        design[name] = placeOf(name);
        designFont[name] = trainer.control(name)->font().pixelSize();
    }

    zoomTo(form, 200);
    for (const QString &name : names) {
        const QRect d = design[name];
        // Doubling whole pixels needs no rounding, so the match must be exact here, unlike in
        // steps().
        QCOMPARE(placeOf(name), QRect(d.topLeft() * 2, d.size() * 2));
        QCOMPARE(trainer.control(name)->font().pixelSize(), designFont[name] * 2);
    }
    QTest::keyClick(&form, Qt::Key_0, Qt::ControlModifier);
    // Going back must restore the very same places; if sizes were scaled from the last zoomed ones
    // and not from the design, rounding could add up.
    for (const QString &name : names)
        QCOMPARE(placeOf(name), design[name]);
}

// On a large screen the window opens zoomed: the review's question must
// stand where the test's does, in the same fonts, its boxes narrowed for the marks.
void TestZoom::reviewOfAWindowOpenedZoomed()
{
    Trainer trainer(bank());
    TForm1 &form = trainer.form();
    // No key has been pressed yet, so this is the level the window chose for itself.
    const int opened = zoomOf(form).percent();
    // At the lowest step zoomed and design pixels are the same, and the comparisons below would
    // say nothing about zoom.
    if (opened == Zoom::Steps.front())
        QSKIP("The screen is too small for the window to open zoomed; tst_zoom_large_screen runs this on full HD.");
    const auto placeOf = [&](const QString &name) {
        const QWidget *widget = trainer.control(name);
        return QRect(widget->mapTo(&form, QPoint(0, 0)), widget->size());
    };
    const auto fontOf = [&](const QString &name) { return trainer.control(name)->font(); };
    const QStringList names {QStringLiteral("lbQuestion"), QStringLiteral("lb1"), QStringLiteral("lb2"),
        QStringLiteral("cb1"), QStringLiteral("cb2")};

    trainer.pressStart();
    // Taken while the first question is on show, since running through the test and opening the
    // review change the same controls.
    QMap<QString, QRect> inTest;
    QMap<QString, QFont> testFont;
    for (const QString &name : names) {
        inTest[name] = placeOf(name);
        testFont[name] = fontOf(name);
    }
    while (form.session().mode() == ExamSession::Mode::Testing)
        trainer.pressStart();
    trainer.click(QStringLiteral("lbReview"));

    for (const QString &name : names) {
        QCOMPARE(fontOf(name), testFont[name]);
        if (!name.startsWith(QStringLiteral("cb"))) {
            QCOMPARE(placeOf(name), inTest[name]);
            continue;
        }
        // The review's box is narrower, leaving room for its mark.
        const QRect box = placeOf(name);
        QCOMPARE(box.topLeft(), inTest[name].topLeft());
        QCOMPARE(box.height(), inTest[name].height());
        QVERIFY(box.width() < inTest[name].width());
    }
}

void TestZoom::zoomIsNotKept()
{
    // Hidden entries are listed too, as settings files in a home folder usually start with a dot.
    const QStringList before = QDir(QDir::homePath()).entryList(QDir::AllEntries | QDir::Hidden);
    {
        // The block destroys the first window before the second is built, so anything saved on
        // closing would show in the checks after it.
        Trainer trainer(bank());
        zoomTo(trainer.form(), 200);
        QCOMPARE(QDir(trainer.folder()).entryList(QDir::Files), QStringList {QStringLiteral("questions.tgq")});
    }
    Trainer again(bank());
    // The second window must come up at 100 %, not at the 200 % the first was left at.
    QCOMPARE(again.form().size(), designSize);
    QCOMPARE(QDir(QDir::homePath()).entryList(QDir::AllEntries | QDir::Hidden), before);
}

void TestZoom::openingPercent_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("percent");

    QTest::newRow("laptop") << QSize(1366, 768) << 100;
    // 684 × 2.5 is 1710, so one pixel less in width keeps the window at 100 %.
    QTest::newRow("just under 2.5 widths") << QSize(1709, 1080) << 100;
    QTest::newRow("2.5 widths") << QSize(1710, 1080) << 200;
    QTest::newRow("full HD") << QSize(1920, 1080) << 200;
    // Merely fitting is not enough for opening: 150 % would be 1026 × 561, inside 1920 × 600, yet
    // 125 is expected.
    QTest::newRow("wide but short") << QSize(1920, 600) << 125;
    QTest::newRow("4K without scaling") << QSize(3840, 2160) << 200;
    // 175 % would fit here at 1197 × 655, but 1280 is below the 1710 that opening zoomed takes.
    QTest::newRow("full HD at 150 % desktop scaling") << QSize(1280, 720) << 100;
}

void TestZoom::openingPercent()
{
    QFETCH(QSize, screen);
    QFETCH(int, percent);
    QCOMPARE(Zoom::openingPercent(designSize, screen), percent);
}

void TestZoom::largestFitting_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<int>("percent");

    // 200 % would be 1368 wide, too much for 1280, while 175 % is 1197. The empty QSize() stands
    // for no frame.
    QTest::newRow("1280 × 1024, no frame") << QSize() << QSize(1280, 1024) << 175;
    QTest::newRow("1280 × 1024 under a panel and a frame") << QSize(10, 30) << QSize(1280, 990) << 175;
    QTest::newRow("1366 × 768 laptop") << QSize(8, 28) << QSize(1366, 740) << 175;
    // 150 % is 1026 wide, two pixels over the area even without the frame; 125 % with it takes 855
    // + 8 = 863.
    QTest::newRow("1024 × 768") << QSize(8, 28) << QSize(1024, 740) << 125;
    QTest::newRow("exactly 200 %") << QSize() << QSize(1368, 748) << 200;
    QTest::newRow("a pixel short of 200 %") << QSize() << QSize(1367, 748) << 175;
    // The frame counts towards the size: 1368 + 2 exceeds 1368, so the step that fitted exactly
    // above now fails.
    QTest::newRow("a frame makes it short") << QSize(2, 0) << QSize(1368, 748) << 175;
    QTest::newRow("800 × 600") << QSize() << QSize(800, 600) << 100;
    // 100 % is the lowest answer, even where the window itself does not fit.
    QTest::newRow("smaller than the window") << QSize() << QSize(640, 480) << 100;
}

void TestZoom::largestFitting()
{
    QFETCH(QSize, frame);
    QFETCH(QSize, area);
    QFETCH(int, percent);
    // A default QSize is -1 × -1, which would count as a frame of negative size, so it is turned
    // into zero.
    QCOMPARE(Zoom::largestFitting(designSize, frame.isValid() ? frame : QSize(0, 0), area), percent);
}

// Every step in, out and back: the window stays on the screen and keeps its
// centre; a step that does not fit is skipped and said; each level is shown
// for a moment and said.
void TestZoom::zoomFitsTheScreen()
{
    Trainer trainer(bank());
    TForm1 &form = trainer.form();
    const QRect area = form.screen()->availableGeometry();
    // Counts no frame, so the steps expected below are those of a window without one.
    const int fitting = Zoom::largestFitting(designSize, QSize(0, 0), area.size());
    // Away from the middle, as a window manager may place it.
    form.move(area.left() + 40, area.top() + 30);
    // A window system may carry out the move later, so the test waits for it before it reads the
    // centre.
    QTRY_COMPARE(form.pos(), QPoint(area.left() + 40, area.top() + 30));
    const QPoint centre = form.frameGeometry().center();

    auto *announcer = form.findChild<ExamAnnouncer *>();
    // Connected before the first key, so that the first step's announcement is caught.
    QSignalSpy said(announcer, &ExamAnnouncer::announced);
    // The badge is made at the zoom's first step.
    const auto *unmade = form.findChild<QLabel *>(QStringLiteral("lbZoom"));
    QVERIFY(!unmade || !unmade->isVisible());
    // press is both the number of presses so far and the index of the step asked for; Steps[0] is
    // the 100 % the window starts at.
    for (int press = 1; press < int(Zoom::Steps.size()); ++press) {
        said.clear();
        QTest::keyClick(&form, Qt::Key_Equal, Qt::ControlModifier);
        const QLabel *badge = trainer.control<QLabel>(QStringLiteral("lbZoom"));
        const int percent = zoomOf(form).percent();
        // Near the corner the centre cannot always be kept: it is 382 pixels from the area's left,
        // and at 125 % half the width is about 427, so the window has to be pushed in.
        QVERIFY2(area.contains(form.frameGeometry()),
            qPrintable(QStringLiteral("%1 at %2 %").arg(describe(form.frameGeometry())).arg(percent)));
        QVERIFY(badge->isVisible());
        // said is cleared before each press, so this means one announcement per press, neither
        // missing nor doubled.
        QCOMPARE(said.size(), 1);
        const QString text = said.first().first().toString();
        // On a 1280 × 1024 area the fitting level is 175, so the fourth press asks for 200, stays
        // at 175, and the message names both.
        if (Zoom::Steps[press] > fitting) {
            QCOMPARE(percent, fitting);
            QCOMPARE(text,
                QStringLiteral("Масштаб %1 % не помещается на экране. Масштаб остаётся %2 %.")
                    .arg(Zoom::Steps[press])
                    .arg(fitting));
        } else {
            QCOMPARE(percent, Zoom::Steps[press]);
            QCOMPARE(text, QStringLiteral("Масштаб %1 %").arg(percent));
            QCOMPARE(badge->text(), text);
            // Around the centre it had, unless the screen's edge pushed it.
            const QPoint now = form.frameGeometry().center();
            if (form.frameGeometry().left() > area.left() && form.frameGeometry().top() > area.top())
                QVERIFY2((now - centre).manhattanLength() <= 2,
                    qPrintable(QStringLiteral("centre moved to %1,%2").arg(now.x()).arg(now.y())));
        }
    }
    // From 200 % at the area's left edge the centre is 684 pixels in, so the 684 pixel window
    // should start 342 from the edge.
    QTest::keyClick(&form, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(form.size(), designSize);
    QVERIFY(area.contains(form.frameGeometry()));
    // Back at 100 %, the window's centre is where the last step left it, not in a corner.
    QVERIFY(form.frameGeometry().left() > area.left());
    // The badge goes away by itself.
    QTRY_VERIFY_WITH_TIMEOUT(!trainer.control<QLabel>(QStringLiteral("lbZoom"))->isVisible(), 3000);
}

// The class is declared in a .cpp file, so moc's output has to be included below for its Q_OBJECT
// code to be built.
QTEST_MAIN(TestZoom)

#include "tst_zoom.moc"
