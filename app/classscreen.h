#pragma once

#include "screen.h"

#include <QObject>
#include <QString>

#include <functional>

class Pill;
class QLabel;
class QTableWidget;
class QWidget;
class TrainerController;
struct Theme;

// «Класс» on the window, a teacher's: a table of the candidates by ticket with
// their last results and their tests passed, the class's hardest questions,
// and «Сохранить CSV». Its pill shows in «Статистика» for a teacher. The
// table takes the keyboard while it is up: the arrows move in it, Esc goes
// back through the window.
class ClassScreen : public QObject
{
    Q_OBJECT

public:
    ClassScreen(QWidget &window, const Theme &theme);

    void draw(const TrainerController &controller, Screen screen);
    // Saves the CSV the controller read, at a path the person chooses; false
    // and why in *why when it cannot be written.
    bool saveCsv(const TrainerController &controller, QString *why);

    // Where the CSV is saved, instead of the save dialog (for the tests); an empty path cancels.
    using PathChooser = std::function<QString(const QString &offered)>;
    void setPathChooser(PathChooser chooser) { m_choosePath = std::move(chooser); }

signals:
    void toggleClicked();
    void saveClicked();

private:
    void fill(const TrainerController &controller);

    QWidget &m_window;
    const Theme &m_theme;
    QWidget *m_panel = nullptr;
    QTableWidget *m_table = nullptr;
    QLabel *m_hardest = nullptr;
    Pill *m_toggle = nullptr;
    Pill *m_save = nullptr;
    const void *m_filled = nullptr; // the reading the table shows
    int m_filledCount = -1;
    PathChooser m_choosePath;
};
