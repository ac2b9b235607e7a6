/*
 * Checks a painted window background pixel by pixel, at pixel ratios 1 and 2 and at several zooms,
 * together with a 48-pixel icon. The set-up must run first: it shows one window and renders it
 * into two images, which the pixel and caption tests then read. Points are listed in 1x design
 * pixels with the colour due there, and each test scales them to the image at hand. The edge test
 * instead builds and renders a window of its own for each zoom and ratio. Point and edge colours
 * go through one comparison, so both have the same slack.
 */
#include "backdrop.h"
#include "fontsubstitutes.h"
#include "theme.h"
#include "zoom.h"

#include <QAccessible>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QRect>
#include <QString>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

// Blue is zero here. isInk() and rimShare() rest on that: within the orange column, blue can come
// only from white drawn on top.
const QColor orange(255, 150, 0);
const QColor white(255, 255, 255);
const QColor clear(0, 0, 0, 0);

// Edges are anti-aliased, so colours are compared with a little slack.
constexpr int tolerance = 3;

constexpr QSize designSize(684, 374);

// The column the captions are centred in, in 1x pixels.
constexpr int columnLeft = 534;
constexpr int columnRight = 683;
// columnRight is the last pixel inside the column, so 1 is added to reach its outer edge: (534 +
// 683 + 1) / 2 = 609, the middle of a column 150 pixels wide.
constexpr double columnCentre = (columnLeft + columnRight + 1) / 2.0;

bool near(int actual, int expected)
{
    return std::abs(actual - expected) <= tolerance;
}

// Works for two sorts of expected colour, fully transparent and fully opaque. An opaque one also
// needs alpha near 255, so orange blended into transparent ground at an edge is refused even if
// its red, green and blue are right.
bool matches(QRgb actual, const QColor &expected)
{
    // A transparent pixel's colour channels carry no meaning.
    if (expected.alpha() == 0)
        return qAlpha(actual) <= tolerance;
    return near(qAlpha(actual), 255) && near(qRed(actual), expected.red()) && near(qGreen(actual), expected.green())
        && near(qBlue(actual), expected.blue());
}

QString describe(QRgb c)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c)).arg(qAlpha(c));
}

// Caption ink: white drawn over the orange column, the only place with blue in it.
bool isInk(QRgb c)
{
    // Half-covered pixels count as ink, so a box measured from them runs close to the visible
    // glyph edge. The alpha bound drops the transparent corners of the column, whose colour
    // channels mean nothing.
    return qAlpha(c) >= 200 && qBlue(c) >= 128;
}

// A window of the design size holding only the picture and its captions, at a zoom.
std::unique_ptr<QWidget> pictureWindow(int percent = 100)
{
    static const Theme theme = Theme::standard();
    auto window = std::make_unique<QWidget>();
    window->setFixedSize(designSize);
    addBackdrop(*window, theme);
    (new Zoom(*window))->setPercent(percent);
    return window;
}

