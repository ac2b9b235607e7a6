#include "fontsubstitutes.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace {

// Waits for the window's first paint, then loads the rest from the event loop.
class FirstFrameWatch : public QObject
{
public:
    explicit FirstFrameWatch(QWidget &window)
        : QObject(&window)
        , m_window(window)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            m_window.removeEventFilter(this);
            // Queued behind the paint, so the frame is on screen first.
            QTimer::singleShot(0, this, [this] {
                loadFonts();
                deleteLater();
            });
        }
        return false;
    }

private:
    void loadFonts() const
    {
        // Asking for a metric opens the face at that size.
        for (const QWidget *child : m_window.findChildren<QWidget *>())
            QFontMetrics(child->font()).height();
    }

    QWidget &m_window;
};

} // namespace

void InstallFontSubstitutes()
{
    QFont::insertSubstitutions(
        QStringLiteral("Century Gothic"), {QStringLiteral("URW Gothic"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(
        QStringLiteral("Tahoma"), {QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
}

void LoadRemainingFontsAfterFirstFrame(QWidget &window)
{
    new FirstFrameWatch(window);
}
