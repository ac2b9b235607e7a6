#pragma once

#include <QWidget>

class QLabel;
struct Theme;

// The window's picture (Image1): the orange headline band, side column and
// button bars with the white fields for the counters, painted at paint time
// in design pixels scaled to the widget's size, so it stays crisp at any
// pixel ratio and zoom, and in the theme's colours of that moment.
// Transparent elsewhere: the window's cream shows.
class Backdrop : public QWidget
{
    Q_OBJECT

public:
    // Takes the parent's current size as the design size the picture fills.
    Backdrop(const Theme &theme, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const Theme &m_theme;
    QSizeF m_designSize;
};

// The column's captions, each over the field it names.
// The captions over the column's fields; the clock's reads otherwise in the review.
inline const QString NumberCaption = QStringLiteral("Номер вопроса");
inline const QString TimeLeftCaption = QStringLiteral("Осталось времени");
inline const QString TimeSpentCaption = QStringLiteral("Время на вопрос");
inline const QString ResultCaption = QStringLiteral("Результат ответов");
inline const QString TicketChoiceCaption = QStringLiteral("Выбор билета");

struct BackdropCaptions
{
    QLabel *number = nullptr;
    QLabel *time = nullptr;
    QLabel *result = nullptr;
    QLabel *ticket = nullptr;
};

// Creates Image1 and, over it, the column's captions as real labels
// (lbNumberCaption, lbTimeCaption, lbResultCaption, lbTicketCaption), so
// screen readers read them. Call before adding the other controls: later
// siblings are drawn over these.
BackdropCaptions addBackdrop(QWidget &window, const Theme &theme);