// The picture as drawn on a screen of this pixel ratio. The window's own
// ground is left out, so what the picture leaves transparent stays so.
QImage render(QWidget &window, qreal ratio)
{
    QImage image((QSizeF(window.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    // Set before painting, so the painter maps the window's logical pixels onto the larger image
    // instead of filling only its top left part.
    image.setDevicePixelRatio(ratio);
    // A new QImage holds undefined memory, and DrawChildren paints no window background over it,
    // so what the children leave untouched must be cleared here.
    image.fill(Qt::transparent);
    window.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    image.setDevicePixelRatio(1);
    // Drawing is done in the premultiplied format, and pixel() hands back the stored channels as
    // they are. Converting to straight alpha lets matches() set them against QColor's channels.
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The share of a caption's strokes that is soft rim rather than solid ink.
// The column has no blue and the ink is white, so blue tells how much ink
// covers a pixel.
double rimShare(const QImage &image, const QRect &area)
{
    int rim = 0;
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const int blue = qBlue(image.pixel(x, y));
            // Blue from 224 up is solid ink, from 32 to 223 rim, and less is bare column. With 70
            // solid and 30 rim pixels the share is 30 / 100 = 0.3.
            if (blue >= 224)
                ++ink;
            else if (blue >= 32)
                ++rim;
        }
    }
    // With no ink at all the result is the worst share, 1.0. In captionsAreSharpAtDoubleRatio() a
    // missing 2x caption then fails, as 1.0 cannot be under 0.75 of a share that is at most 1.
    return ink + rim ? double(rim) / (ink + rim) : 1.0;
}

} // namespace

// QtTest calls initTestCase() before the other slots and skips them if it fails, so they read the
// members without checking them again. A _data() slot runs just before the test it is named after
// and fills the rows QFETCH reads.
class TestBackground : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void backgroundPixels_data();
    void backgroundPixels();

    void captions_data();
    void captions();

    void captionsAreText_data();
    void captionsAreText();

    void doubleMatchesSingle();

    void edgesAreCrisp_data();
    void edgesAreCrisp();

    void captionsAreSharpAtDoubleRatio();

    void iconPixels_data();
    void iconPixels();

private:
    // Any scale but 1 gives the 2x image, so rows may use only 1 and 2.
    QImage background(int scale) const { return scale == 1 ? m_background : m_background2x; }

    std::unique_ptr<QWidget> m_window;
    QImage m_background;
    QImage m_background2x;
    QImage m_icon;
};

void TestBackground::initTestCase()
{
    // Comes before the window is built, so the substitutes are in place before any caption is
    // created or measured.
    installFontSubstitutes();
    m_window = pictureWindow();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_background = render(*m_window, 1);
    m_background2x = render(*m_window, 2);
    // All coordinates in the rows assume these exact sizes. A mismatch stops the run here rather
    // than as a string of wrong pixels.
    QCOMPARE(m_background.size(), designSize);
    QCOMPARE(m_background2x.size(), designSize * 2);

    m_icon.load(QStringLiteral(":/icon48.png"));
    QVERIFY2(!m_icon.isNull(), "icon48.png is not in the resources");
    QCOMPARE(m_icon.size(), QSize(48, 48));
    QVERIFY(m_icon.hasAlphaChannel());
}

