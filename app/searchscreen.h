#pragma once

#include "screen.h"

#include <QObject>

#include "designlayout.h"

#include <array>

class QLabel;
class QLineEdit;
class QWidget;
class TrainerController;
struct Theme;
struct QuestionBank;

// The search over the window: a field on the band where the words are
// typed, and over the report's place the questions found, by number and the
// start of their wording, the chosen one drawn as a pill. The field has the
// keyboard while the search is open; the keys the table gives the search
// (↑ ↓ Enter Esc Ctrl+D and the F-keys) go to the controller through it.
class SearchScreen : public QObject
{
    Q_OBJECT

public:
    SearchScreen(QWidget &window, TrainerController &controller, const Theme &theme);

    void draw(Screen screen, const QuestionBank *bank);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &m_window;
    TrainerController &m_controller;
    const Theme &m_theme;
    QLineEdit *m_field = nullptr;
    QLabel *m_count = nullptr;
    std::array<QLabel *, Design::FoundRows> m_rows {};
    bool m_shown = false;
};
