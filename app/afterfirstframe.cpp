/*
 * Delays work by watching a window for its first paint event, then queueing the work on the event
 * loop and deleting the watcher.
 */
#include "afterfirstframe.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

class FirstFrameWatch : public QObject
{
public:
    // The window owns the watcher: if it is destroyed before painting, the work is dropped.
    FirstFrameWatch(QWidget &window, std::function<void()> work)
        : QObject(&window)
        , m_work(std::move(work))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            // Later paints must not queue the work again.
            watched->removeEventFilter(this);
            // Queued behind the paint, so the frame is flushed to the screen first.
            QTimer::singleShot(0, this, [this] {
                m_work();
                deleteLater();
            });
        }
        // The paint must still reach the window.
        return false;
    }

private:
    std::function<void()> m_work;
};

} // namespace

void afterFirstFrame(QWidget &window, std::function<void()> work)
{
    new FirstFrameWatch(window, std::move(work));
}