void TestBackground::backgroundPixels_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QColor>("expected");

    struct Row
    {
        const char *name;
        QPoint point;
        QColor expected;
    };
    // Many points bracket an edge from both sides: x 509 inside the band is orange and 514 past it
    // clear, around the edge at 512. Each point must be wholly one colour, as no row can ask for a
    // blend.
    const Row rows[] = {
        {"band middle", QPoint(256, 28), orange},
        {"band square top left corner", QPoint(0, 0), orange},
        {"band square bottom left corner", QPoint(0, 55), orange},
        {"band inside right edge", QPoint(509, 28), orange},
        {"band bottom row", QPoint(256, 54), orange},
        {"band rounded top right tip", QPoint(511, 0), clear},
        {"band rounded bottom right tip", QPoint(511, 55), clear},
        {"just right of band", QPoint(514, 28), clear},
        {"just below band", QPoint(256, 58), clear},
        {"below band middle", QPoint(250, 200), clear},
        {"below band at window edge", QPoint(0, 150), clear},
        {"strip top", QPoint(523, 2), clear},
        {"strip middle", QPoint(523, 170), clear},
        {"strip bottom", QPoint(523, 340), clear},
        {"column left edge", QPoint(536, 170), orange},
        {"column square top right corner", QPoint(683, 0), orange},
        {"column square bottom right corner", QPoint(683, 373), orange},
        {"column beside the command row", QPoint(609, 356), orange},
        {"column above first box", QPoint(545, 4), orange},
        {"column under last caption", QPoint(609, 300), orange},
        {"column rounded top left tip", QPoint(534, 0), clear},
        {"column rounded bottom left tip", QPoint(534, 373), clear},
        {"question box middle", QPoint(609, 44), white},
        {"question box near left edge", QPoint(546, 44), white},
        {"question box near right edge", QPoint(672, 44), white},
        {"question box rounded corner", QPoint(544, 30), orange},
        {"left of question box", QPoint(541, 44), orange},
        {"below question box", QPoint(550, 60), orange},
        {"clock box middle", QPoint(609, 105), white},
        {"clock box near left edge", QPoint(547, 105), white},
        {"clock box rounded corner", QPoint(673, 119), orange},
        {"left of clock box", QPoint(542, 105), orange},
        {"score box middle", QPoint(609, 175), white},
        {"score box near bottom", QPoint(609, 195), white},
        {"score box rounded corner", QPoint(546, 197), orange},
        {"right of score box", QPoint(676, 175), orange},
        {"Start bar middle", QPoint(81, 318), orange},
        {"Start bar left end", QPoint(13, 318), orange},
        {"Start bar rounded tip", QPoint(11, 307), clear},
        {"Theory bar middle", QPoint(263, 318), orange},
        {"Theory bar right end", QPoint(332, 318), orange},
        {"Forum bar middle", QPoint(442, 318), orange},
        {"Forum bar right end", QPoint(507, 318), orange},
        {"Forum bar rounded tip", QPoint(509, 329), clear},
        {"between Start and Theory bars", QPoint(172, 318), clear},
        {"between Theory and Forum bars", QPoint(355, 318), clear},
        {"right of Forum bar", QPoint(514, 318), clear},
        {"above bars", QPoint(81, 303), clear},
        {"below bars", QPoint(81, 334), clear},
        {"random ticket bar middle", QPoint(81, 356), orange},
        {"random ticket bar rounded tip", QPoint(11, 345), clear},
        {"settings bar right end", QPoint(507, 356), orange},
        {"between the command bars", QPoint(172, 356), clear},
        {"between the two rows of bars", QPoint(81, 339), clear},
        {"below the command bars", QPoint(81, 371), clear},
    };
    for (int scale : {1, 2}) {
        for (const Row &row : rows)
            QTest::addRow("%s @%dx", row.name, scale) << scale << row.point << row.expected;
    }
}

void TestBackground::backgroundPixels()
{
    QFETCH(int, scale);
    QFETCH(QPoint, point);
    QFETCH(QColor, expected);

    // At 2x, every pixel of the block that stands for the 1x pixel must match.
    const QImage image = background(scale);
    for (int dy = 0; dy < scale; ++dy) {
        for (int dx = 0; dx < scale; ++dx) {
            // At scale 2, point (511, 0) covers (1022, 0) to (1023, 1): doubling gives the block's
            // top left pixel, and dx and dy step through it.
            const QPoint p = point * scale + QPoint(dx, dy);
            const QRgb actual = image.pixel(p);
            QVERIFY2(matches(actual, expected),
                qPrintable(QStringLiteral("pixel (%1, %2) is %3, expected %4")
                               .arg(p.x())
                               .arg(p.y())
                               .arg(describe(actual), describe(expected.rgba()))));
        }
    }
}

void TestBackground::captions_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<QRect>("gap");
    QTest::addColumn<double>("middle");

    // The rows between a caption's neighbours, across the whole column, and
    // the row the caption's middle should be at, in 1x pixels. The first one
    // sits a little lower than its gap's middle, away from the window edge.
    struct Row
    {
        const char *name;
        QRect gap;
        double middle;
    };
    // A gap ends one row before the field below it, so "time left" stops at 91 for a field that
    // starts at 92. Its middle is (58 + 91 + 1) / 2 = 75; the score gives 136.5 and the ticket
    // choice 215 the same way. For the first caption that sum would be 15, and 17.5 is used
    // instead.
    const Row rows[] = {
        {"question number", QRect(QPoint(columnLeft, 0), QPoint(columnRight, 29)), 17.5},
        {"time left", QRect(QPoint(columnLeft, 58), QPoint(columnRight, 91)), 75},
        {"score", QRect(QPoint(columnLeft, 120), QPoint(columnRight, 152)), 136.5},
        {"ticket choice", QRect(QPoint(columnLeft, 198), QPoint(columnRight, 231)), 215},
    };
    for (int scale : {1, 2}) {
        for (const Row &row : rows)
            QTest::addRow("%s @%dx", row.name, scale) << scale << row.gap << row.middle;
    }
}

