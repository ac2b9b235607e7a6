#pragma once

#include "examcontrols.h"
#include "keyboard.h"

#include <QWidget>

class ClickableLabel;
class Exam;
class ExamAnnouncer;
class QLabel;

// The trainer's only window: builds the controls of the design, loads the bank
// and hands every click and key to the exam and the commands. Errors from
// them are shown in a message box and the program goes on.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    // Reads questions.tgq from the working directory.
    explicit TForm1(QWidget *parent = nullptr);
    // Reads the bank at bankPath; Theory is looked for beside it.
    explicit TForm1(const QString &bankPath, QWidget *parent = nullptr);

    Exam &exam() { return *m_exam; }

    // Shows an error's message in a message box over the window.
    void ShowException(const QString &message);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void FormCreate();
    QLabel *addLabel(const char *name, QRect geometry, const QFont &font, const QColor &color, const QString &text = {},
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
    QLabel *placeLabel(QLabel *label, const char *name, QRect geometry, const QFont &font, const QColor &color,
        const QString &text = {}, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
    ClickableLabel *addButtonLabel(const char *name, QRect geometry, const QFont &font, const QString &text);
    void buildControls();
    void showStartupMessages();

    // Runs an event handler the way the window's exception display would.
    template <typename Handler> void guarded(Handler &&handler);

    ExamControls m_ui;
    LinkButtons m_links;
    Exam *m_exam = nullptr;
    QString m_bankPath;
    QStringList m_startupMessages; // shown over the window once it is on screen
    bool m_firstPaint = true;
    ExamAnnouncer *m_announcer = nullptr;
};
