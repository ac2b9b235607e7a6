#include "zoom.h"

#include <QKeyEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

const char *const DesignGeometry = "designGeometry";
const char *const DesignFont = "designFont";

// The opening zoom leaves this share of the screen's size around the window.
constexpr qreal ScreenRoom = 1.25;
constexpr qreal LargeScreenWidths = 2.5;

// Edges are scaled, not sizes, so neighbours that touch keep touching.
QRect scaled(const QRect &r, qreal factor)
{
    const auto edge = [factor](int v) { return qRound(v * factor); };
    return QRect(QPoint(edge(r.left()), edge(r.top())), QPoint(edge(r.right() + 1) - 1, edge(r.bottom() + 1) - 1));
}

// Rounded down, so a text that fits its box at 100 % fits the scaled box too.
QFont scaled(QFont font, qreal factor)
{
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, int(font.pixelSize() * factor + 1e-9)));
    else
        font.setPointSizeF(font.pointSizeF() * factor);
    return font;
}

bool recorded(const QWidget &child)
{
    return child.property(DesignGeometry).isValid();
}

void record(QWidget &child)
{
    child.setProperty(DesignGeometry, child.geometry());
    child.setProperty(DesignFont, child.font());
}

// A control, and if it is a plain panel the controls on it. A widget of any
// other kind places its parts itself (a text box its scroll bars).
QList<QWidget *> withControlsOn(QWidget &control)
{
    QList<QWidget *> controls {&control};
    if (control.metaObject() != &QWidget::staticMetaObject)
        return controls;
    for (QWidget *child : control.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        controls << withControlsOn(*child);
    return controls;
}

QList<QWidget *> controlsOf(const QWidget &window)
{
    QList<QWidget *> controls;
    for (QWidget *child : window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow())
            controls << withControlsOn(*child);
    }
    return controls;
}

const Zoom *zoomOf(const QWidget &widget)
{
    return widget.window()->findChild<const Zoom *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

Zoom::Zoom(QWidget &window)
    : QObject(&window)
    , m_window(window)
{
    setObjectName(QStringLiteral("zoom"));
    m_window.setProperty(DesignGeometry, QRect(QPoint(), m_window.size()));
    for (QWidget *control : controlsOf(m_window))
        record(*control);
    m_window.installEventFilter(this);
    if (const QScreen *screen = m_window.screen())
        setPercent(std::min(openingPercent(m_window.size(), screen->availableGeometry().size()), largestFittingNow()));
}

int Zoom::largestFitting(QSize designSize, QSize frame, QSize area)
{
    int best = Steps.front();
    for (int step : Steps) {
        const QSize size = scaled(QRect(QPoint(), designSize), step / 100.0).size() + frame;
        if (size.width() <= area.width() && size.height() <= area.height())
            best = step;
    }
    return best;
}

int Zoom::largestFittingNow() const
{
    const QScreen *screen = m_window.screen();
    if (!screen)
        return Steps.back();
    // The frame is known once a window manager has framed the window; before, none is assumed.
    const QSize frame = m_window.frameGeometry().size() - m_window.size();
    return largestFitting(m_window.property(DesignGeometry).toRect().size(), frame.expandedTo(QSize(0, 0)),
        screen->availableGeometry().size());
}

int Zoom::openingPercent(QSize designSize, QSize screenSize)
{
    if (screenSize.width() < LargeScreenWidths * designSize.width())
        return Steps.front();
    int best = Steps.front();
    for (int step : Steps) {
        const QSizeF room = QSizeF(designSize) * (step / 100.0 * ScreenRoom);
        if (room.width() <= screenSize.width() && room.height() <= screenSize.height())
            best = step;
    }
    return best;
}

void Zoom::setPercent(int percent)
{
    // The step at or below the wish, so the window never outgrows what was asked for.
    const auto *above = std::upper_bound(Steps.begin(), Steps.end(), percent);
    percent = above == Steps.begin() ? Steps.front() : *(above - 1);
    if (percent == m_percent)
        return;
    m_percent = percent;
    apply();
}

void Zoom::apply()
{
    const qreal factor = m_percent / 100.0;
    // The frame's edges around the window, as its window manager draws them.
    const QRect inner = m_window.geometry();
    const QRect outer = m_window.frameGeometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
        outer.bottom() - inner.bottom());
    m_window.setFixedSize(scaled(m_window.property(DesignGeometry).toRect(), factor).size());
    for (QWidget *control : controlsOf(m_window))
        scale(*control);
    if (!m_window.isVisible() || !m_window.screen())
        return;
    // Around the centre it had, kept on the screen with its frame.
    const QRect area = m_window.screen()->availableGeometry().marginsRemoved(frame);
    QRect after(QPoint(), m_window.size());
    after.moveCenter(inner.center());
    after.moveLeft(std::clamp(after.left(), area.left(), std::max(area.left(), area.right() + 1 - after.width())));
    after.moveTop(std::clamp(after.top(), area.top(), std::max(area.top(), area.bottom() + 1 - after.height())));
    m_window.move(after.topLeft() - QPoint(frame.left(), frame.top()));
}

