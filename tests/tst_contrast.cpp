// The themes' colours measured as a reader with low vision meets them: the
// contrast of every text with what it stands on, and the switch that turns
// the high-contrast theme on in a running window.

#include "designfonts.h"
#include "settings.h"
#include "theme.h"
#include "trainer.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QScreen>
#include <QSettings>

#include <cmath>

namespace {

// The contrast ratio of two opaque colours, from their relative luminance
// with the sRGB transfer undone.
double contrastRatio(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Large text (18 pt, or 14 pt bold) may have 3 : 1; all else needs 4.5 : 1.
double neededRatio(const QFont &font)
{
    const double points = font.pixelSize() > 0 ? font.pixelSize() * 0.75 : font.pointSizeF();
    const bool large = points >= 18 || (font.bold() && points >= 14);
    return large ? 3.0 : 4.5;
}

struct TextPair
{
    const char *name;
    QColor Theme::*text;
    QColor Theme::*ground;
    QFont (*font)();
};

// Every text the window draws on a colour of its own, in its smallest font.
// Fitted texts (the wording, the answers, the explanation) may shrink
// further, but never to large text.
const TextPair WindowPairs[] = {
    {"button caption on bar", &Theme::onShape, &Theme::shape, Design::commandRowFont},
    {"headline on band", &Theme::onShape, &Theme::shape, Design::headlineFont},
    {"reason on band", &Theme::onShape, &Theme::shape, Design::commandRowFont},
    {"column caption on column", &Theme::onShape, &Theme::shape, Design::commandRowFont},
    {"ticket on column", &Theme::onShape, &Theme::shape, Design::ticketFont},
    {"ticket arrow on column", &Theme::onShape, &Theme::shape, Design::arrowFont},
    {"ticket mark on column", &Theme::onShape, &Theme::shape, Design::commandRowFont},
    {"pill caption on pill", &Theme::onShape, &Theme::shape, Design::commandRowFont},
    {"question on band", &Theme::onBand, &Theme::shape, Design::questionFont},
    {"answer on cream", &Theme::text, &Theme::ground, Design::answerFont},
    {"answer number on cream", &Theme::text, &Theme::ground, Design::answerNumberFont},
    {"report on cream", &Theme::text, &Theme::ground, Design::reportFont},
    {"explanation on cream", &Theme::text, &Theme::ground, Design::answerFont},
    {"counter on white", &Theme::text, &Theme::field, Design::counterFont},
    {"note on white", &Theme::text, &Theme::field, Design::commandRowFont},
    {"clock warning on white", &Theme::clockWarning, &Theme::field, Design::counterFont},
    {"mark 'верно' on cream", &Theme::rightTicked, &Theme::ground, Design::answerNumberFont},
    {"mark 'не отмечен' on cream", &Theme::rightMissed, &Theme::ground, Design::answerNumberFont},
    {"mark 'ошибка' on cream", &Theme::wrongTicked, &Theme::ground, Design::answerNumberFont},
    {"mark 'нет' on cream", &Theme::muted, &Theme::ground, Design::answerNumberFont},
    {"picture not shown on cream", &Theme::muted, &Theme::ground, Design::windowFont},
};

// The dialogs' and the report's selection: the standard theme leaves them
// to the desktop, the high-contrast one sets them.
struct DialogPair
{
    const char *name;
    QPalette::ColorRole text;
    QPalette::ColorRole ground;
};
const DialogPair DialogPairs[] = {
    {"message on its box", QPalette::WindowText, QPalette::Window},
    {"dialog button caption", QPalette::ButtonText, QPalette::Button},
    {"switch caption in its box", QPalette::Text, QPalette::Base},
    {"selected report text", QPalette::HighlightedText, QPalette::Highlight},
};

QColor pixelOnScreen(QWidget &window, QPoint at)
{
    // What the screen holds, not a fresh rendering: a part left unrepainted shows.
    return window.screen()->grabWindow(window.winId()).toImage().pixelColor(at);
}

const QPoint OnBand(250, 54); // under the headline
const QPoint OnStartBar(20, 318); // left of its caption
const QPoint OnColumn(600, 350); // under the pills

} // namespace

class TestContrast : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void ratioOfKnownColours_data();
    void ratioOfKnownColours();
    void highContrastReadsEverywhere_data();
    void highContrastReadsEverywhere();
    void standardThemeFallsShortOnTheOrange();
    void switchRepaintsTheWindowAndIsKept();
};

void TestContrast::initTestCase()
{
    installFontSubstitutes();
}

void TestContrast::ratioOfKnownColours_data()
{
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<double>("expected");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("same colour") << QColor(255, 150, 0) << QColor(255, 150, 0) << 1.0;
    QTest::newRow("white on the design's orange") << QColor(Qt::white) << QColor(255, 150, 0) << 2.18;
    QTest::newRow("the middle grey on white") << QColor(118, 118, 118) << QColor(Qt::white) << 4.54;
}

void TestContrast::ratioOfKnownColours()
{
    QFETCH(QColor, text);
    QFETCH(QColor, ground);
    QFETCH(double, expected);
    QCOMPARE(std::round(contrastRatio(text, ground) * 100) / 100, expected);
    QCOMPARE(contrastRatio(ground, text), contrastRatio(text, ground));
}

void TestContrast::highContrastReadsEverywhere_data()
{
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<double>("needed");
    const Theme theme = Theme::highContrast();
    for (const TextPair &pair : WindowPairs)
        QTest::newRow(pair.name) << theme.*pair.text << theme.*pair.ground << neededRatio(pair.font());
    const QPalette dialog = theme.dialogPalette(QApplication::palette());
    for (const DialogPair &pair : DialogPairs)
        QTest::newRow(pair.name) << dialog.color(pair.text) << dialog.color(pair.ground) << 4.5;
}

