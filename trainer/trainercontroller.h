#pragma once

// The trainer without its window: the exam session, the journal's use, the
// settings and which screen is up. It performs every command the candidate
// gives and says changed() after each; the window only draws what it holds
// and shows its prompts. Links no widgets, so its rules are tested alone.

#include "command.h"
#include "journalstatistics.h"
#include "listenerfanout.h"
#include "narration.h"
#include "prompt.h"
#include "questiononscreen.h"
#include "screen.h"
#include "session.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <functional>

class ClassKeeper;
class JournalKeeper;
class OutsideLinkOpener;

class TrainerController : public QObject
{
    Q_OBJECT

public:
    explicit TrainerController(ClockSource clock = bootTime, QObject *parent = nullptr);
    ~TrainerController() override;

    // Reads the bank at path; what stops it is kept for takeStartupNotes().
    // Theory and pictures are looked for in its folder.
    void loadBank(const QString &path);
    QString bankPath() const { return m_bankPath; }
    QString bankFolder() const { return m_bankFolder; }
    QString bankFileName() const;
    // After the first frame: the settings are read and the journal opened.
    void start();
    // What the candidate is to be told once the window is on screen: why the
    // bank could not be read, or what stops some of its tickets.
    QStringList takeStartupNotes();
    // The start screen's line about the bank's pictures that cannot be shown; empty when all can.
    QString picturesNote() const { return m_picturesNote; }

    Screen screen() const;
    ExamSession &session() { return m_session; }
    const ExamSession &session() const { return m_session; }
    JournalKeeper &journal() { return *m_journal; }
    // The class's server, when a connection line is set.
    ClassKeeper &classroom() { return *m_class; }
    const ClassKeeper &classroom() const { return *m_class; }
    // The line of --server: for this run, not written to the settings, and
    // before the settings' own.
    void useServer(const QString &conninfo) { m_serverForRun = conninfo; }
    // The settings' line (empty: no server); a change is written and used at once.
    QString serverSetting() const;
    void setServerSetting(const QString &conninfo);
    // The window's one line on answers that wait for the server; empty when none does.
    QString serverStatusLine() const;

    // Every key and label-button comes here.
    void perform(Command command);
    // A click on answer k's box (from 1), which ticks it itself.
    void setTick(int k, bool ticked);
    // The question the screen asks or reviews, if any; under the enlarged
    // picture and the whole question, the one they show.
    QuestionOnScreen questionOnScreen() const;
    // The question on screen with every text whole, for F11's view.
    QString wholeQuestionText() const;

    // The countdown's second; only the clock changes.
    void refreshClock();
    // Whether the countdown runs, so the window's timer should.
    bool clockRuns() const;
    // From the last minute on the clock is drawn as a warning.
    bool clockWarning() const { return m_narration.clockWarning(); }

    // The candidate's answer to the prompt with this id; a notice's close is a yes.
    void answer(int promptId, bool yes);
    // The text typed into a prompt that asks for one (a password); empty or
    // cancelled is a no.
    void answerText(int promptId, const QString &text);

    // «Статистика» as last read: the statistics, or a text in their place.
    bool hasStatistics() const { return m_hasStatistics; }
    const JournalStatistics &statistics() const { return m_statistics; }
    QString statisticsMessage() const { return m_statisticsMessage; }

    // The settings; each change is written at once, and only a change.
    bool shuffleAnswers() const { return m_session.shuffleAnswers(); }
    void setShuffleAnswers(bool shuffle);
    bool highContrast() const { return m_highContrast; }
    void setHighContrast(bool on);
    bool keepJournal() const;
    void setKeepJournal(bool keep);

    // The report's copy as it is printed or saved: its text, title and file name.
    struct ReportCopy
    {
        QString text;
        QString title;
        QString fileName;
    };
    ReportCopy reportCopy() const;

signals:
    // After every command, answer and journal change: the window redraws.
    void changed();
    // Only the clock moved.
    void clockChanged();
    // A command only the window can carry out, on the screen where it applies.
    void windowAsked(Command command);
    void prompted(const Prompt &prompt);
    // What a screen reader is told unasked.
    void announced(const QString &text);

private:
    void act(Command command);
    void settle();
    void warn(const QString &text);
    int ask(Prompt prompt, std::function<void()> onYes = {});
    void startMarathon();
    void askToStopMarathon();
    void toggleStatistics();
    void readStatistics();
    void startHardest();
    void askToForgetJournal();
    void openLink(Command command);
    bool reportOnScreen() const;
    // The screen under an enlarged picture or a whole question.
    Screen baseScreen() const;
    void enlargePicture();
    void showWholeQuestion();
    void closeOverlay();
    void openClass();
    void askForPassword();

    ExamSession m_session;
    ListenerFanOut m_listeners; // the journal's recorder and the class's queue
    JournalKeeper *m_journal = nullptr;
    ClassKeeper *m_class = nullptr;
    QString m_serverForRun;
    bool m_classOpen = false; // «Класс» over «Статистика»
    QHash<int, std::function<void(const QString &)>> m_onText;
    OutsideLinkOpener *m_links = nullptr;
    Narration m_narration;
    QString m_bankPath;
    QString m_bankFolder;
    QStringList m_startupNotes;
    QString m_picturesNote;
    bool m_highContrast = false;
    bool m_statisticsOpen = false;
    // Over the question: its picture enlarged, or its texts whole. Nothing of the test changes meanwhile.
    enum class Overlay { None, Picture, WholeQuestion };
    Overlay m_overlay = Overlay::None;
    bool m_hasStatistics = false;
    JournalStatistics m_statistics;
    QString m_statisticsMessage;
    int m_lastPrompt = 0;
    QHash<int, std::function<void()>> m_onYes;
};
