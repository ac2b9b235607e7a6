#pragma once

#include "screen.h"

#include <QObject>

class Pill;
class QLabel;
class QWidget;
class TrainerController;
struct Theme;

// What learning shows around the question view: the note in the result box
// (where in the session, how the answer went), a favourite's mark beside the
// wording, and on «Статистика» the label-buttons of «Повторение» and
// «Избранное». Built in design pixels; the zoom scales them as it meets them.
class LearningPanel : public QObject
{
    Q_OBJECT

public:
    LearningPanel(QWidget &window, const Theme &theme);

    void draw(const TrainerController &controller, Screen screen);

signals:
    void learningClicked();
    void favouritesClicked();

private:
    QLabel *m_note = nullptr;
    QLabel *m_favourite = nullptr;
    QLabel *m_examChance = nullptr;
    Pill *m_learning = nullptr;
    Pill *m_favourites = nullptr;
};