void TestContrast::highContrastReadsEverywhere()
{
    QFETCH(QColor, text);
    QFETCH(QColor, ground);
    QFETCH(double, needed);
    const double ratio = contrastRatio(text, ground);
    if (ratio < needed)
        QFAIL(qPrintable(QStringLiteral("%1 on %2: %3 : 1, under %4 : 1")
                             .arg(text.name(), ground.name())
                             .arg(ratio, 0, 'f', 2)
                             .arg(needed)));
}

void TestContrast::standardThemeFallsShortOnTheOrange()
{
    // The design's look, measured the same way: every white text on the
    // orange is under what it needs, and only those.
    const Theme theme = Theme::standard();
    QStringList fallingShort;
    for (const TextPair &pair : WindowPairs)
        if (contrastRatio(theme.*pair.text, theme.*pair.ground) < neededRatio(pair.font()))
            fallingShort << QString::fromUtf8(pair.name);
    const QStringList expected {QStringLiteral("button caption on bar"), QStringLiteral("headline on band"),
        QStringLiteral("reason on band"), QStringLiteral("column caption on column"),
        QStringLiteral("ticket on column"), QStringLiteral("ticket arrow on column"),
        QStringLiteral("ticket mark on column"), QStringLiteral("pill caption on pill")};
    QCOMPARE(fallingShort, expected);
}

void TestContrast::switchRepaintsTheWindowAndIsKept()
{
    QStandardPaths::setTestModeEnabled(true);
    QFile::remove(Settings::path());
    const Theme standard = Theme::standard(), high = Theme::highContrast();
    {
        Trainer trainer(makeBank(standardQuestions(12)));
        TForm1 &form = trainer.form();
        // A test answered with no ticks ends with mistakes: the pills for the review show.
        trainer.pressStart();
        for (int place = 1; place <= 12 && trainer.testRunning(); ++place)
            trainer.pressStart();
        QVERIFY(!trainer.testRunning());
        QWidget *reviewPill = trainer.control(QStringLiteral("lbReview"));
        QVERIFY(reviewPill->isVisible());
        const QPoint inPill = reviewPill->geometry().topLeft() + QPoint(6, reviewPill->height() / 2);

        QTRY_COMPARE(pixelOnScreen(form, OnBand), standard.shape);
        QCOMPARE(pixelOnScreen(form, OnStartBar), standard.shape);

        QTest::keyClick(&form, Qt::Key_F9);
        auto *dialog = form.findChild<QDialog *>(QStringLiteral("Settings"));
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        auto *contrast = dialog->findChild<QCheckBox *>(QStringLiteral("chContrast"));
        QVERIFY(contrast);
        QVERIFY(!contrast->isChecked());
        QCOMPARE(contrast->text(), QStringLiteral("Высокая контрастность"));
        QVERIFY(!QFile::exists(Settings::path()));

        QTest::keyClick(dialog, Qt::Key_Tab);
        QCOMPARE(dialog->focusWidget(), contrast);
        QTest::keyClick(contrast, Qt::Key_Space);
        QVERIFY(contrast->isChecked());
        QTRY_COMPARE(pixelOnScreen(form, OnBand), high.shape);
        QCOMPARE(pixelOnScreen(form, OnStartBar), high.shape);
        QCOMPARE(pixelOnScreen(form, OnColumn), high.shape);
        QCOMPARE(pixelOnScreen(form, inPill), high.shape);
        QCOMPARE(trainer.control(QStringLiteral("lbStart"))->palette().color(QPalette::WindowText), high.onShape);
        QCOMPARE(trainer.control(QStringLiteral("lbQuestion"))->palette().color(QPalette::WindowText), high.onBand);
        // The dialog over the window changes with it.
        QCOMPARE(dialog->palette().color(QPalette::ButtonText), high.text);
        {
            const QSettings written(Settings::path(), QSettings::IniFormat);
            QCOMPARE(written.allKeys(), QStringList {QStringLiteral("window/highContrast")});
            QCOMPARE(written.value(QStringLiteral("window/highContrast")), QVariant(true));
        }

        // Off again: the design's colours, and the setting says so.
        QTest::keyClick(contrast, Qt::Key_Space);
        QTRY_COMPARE(pixelOnScreen(form, OnBand), standard.shape);
        QCOMPARE(pixelOnScreen(form, inPill), standard.shape);
        QCOMPARE(trainer.control(QStringLiteral("lbQuestion"))->palette().color(QPalette::WindowText), standard.onBand);
        QCOMPARE(QSettings(Settings::path(), QSettings::IniFormat).value(QStringLiteral("window/highContrast")),
            QVariant(false));
        QTest::keyClick(contrast, Qt::Key_Space);
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
    }
    {
        // Kept for the next run: the window opens in it once its first frame is out.
        Trainer again(makeBank(standardQuestions(12)));
        QTRY_COMPARE(pixelOnScreen(again.form(), OnStartBar), high.shape);
        QTest::keyClick(&again.form(), Qt::Key_F9);
        auto *contrast = again.form().findChild<QCheckBox *>(QStringLiteral("chContrast"));
        QVERIFY(contrast);
        QVERIFY(contrast->isChecked());
    }
    QFile::remove(Settings::path());
}

QTEST_MAIN(TestContrast)
#include "tst_contrast.moc"