void TestBackground::captions()
{
    QFETCH(int, scale);
    QFETCH(QRect, gap);
    QFETCH(double, middle);

    const QImage image = background(scale);
    // Start and size are scaled, not the two corners: rows 58 to 91 are 34 rows, which become 68
    // rows from 116 to 183. Doubling the last row would give 182 and miss one.
    const QRect area(gap.topLeft() * scale, gap.size() * scale);
    int count = 0;
    // Starts as a null rectangle. Uniting with a null one yields the other operand, so the first
    // ink pixel sets the box and the origin is not drawn into it.
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (isInk(image.pixel(x, y))) {
                ++count;
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    QVERIFY2(count > 0, "no caption drawn");

    // Back in 1x pixels, to compare with the layout.
    const double left = ink.left() / double(scale);
    // QRect::right() is the last column inside, hence the 1 added before scaling back: ink ending
    // in 2x column 1339 ends at 1340 / 2 = 670.
    const double right = (ink.right() + 1) / double(scale);
    const double top = ink.top() / double(scale);
    const double bottom = (ink.bottom() + 1) / double(scale);
    const QString where = QStringLiteral("ink spans x %1..%2, y %3..%4").arg(left).arg(right).arg(top).arg(bottom);

    QVERIFY2(right - left > 60, qPrintable(where));
    QVERIFY2(left >= columnLeft + 6 && right <= columnRight + 1 - 6, qPrintable(where));
    QVERIFY2(std::abs((left + right) / 2 - columnCentre) <= 3, qPrintable(where));
    // Clear of both neighbours, not pressed against either.
    QVERIFY2(top >= gap.top() + 3 && bottom <= gap.bottom() + 1 - 3, qPrintable(where));
    QVERIFY2(std::abs((top + bottom) / 2 - middle) <= 3, qPrintable(where));
}

void TestBackground::captionsAreText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    QTest::newRow("question number") << "lbNumberCaption"
                                     << "Номер вопроса";
    QTest::newRow("time left") << "lbTimeCaption"
                               << "Осталось времени";
    QTest::newRow("score") << "lbResultCaption"
                           << "Результат ответов";
    QTest::newRow("ticket choice") << "lbTicketCaption"
                                   << "Выбор билета";
}

void TestBackground::captionsAreText()
{
    QFETCH(QString, name);
    QFETCH(QString, text);

    auto *label = m_window->findChild<QLabel *>(name);
    QVERIFY2(label, qPrintable(name));
    QCOMPARE(label->text(), text);
    QVERIFY(label->isVisible());
    // What a screen reader is told.
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(label);
    QVERIFY(access);
    // The role and name show that the caption is a real label to assistive tools, not just drawn
    // pixels.
    QCOMPARE(access->role(), QAccessible::StaticText);
    QCOMPARE(access->text(QAccessible::Name), text);
}

