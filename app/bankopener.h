#pragma once

#include <QObject>

#include <functional>

class TrainerController;
class QWidget;
struct Theme;

// How the window takes another bank from the candidate: Qt's open dialog
// (Ctrl+O, «Открыть банк…»), a recent bank, or a .tgq file dropped on the
// window. The controller decides whether it opens; the dialog and the drop
// are offered only between tests.
class BankOpener : public QObject
{
    Q_OBJECT

public:
    BankOpener(QWidget &window, TrainerController &controller, const Theme &theme);

    // Asks for a bank in Qt's dialog, in the folder of the bank on screen.
    void choose();
    // Opens the bank at path, as the controller allows.
    void open(const QString &path);

    // Chooses the path in place of the dialog, given the folder offered; an
    // empty answer cancels. For tests.
    using PathChooser = std::function<QString(const QString &folder)>;
    void setPathChooser(PathChooser chooser) { m_choosePath = std::move(chooser); }

protected:
    // The window's drags and drops.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &m_window;
    TrainerController &m_controller;
    const Theme &m_theme; // the window's, as it is at the moment
    PathChooser m_choosePath;
};