void Zoom::scale(QWidget &child) const
{
    if (!recorded(child))
        record(child);
    const qreal factor = m_percent / 100.0;
    child.setGeometry(scaled(child.property(DesignGeometry).toRect(), factor));
    child.setFont(scaled(child.property(DesignFont).value<QFont>(), factor));
}

void Zoom::setDesignFont(QWidget &control, const QFont &font)
{
    control.setProperty(DesignFont, font);
    control.setFont(scaled(font, m_percent / 100.0));
}

bool Zoom::zoomKey(const QKeyEvent &event)
{
    // Shift is how some layouts reach "+"; the keypad's keys count too.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (modifiers != Qt::ControlModifier)
        return false;
    const auto *step = std::find(Steps.begin(), Steps.end(), m_percent);
    int percent = m_percent;
    switch (event.key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal: percent = step + 1 < Steps.end() ? *(step + 1) : Steps.back(); break;
    case Qt::Key_Minus: percent = step > Steps.begin() ? *(step - 1) : Steps.front(); break;
    case Qt::Key_0: percent = Steps.front(); break;
    default: return false;
    }
    // A held key zooms once, like every other key of the window.
    if (event.isAutoRepeat())
        return true;
    if (percent > largestFittingNow()) {
        emit refused(percent, m_percent);
        return true;
    }
    setPercent(percent);
    emit zoomed(m_percent);
    return true;
}

bool Zoom::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &m_window)
        return false;
    if (event->type() == QEvent::KeyPress)
        return zoomKey(static_cast<const QKeyEvent &>(*event));
    if (event->type() == QEvent::ChildPolished) {
        // A control added after the window was built: its geometry and font
        // were given in design pixels.
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(child);
            if (!widget->isWindow() && !recorded(*widget)) {
                for (QWidget *control : withControlsOn(*widget)) {
                    record(*control);
                    if (m_percent != Steps.front())
                        scale(*control);
                }
            }
        }
    }
    return false;
}

qreal zoomFactor(const QWidget &widget)
{
    const Zoom *zoom = zoomOf(widget);
    return zoom ? zoom->percent() / 100.0 : 1.0;
}

QRect designGeometry(const QWidget &control)
{
    const QVariant design = control.property(DesignGeometry);
    return design.isValid() ? design.toRect() : control.geometry();
}

QFont designFontOf(const QWidget &control)
{
    const QVariant design = control.property(DesignFont);
    return design.isValid() ? design.value<QFont>() : control.font();
}

void setDesignGeometry(QWidget &control, const QRect &design)
{
    if (control.property(DesignGeometry).toRect() == design)
        return;
    // Its font is recorded with it, as the zoom records both at once.
    if (!control.property(DesignFont).isValid())
        control.setProperty(DesignFont, control.font());
    control.setProperty(DesignGeometry, design);
    control.setGeometry(scaled(design, zoomFactor(control)));
}

QFont zoomedDesignFont(const QWidget &widget)
{
    const QVariant design = widget.property(DesignFont);
    return design.isValid() ? scaled(design.value<QFont>(), zoomFactor(widget)) : widget.font();
}