void TestBackground::doubleMatchesSingle()
{
    // The 2x picture must be the same drawing: each 2x2 block, averaged, gives
    // the 1x pixel. Captions are left out, as glyphs are hinted per size.
    const QRect captionColumn(QPoint(columnLeft, 0), QPoint(columnRight, 231));
    // Averaging is right only on premultiplied channels, where a transparent pixel adds nothing to
    // the colour. In straight alpha, the edge of a shape could differ from the 1x pixel although
    // the drawing is the same.
    const QImage single = m_background.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage twice = m_background2x.convertToFormat(QImage::Format_ARGB32_Premultiplied);

    int worst = 0;
    QPoint worstAt;
    for (int y = 0; y < single.height(); ++y) {
        for (int x = 0; x < single.width(); ++x) {
            if (captionColumn.contains(x, y))
                continue;
            const QRgb block[] = {twice.pixel(2 * x, 2 * y), twice.pixel(2 * x + 1, 2 * y),
                twice.pixel(2 * x, 2 * y + 1), twice.pixel(2 * x + 1, 2 * y + 1)};
            const QRgb one = single.pixel(x, y);
            const auto mean = [&block](int (*channel)(QRgb)) {
                int sum = 0;
                for (QRgb c : block)
                    sum += channel(c);
                // Adding 2 rounds to nearest. One opaque orange pixel among three clear ones gives
                // (255 + 2) / 4 = 64 for alpha and for red.
                return (sum + 2) / 4;
            };
            const int diff = std::max({std::abs(mean(qAlpha) - qAlpha(one)), std::abs(mean(qRed) - qRed(one)),
                std::abs(mean(qGreen) - qGreen(one)), std::abs(mean(qBlue) - qBlue(one))});
            if (diff > worst) {
                worst = diff;
                worstAt = QPoint(x, y);
            }
        }
    }
    QVERIFY2(worst <= 24,
        qPrintable(QStringLiteral("differs by %1 at (%2, %3)").arg(worst).arg(worstAt.x()).arg(worstAt.y())));
}

void TestBackground::edgesAreCrisp_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<QColor>("before");
    QTest::addColumn<QColor>("after");

    // A point on a straight edge of the design, and the colours on either
    // side of it, left to right or top to bottom.
    struct Row
    {
        const char *name;
        QPoint at;
        bool vertical;
        QColor before;
        QColor after;
    };
    // Here at holds the first pixel past the edge along the axis tested: the band covers rows 0 to
    // 55, so its bottom is 56. The other coordinate only picks a place along the edge, away from
    // its rounded ends.
    const Row rows[] = {
        {"band bottom", QPoint(256, 56), false, orange, clear},
        {"band right side", QPoint(512, 28), true, orange, clear},
        {"column left side", QPoint(534, 170), true, clear, orange},
        {"question field left side", QPoint(544, 44), true, orange, white},
        {"clock field top", QPoint(609, 92), false, orange, white},
        {"score field bottom", QPoint(609, 198), false, white, orange},
        {"Start bar top", QPoint(81, 307), false, clear, orange},
        {"Forum bar bottom", QPoint(442, 330), false, orange, clear},
    };
    for (int percent : {100, 125, 175, 200}) {
        for (qreal ratio : {1.0, 1.5, 2.0}) {
            for (const Row &row : rows) {
                QTest::addRow("%s at %d%% @%gx", row.name, percent, ratio)
                    << percent << ratio << row.at << row.vertical << row.before << row.after;
            }
        }
    }
}

void TestBackground::edgesAreCrisp()
{
    QFETCH(int, percent);
    QFETCH(qreal, ratio);
    QFETCH(QPoint, at);
    QFETCH(bool, vertical);
    QFETCH(QColor, before);
    QFETCH(QColor, after);

    const std::unique_ptr<QWidget> window = pictureWindow(percent);
    const QImage image = render(*window, ratio);

    // Across the edge, a few device pixels either side: every one is wholly
    // one colour or the other, never a blend of the two.
    const double scale = percent / 100.0 * ratio;
    // The nearest device pixel to the scaled edge. For the Forum bar's bottom at 125% and ratio
    // 1.5, 330 * 1.875 = 618.75 gives 619.
    const int edge = int(std::lround((vertical ? at.x() : at.y()) * scale));
    const int across = int(std::lround((vertical ? at.y() : at.x()) * scale));
    int changes = 0;
    bool wasBefore = true;
    // Six pixels, three on each side: for an edge at 105, rows 102 to 104 and 105 to 107.
    for (int d = edge - 3; d <= edge + 2; ++d) {
        const QPoint p = vertical ? QPoint(d, across) : QPoint(across, d);
        const QRgb c = image.pixel(p);
        const bool isBefore = matches(c, before);
        QVERIFY2(isBefore || matches(c, after),
            qPrintable(QStringLiteral("pixel (%1, %2) is %3, a blend of %4 and %5")
                           .arg(p.x())
                           .arg(p.y())
                           .arg(describe(c), describe(before.rgba()), describe(after.rgba()))));
        // The first pixel sampled must still have the colour before the edge. That also makes the
        // starting value of wasBefore true to the image, so the count of changes begins from a
        // real state.
        QVERIFY2(d != edge - 3 || isBefore, "the edge is further out than its design place");
        changes += isBefore != wasBefore ? 1 : 0;
        wasBefore = isBefore;
    }
    // No change would mean that the first colour runs through the whole span, and more than one
    // that it comes back past the edge.
    QCOMPARE(changes, 1);
}

