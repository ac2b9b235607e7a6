#pragma once

// The trainer without its window: the exam session, the journal's use, the
// settings and which screen is up. It performs every command the candidate
// gives and says changed() after each; the window only draws what it holds
// and shows its prompts. Links no widgets, so its rules are tested alone.

#include "bankreadahead.h"
#include "command.h"
#include "journalstatistics.h"
#include "learningsession.h"
#include "listenerfanout.h"
#include "narration.h"
#include "prompt.h"
#include "questiononscreen.h"
#include "screen.h"
#include "session.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class ClassKeeper;
class JournalKeeper;
class LearningKeeper;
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
    // Starts reading the bank at path on another thread, for loadBank(path)
    // to take: the window builds its controls meanwhile.
    void readBankAhead(const QString &path) { m_bankAhead.start(path); }
    // Between tests: the bank at path takes the place of the one on screen, as
    // at start-up, and heads the recent banks. One that cannot be read, or of
    // which no ticket can start, leaves everything as it was and says why.
    bool openBank(const QString &path);
    // Whether the screen lets another bank be opened: between tests only.
    bool canOpenBank() const;
    // The banks opened last from the window, most recent first.
    QStringList recentBanks() const;
    QString bankPath() const { return m_bankPath; }
    QString bankFolder() const { return m_bankFolder; }
    QString bankFileName() const;
    // The start screen's name of the bank: its file's name once one is read, empty without one.
    QString shownBankName() const { return m_session.hasBank() ? bankFileName() : QString(); }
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

    // Learning: «Повторение», the favourites and a question found, each
    // answer explained at once (learningsession.h).
    const LearningSession &learning() const { return m_lesson; }
    const LearningKeeper &memory() const { return *m_learning; }
    bool isFavourite(int question) const;
    // «Шанс сдать» at the exam's moment (the one set, else a day from now).
    QDateTime examAt() const;
    double ticketChance(int ticket) const;
    double examChance() const;
    // The chosen ticket's and the exam's chance in a line (after what an
    // updated bank carried over, when it did), and in the longer words a
    // screen reader hears.
    QString examChanceLine() const;
    QString examChanceSaid() const;
    // How many questions an updated bank carried over, in words; empty for none.
    QString carriedOverLine() const;
    int newPerDay() const { return m_newPerDay; }
    void setNewPerDay(int count);
    // The exam's moment as the candidate set it; none for a day from now.
    std::optional<QDateTime> examAtSet() const { return m_examAt; }
    void setExamAt(const QDateTime &at);

    // The search (Screen::Search): the words typed, the questions found, the one chosen.
    void setSearchQuery(const QString &query);
    QString searchQuery() const { return m_searchQuery; }
    const QList<int> &found() const { return m_found; }
    int foundAt() const { return m_foundAt; } // from 0

    // The report's copy as it is printed or saved: its text, title and file name.
    struct ReportCopy
    {
        QString text;
        QString title;
        QString fileName;
    };
    ReportCopy reportCopy() const;

    // The candidate's name heading the copy; kept in the settings only once
    // the candidate enters one. Asked once in the save dialog: after that,
    // only «Настройки» change it.
    QString candidateName() const { return m_candidateName; }
    void setCandidateName(const QString &name);
    bool candidateNameAsked() const { return m_candidateNameAsked; }
    void setCandidateNameAsked() { m_candidateNameAsked = true; }
    // The folder a copy is offered in: where the last one went, else none.
    QString saveFolder() const;
    // A copy was saved at path: its folder is remembered, and the report
    // says where it went until another test ends.
    void reportSaved(const QString &path);
    // The line under the report after a save; empty when there is none to show.
    QString savedLine() const;

    // What stands in the ticket chooser's place.
    struct Chooser
    {
        enum class Mark { None, Passed, Failed, CannotStart };
        QString ticket; // the number between the arrows; empty while something else is under way
        QString underway; // what is under way in its place: a marathon, the hardest questions
        Mark mark = Mark::None;
        QString markText; // under the number: «✔ сдан», «⊘ недоступен»
        QString markSaid; // the mark as a screen reader reads it
    };
    Chooser chooser() const;
    // Whether a command's label-button acts on this screen; one that does not is not offered.
    bool offers(Command command) const;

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
    // Both a start-up's bank and one opened later come in here.
    void adoptBank(const QString &path, const QString &text);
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
    void chooseRandomTicket();
    void stepTicketRow(int rows);
    // The screen under an enlarged picture or a whole question.
    Screen baseScreen() const;
    void enlargePicture();
    void showWholeQuestion();
    void closeOverlay();
    void openClass();
    void askForPassword();
    bool betweenTestsOnScreen() const;
    void startLearning();
    void startFavourites();
    void beginLesson(LearningSession::Kind kind, const QList<int> &numbers);
    void answerLesson();
    void stopLearning();
    void stopLearning(LearningSession &ended);
    void toggleFavourite();
    void openSearch();
    void stepFound(int step);
    void openFound();
    QString lessonQuestionSaid() const;

    ExamSession m_session;
    ListenerFanOut m_listeners; // the class's queue, the journal's recorder, the memory model
    JournalKeeper *m_journal = nullptr;
    ClassKeeper *m_class = nullptr;
    QString m_serverForRun;
    bool m_classOpen = false; // «Класс» over «Статистика»
    QHash<int, std::function<void(const QString &)>> m_onText;
    OutsideLinkOpener *m_links = nullptr;
    Narration m_narration;
    BankReadAhead m_bankAhead;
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
    QString m_candidateName;
    bool m_candidateNameAsked = false;
    QString m_savedPath;
    int m_savedAfterTest = 0; // the test whose report was saved
    std::unique_ptr<LearningKeeper> m_learning;
    LearningSession m_lesson;
    int m_newPerDay = 0;
    std::optional<QDateTime> m_examAt;
    bool m_favouriteNoticeGiven = false;
    bool m_searchOpen = false;
    QString m_searchQuery;
    QList<int> m_found;
    int m_foundAt = 0;
    int m_lastPrompt = 0;
    QHash<int, std::function<void()>> m_onYes;
};