void TestBackground::captionsAreSharpAtDoubleRatio()
{
    // The 1x picture blown up to 2x is what a dense screen would show if the
    // captions were a 1x drawing; the real 2x captions have a narrower rim.
    const QImage blownUp
        = m_background.scaled(m_background.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (const char *name : {"lbNumberCaption", "lbTimeCaption", "lbResultCaption", "lbTicketCaption"}) {
        // geometry() is relative to the label's parent and is used here as 1x window pixels, which
        // goes with m_window being at 100%. Doubled, it indexes both 2x images.
        const QRect label = m_window->findChild<QLabel *>(QLatin1StringView(name))->geometry();
        const QRect area(label.topLeft() * 2, label.size() * 2);
        const double sharp = rimShare(m_background2x, area);
        const double soft = rimShare(blownUp, area);
        // A rim share of 0.3 in the blown-up picture allows less than 0.225 in the real one.
        QVERIFY2(sharp < 0.75 * soft,
            qPrintable(QStringLiteral("%1: rim %2 of the ink at 2x, %3 blown up from 1x")
                           .arg(QLatin1StringView(name))
                           .arg(sharp)
                           .arg(soft)));
    }
}

// Points are pixels of the 48 x 48 icon. Symmetrical parts are probed in mirrored pairs, as x 9
// and 47 - 9 = 38 for the two notches.
void TestBackground::iconPixels_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QColor>("expected");

    QTest::newRow("outside the tile") << QPoint(0, 24) << clear;
    QTest::newRow("rounded tile corner") << QPoint(2, 2) << clear;
    QTest::newRow("opposite tile corner") << QPoint(45, 45) << clear;
    QTest::newRow("tile above card") << QPoint(24, 6) << orange;
    QTest::newRow("tile below card") << QPoint(24, 41) << orange;
    QTest::newRow("tile left of card") << QPoint(5, 16) << orange;
    QTest::newRow("left notch") << QPoint(9, 24) << orange;
    QTest::newRow("right notch") << QPoint(38, 24) << orange;
    QTest::newRow("card upper left") << QPoint(12, 15) << white;
    QTest::newRow("card lower left") << QPoint(12, 32) << white;
    QTest::newRow("card upper right") << QPoint(35, 15) << white;
    QTest::newRow("card lower right") << QPoint(35, 32) << white;
    QTest::newRow("tick bend") << QPoint(21, 29) << orange;
    QTest::newRow("tick long stroke") << QPoint(26, 24) << orange;
    QTest::newRow("inside the tick") << QPoint(22, 22) << white;
}

void TestBackground::iconPixels()
{
    QFETCH(QPoint, point);
    QFETCH(QColor, expected);

    const QRgb actual = m_icon.pixel(point);
    QVERIFY2(matches(actual, expected),
        qPrintable(QStringLiteral("pixel (%1, %2) is %3, expected %4")
                       .arg(point.x())
                       .arg(point.y())
                       .arg(describe(actual), describe(expected.rgba()))));
}

// Widgets need a QApplication, which this main creates before it runs the tests.
QTEST_MAIN(TestBackground)

#include "tst_background.moc"
