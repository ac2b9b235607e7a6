/*
 * Turns commands, setting changes and replies to prompts into changes of one exam session, and
 * tells the window what to draw and the screen reader what to say. A command passes through
 * perform to act, which works on the session, the lesson or a keeper; settle then drops states
 * that no longer hold, speaks the narration's news and emits changed. The screen is never stored:
 * baseScreen works it out from the session's mode, the lesson and the open flags, and an overlay
 * may cover it. Prompts do not block, so an action waits under the prompt's id until answer or
 * answerText takes it.
 */
#include "trainercontroller.h"

#include "bankerror.h"
#include "bankloader.h"
#include "bankopening.h"
#include "classkeeper.h"
#include "classscreentexts.h"
#include "examrules.h"
#include "examtexts.h"
#include "journalerror.h"
#include "journalkeeper.h"
#include "journalstore.h"
#include "learningkeeper.h"
#include "learningtexts.h"
#include "outsidelinkopener.h"
#include "passchance.h"
#include "picturesurvey.h"
#include "recentbanks.h"
#include "reportcopy.h"
#include "settings.h"
#include "statisticstexts.h"
#include "ticketreadiness.h"
#include "trainertexts.h"
#include "wholequestion.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

// C++ initialises members in the order the class declares them, whatever the order written here.
// So m_session and m_listeners must be declared before the keepers that take them, and m_journal
// before m_learning, which is built from it.
TrainerController::TrainerController(ClockSource clock, QObject *parent)
    : QObject(parent)
    , m_session(std::move(clock))
    , m_journal(new JournalKeeper(m_session, m_listeners, this))
    , m_class(new ClassKeeper(m_session, m_listeners, this))
    , m_links(new OutsideLinkOpener(this))
    , m_learning(std::make_unique<LearningKeeper>(m_session, *m_journal))
{
    // The learning keeper is not handed m_listeners as the other two keepers are, so it is added
    // here and has to be removed by hand in the destructor.
    m_listeners.add(m_learning.get());
    connect(m_learning.get(), &LearningKeeper::changed, this, [this] {
        if (m_statisticsOpen)
            readStatistics();
        settle();
    });
    connect(m_links, &OutsideLinkOpener::failed, this, [this](const QString &why) {
        warn(why);
        settle();
    });
    m_session.setListener(&m_listeners);
    connect(m_journal, &JournalKeeper::notice, this, &TrainerController::warn);
    connect(m_class, &ClassKeeper::notice, this, [this](const QString &text) {
        warn(text);
        settle();
    });
    connect(m_class, &ClassKeeper::announced, this, &TrainerController::announced);
    connect(m_class, &ClassKeeper::changed, this, &TrainerController::changed);
    connect(m_class, &ClassKeeper::passwordWanted, this, &TrainerController::askForPassword);
    // A report may arrive after the class screen has been left. It is read out only if that screen
    // is still the one shown.
    connect(m_class, &ClassKeeper::reportRead, this, [this] {
        if (screen() == Screen::Class)
            emit announced(classReportSaid(m_class->lastReading()));
    });
    // The order counts: the memory model is remade, open statistics are read again, and settle
    // comes last, so that whoever hears its changed signal finds both up to date.
    connect(m_journal, &JournalKeeper::changed, this, [this] {
        // The journal's answers of the bank make the memory model anew.
        m_learning->reload();
        if (m_statisticsOpen)
            readStatistics();
        settle();
    });
}

TrainerController::~TrainerController()
{
    // The keepers hold on to the session and its listeners, members that go before children do.
    m_session.setListener(nullptr);
    // Taken off the list before it is destroyed, or the list would be left with a pointer to a
    // dead object.
    m_listeners.remove(m_learning.get());
    // The learning keeper holds on to the journal's keeper.
    m_learning.reset();
    // Deleting a child by hand also takes it out of its parent's list, so QObject's destructor
    // will not delete it a second time.
    delete m_class;
    delete m_journal;
}

void TrainerController::adoptBank(const QString &path, const QString &text)
{
    // The path is set before the keepers are told of the bank, because bankFileName derives from
    // it the name they are given.
    m_bankPath = path;
    m_bankFolder = QFileInfo(path).absolutePath();
    // This note was about the former bank's pictures; takeStartupNotes makes a new one once the
    // questions are read.
    m_picturesNote.clear();
    // The session first: the journal, opened again, gives it the new bank's ticket marks.
    m_session.changeBank(text);
    m_journal->setBank(text, bankFileName());
    m_class->setBank(text, bankFileName());
}

// Loads a bank without a dialogue: a failure is not shown here but kept in m_startupNotes until
// takeStartupNotes is called. Whether it succeeds or fails, settle brings the screen up to date.
void TrainerController::loadBank(const QString &path)
{
    try {
        adoptBank(path, m_bankAhead.take(path).text);
    } catch (const BankError &error) {
        // When the read itself fails, adoptBank is never reached, so the path and folder are set
        // here too. File name and theory folder then still follow the bank that was asked for.
        m_bankPath = path;
        m_bankFolder = QFileInfo(path).absolutePath();
        // The window opens without a bank, and says why once it is up.
        m_startupNotes << error.message();
        // A file that is there but refused: a start says why, not where to put one.
        if (QFileInfo::exists(path))
            m_session.refuseBank(error.firstFinding());
    }
    settle();
}

// Asks for the screen shown, not the session's mode. A lesson, a search and the class screen also
// count as between tests for the session, but the bank must not change underneath them.
bool TrainerController::canOpenBank() const
{
    const Screen shown = screen();
    return shown == Screen::Start || shown == Screen::Report || shown == Screen::Statistics;
}

// Opens another bank in place of the present one. The file is read and checked in full before
// adoptBank is called, so a file refused by then leaves the old bank, its journal and its marks as
// they were. Returns true only once the new bank is in use.
bool TrainerController::openBank(const QString &path)
{
    if (!canOpenBank())
        return false;
    try {
        const QString text = LoadBank(path).text;
        // An empty reason means the bank can be opened. Any other is thrown, so that an unreadable
        // file and an unsuitable one share the one path that warns and mentions the bank kept
        // open.
        if (const QString why = unopenableBank(path, readQuestions(text)); !why.isEmpty())
            throw BankError(why);
        adoptBank(path, text);
    } catch (const BankError &error) {
        const QString kept = m_session.hasBank()
            ? QStringLiteral("\n\nОткрытым остался прежний банк «%1». Другой банк можно выбрать клавишами Ctrl+O.")
                  .arg(bankFileName())
            : QString();
        warn(error.message() + kept);
        settle();
        return false;
    }
    // Only a bank the candidate opened is remembered, and only then written.
    Settings settings;
    settings.setRecentBanks(withRecentBank(settings.recentBanks(), path));
    // Reads the new bank's problems and pictures, and also brings up any note still waiting from a
    // failed load at the start.
    if (const QStringList notes = takeStartupNotes(); !notes.isEmpty())
        warn(notes.join(QStringLiteral("\n\n")));
    // A bank may be opened from the statistics screen, which would otherwise go on showing the
    // former bank's figures.
    if (m_statisticsOpen)
        readStatistics();
    settle();
    return true;
}

QStringList TrainerController::recentBanks() const
{
    return Settings().recentBanks();
}

QString TrainerController::bankFileName() const
{
    return QFileInfo(m_bankPath).fileName();
}

// Reads the stored settings into members once; the setters further down then keep store and member
// in step. Opening the class and the journal is left to this call, so the constructor stays quick
// and touches neither.
void TrainerController::start()
{
    const Settings settings;
    m_session.setShuffleAnswers(settings.shuffleAnswers());
    m_highContrast = settings.highContrast();
    m_candidateName = settings.candidateName();
    // A stored name counts as an answer already given.
    m_candidateNameAsked = !m_candidateName.isEmpty();
    m_newPerDay = settings.newPerDay();
    m_examAt = settings.examAt();
    // The class's module is loaded, and its queue opened, only now; before
    // the journal, so that the queue hears each answer first.
    m_class->setServer(m_serverForRun.isEmpty() ? settings.server() : m_serverForRun);
    m_class->start();
    // The journal is opened, and the bank hashed, only now.
    m_journal->setOn(settings.keepJournal());
    settle();
}

// Hands over the waiting notes and empties the list in the same step, so a second call does not
// repeat them. With a bank loaded it adds the summary of the bank's problems and surveys its
// pictures.
QStringList TrainerController::takeStartupNotes()
{
    // The bank is read into questions only now, after the first frame.
    QStringList notes = std::exchange(m_startupNotes, {});
    if (const QuestionBank *bank = m_session.bank()) {
        notes << bankProblemsSummary(bank->check);
        // Pictures that cannot be shown are told once, in a line of the start
        // screen; their author reads the details as taigus-check prints them.
        const PictureSurvey survey = surveyPictures(bank->questions, m_bankPath);
        std::fputs(qUtf8Printable(survey.errorLines), stderr);
        m_picturesNote = survey.startLine;
        if (!m_picturesNote.isEmpty()) {
            emit announced(m_picturesNote);
            emit changed();
        }
    }
    // The problems summary can be empty. Dropping empty texts lets the caller take an empty list
    // to mean that there is nothing to tell.
    notes.removeAll(QString());
    // The chooser can now tell which tickets cannot start.
    emit changed();
    return notes;
}

// What the user sees, overlay included. Use baseScreen instead to learn which screen, and so which
// question, lies under an enlarged picture or a whole question.
Screen TrainerController::screen() const
{
    switch (m_overlay) {
    case Overlay::Picture: return Screen::Picture;
    case Overlay::WholeQuestion: return Screen::WholeQuestion;
    case Overlay::None: break;
    }
    return baseScreen();
}

// The order of the checks is the order in which screens cover one another, so closing one uncovers
// the next with nothing to restore. Say the search is opened from the statistics and a found
// question from the search: the result is Learning, then Search when the lesson ends, then
// Statistics when the search is closed, since m_statisticsOpen stayed true throughout.
Screen TrainerController::baseScreen() const
{
    switch (m_session.mode()) {
    case ExamSession::Mode::Testing:
        return m_session.testKind() == TestKind::Marathon ? Screen::Marathon : Screen::Test;
    case ExamSession::Mode::Reviewing: return Screen::Review;
    case ExamSession::Mode::Drilling: return Screen::Drill;
    case ExamSession::Mode::BetweenTests: break;
    }
    // Learning and the search stand over the screen they were opened from.
    if (m_lesson.active())
        return Screen::Learning;
    if (m_searchOpen)
        return Screen::Search;
    if (m_statisticsOpen && m_classOpen)
        return Screen::Class;
    if (m_statisticsOpen)
        return Screen::Statistics;
    return m_session.reportShown() ? Screen::Report : Screen::Start;
}

// The first handler that fits wins, so the two particular errors stand before the general one. A
// journal error goes to the journal's keeper rather than straight to a warning. settle runs after
// a failure as well, because the command may have changed something before it threw.
void TrainerController::perform(Command command)
{
    try {
        act(command);
    } catch (const BankError &error) {
        warn(error.message());
    } catch (const JournalError &error) {
        m_journal->fail(error);
    } catch (const std::exception &error) {
        warn(QString::fromUtf8(error.what()));
    }
    settle();
}

void TrainerController::act(Command command)
{
    // Zero means the command is no tick; otherwise k is the answer's number. Ticks go to the
    // lesson while one is active, since the session is then between tests, and they never reach
    // the switch below.
    if (const int k = tickedAnswer(command)) {
        if (m_lesson.active())
            m_lesson.toggleTick(k);
        else
            m_session.toggleTick(k);
        return;
    }
    // First and last mistake are reached by stepping the whole count. With 4 mistakes the step is
    // -4 or +4, one more than the longest way through the list, so stepReview has to stop at the
    // ends.
    const int mistakes = int(m_session.mistakes().size());
    switch (command) {
    case Command::None: break;
    case Command::PreviousTicket: m_session.stepTicket(-1); break;
    case Command::NextTicket: m_session.stepTicket(+1); break;
    case Command::PreviousTicketRow: stepTicketRow(-1); break;
    case Command::NextTicketRow: stepTicketRow(+1); break;
    case Command::StartOrAnswer:
        if (m_lesson.active())
            answerLesson();
        else
            m_session.startOrAnswer();
        break;
    case Command::OpenTheory:
    case Command::OpenForum: openLink(command); break;
    case Command::ToggleReview: m_session.toggleReview(); break;
    case Command::ToggleDrill: m_session.toggleDrill(); break;
    case Command::PreviousMistake: m_session.stepReview(-1); break;
    case Command::NextMistake: m_session.stepReview(+1); break;
    case Command::FirstMistake: m_session.stepReview(-mistakes); break;
    case Command::LastMistake: m_session.stepReview(+mistakes); break;
    case Command::CloseReview: m_session.closeReview(); break;
    case Command::LeaveDrill: m_session.leaveDrill(); break;
    case Command::RandomTicket: chooseRandomTicket(); break;
    case Command::StartMarathon:
        // A refusal is spoken, so that someone who cannot see the screen knows the key was heard.
        if (!offers(command))
            emit announced(notDuringTestText(command));
        else
            startMarathon();
        break;
    case Command::StopMarathon: askToStopMarathon(); break;
    case Command::ToggleStatistics: toggleStatistics(); break;
    case Command::CloseStatistics:
        // The guard makes this command close only: without it, a second press would open the
        // statistics again.
        if (m_statisticsOpen)
            toggleStatistics();
        break;
    case Command::StartHardest: startHardest(); break;
    case Command::ForgetJournal: askToForgetJournal(); break;
    case Command::StartLearning: startLearning(); break;
    case Command::StartFavourites: startFavourites(); break;
    case Command::StopLearning: stopLearning(); break;
    case Command::ToggleFavourite: toggleFavourite(); break;
    case Command::OpenSearch: openSearch(); break;
    case Command::CloseSearch:
        // With a found question open over the search, the screen is Learning and the flag must
        // stay up, as it is what brings the search back afterwards.
        if (screen() == Screen::Search)
            m_searchOpen = false;
        break;
    case Command::PreviousFound: stepFound(-1); break;
    case Command::NextFound: stepFound(+1); break;
    case Command::OpenFound: openFound(); break;
    case Command::TellTime: emit announced(Narration::timeAndPlace(m_session)); break;
    case Command::EnlargePicture: enlargePicture(); break;
    case Command::ShowWholeQuestion: showWholeQuestion(); break;
    case Command::CloseOverlay: closeOverlay(); break;
    case Command::OpenClass: openClass(); break;
    case Command::CloseClass:
        if (screen() == Screen::Class) {
            m_classOpen = false;
            // Closing the class uncovers the statistics, so they are read out just as when they
            // are opened: the summary, or the message that stands in its place.
            emit announced(statisticsSaid(m_hasStatistics ? statisticsSummary(m_statistics, bankFileName())
                                                          : m_statisticsMessage));
        }
        break;
    case Command::SaveClassCsv:
        if (screen() == Screen::Class && !m_class->lastReading().csv.isEmpty())
            emit windowAsked(command);
        break;
    case Command::CopyReport:
    case Command::SelectWholeReport:
    case Command::ScrollLineUp:
    case Command::ScrollLineDown:
    case Command::ScrollPageUp:
    case Command::ScrollPageDown:
    case Command::ScrollToTop:
    case Command::ScrollToBottom:
        if (screen() == Screen::Report || screen() == Screen::WholeQuestion)
            emit windowAsked(command);
        break;
    case Command::PrintReport:
    case Command::SaveReport:
        // Only after a test: never during one, nor under the review or the drill.
        if (reportOnScreen())
            emit windowAsked(command);
        break;
    case Command::OpenBank:
        if (canOpenBank())
            emit windowAsked(command);
        break;
    case Command::CloseWindow:
    case Command::OpenSettings: emit windowAsked(command); break;
    // Listed only to complete the switch. It has no default, so a compiler can warn when a new
    // command is left out.
    case Command::Tick1:
    case Command::Tick2:
    case Command::Tick3:
    case Command::Tick4:
    case Command::Tick5:
    case Command::Tick6: break; // above
    }
}

// Ends each action by making the flags agree with the session, then speaks and signals. The flags
// are corrected before the narration and changed, so that nobody is told of a screen that is
// already gone.
void TrainerController::settle()
{
    // The statistics are a screen between tests: a test started closes them.
    m_statisticsOpen = m_statisticsOpen && m_session.mode() == ExamSession::Mode::BetweenTests;
    // Must follow the line above, as the class screen stands on the statistics. It also closes if
    // the class keeper no longer reports a teacher.
    m_classOpen = m_classOpen && m_statisticsOpen && m_class->teacher();
    // Without this, an overlay would outlive its question, and screen() would go on naming a
    // picture with nothing under it.
    if (!questionOnScreen().question)
        m_overlay = Overlay::None;
    m_searchOpen = m_searchOpen && m_session.mode() == ExamSession::Mode::BetweenTests;
    for (const QString &text : m_narration.update(m_session))
        emit announced(text);
    emit changed();
}

// Gathers what is needed to draw the question of the base screen, so the answer is the same with
// an overlay open. The question is a pointer into the session or the lesson, not a copy: use it at
// once and do not keep it past the next step. On screens without a question it stays null.
QuestionOnScreen TrainerController::questionOnScreen() const
{
    QuestionOnScreen shown;
    switch (baseScreen()) {
    case Screen::Test:
    case Screen::Marathon:
        shown.question = &m_session.test().current();
        shown.place = m_session.test().place();
        shown.ticks = m_session.test().ticks();
        break;
    // A mistake under review has been answered already, so its marks and explanation are shown
    // from the start and clicking is off.
    case Screen::Review: {
        const Mistake &mistake = m_session.mistakes().at(m_session.reviewAt());
        shown.question = &mistake.question;
        shown.place = mistake.place;
        shown.ticks = mistake.ticks;
        shown.practice = true;
        shown.marks = markAnswers(mistake.question.key, mistake.ticks);
        shown.explained = true;
        shown.clickable = false;
        break;
    }
    case Screen::Drill: {
        const Drill &drill = m_session.drill();
        shown.question = &drill.current().question;
        shown.place = drill.current().place;
        shown.ticks = drill.ticks();
        shown.practice = true;
        // Marks come only after the answer, or they would give the key away. Until then the
        // question can be clicked and is not explained; the lesson below follows the same rule.
        if (drill.answered())
            shown.marks = markAnswers(shown.question->key, drill.ticks());
        shown.explained = drill.answered();
        shown.clickable = !drill.answered();
        break;
    }
    case Screen::Learning:
        shown.question = &m_lesson.current();
        shown.place = m_lesson.place();
        shown.ticks = m_lesson.ticks();
        shown.practice = true;
        if (m_lesson.answered())
            shown.marks = markAnswers(shown.question->key, m_lesson.ticks());
        shown.explained = m_lesson.answered();
        shown.clickable = !m_lesson.answered();
        break;
    case Screen::Start:
    case Screen::Report:
    case Screen::Statistics:
    case Screen::Search:
    case Screen::Picture:
    case Screen::WholeQuestion:
    case Screen::Class: break;
    }
    // The null check comes first: on a screen without a question there is no number to look up.
    shown.favourite = shown.question && isFavourite(shown.question->number);
    return shown;
}

QString TrainerController::wholeQuestionText() const
{
    const QuestionOnScreen shown = questionOnScreen();
    if (!shown.question)
        return {};
    const int length = baseScreen() == Screen::Test || baseScreen() == Screen::Marathon ? m_session.test().length()
                                                                                         : m_session.lastTest().length;
    return wholeQuestion(shown, length);
}

void TrainerController::enlargePicture()
{
    const QuestionOnScreen shown = questionOnScreen();
    if (!shown.question || shown.question->picture.isEmpty()) {
        emit announced(QStringLiteral("У этого вопроса нет рисунка."));
        return;
    }
    m_overlay = Overlay::Picture;
    emit announced(pictureEnlargedSaid(*shown.question));
}

// The same command opens and closes the whole question. There is one overlay at a time, so from an
// enlarged picture this replaces the picture, and closing then leads to the question and not back
// to the picture.
void TrainerController::showWholeQuestion()
{
    if (m_overlay == Overlay::WholeQuestion) {
        closeOverlay();
        return;
    }
    if (!questionOnScreen().question)
        return;
    m_overlay = Overlay::WholeQuestion;
    emit announced(wholeQuestionSaid(wholeQuestionText()));
}

void TrainerController::closeOverlay()
{
    if (m_overlay == Overlay::None)
        return;
    m_overlay = Overlay::None;
    emit announced(BackToQuestionText);
}

// Sets a tick to a given state, where the tick commands flip it. The lesson is asked first, since
// the session is between tests while a lesson runs.
void TrainerController::setTick(int k, bool ticked)
{
    if (m_lesson.active())
        m_lesson.setTick(k, ticked);
    else
        m_session.setTick(k, ticked);
    settle();
}

// Meant for the passing of time, so it skips settle and emits clockChanged instead of changed. The
// narration therefore has to be updated here.
void TrainerController::refreshClock()
{
    m_session.refreshClock();
    for (const QString &text : m_narration.update(m_session))
        emit announced(text);
    emit clockChanged();
}

bool TrainerController::clockRuns() const
{
    return m_session.mode() == ExamSession::Mode::Testing && isTimed(m_session.testKind());
}

// Stricter than the session's BetweenTests mode, which also holds during a lesson, in the search
// and on the class screen. As a guard it keeps one lesson or search from being started on top of
// another.
bool TrainerController::betweenTestsOnScreen() const
{
    const Screen shown = screen();
    return shown == Screen::Start || shown == Screen::Report || shown == Screen::Statistics;
}

// Asks the session and not screen(), so it stays true while the statistics or a lesson stand over
// the report.
bool TrainerController::reportOnScreen() const
{
    return m_session.mode() == ExamSession::Mode::BetweenTests && m_session.reportShown();
}

void TrainerController::warn(const QString &text)
{
    Prompt prompt;
    prompt.kind = Prompt::Kind::Warning;
    prompt.text = text;
    ask(std::move(prompt));
}

// Sends a prompt out and returns at once with its id, which grows by one each time and so is never
// reused in a run. The action is stored before the signal, so a receiver that answers while
// prompted is still being delivered finds it.
int TrainerController::ask(Prompt prompt, std::function<void()> onYes)
{
    prompt.id = ++m_lastPrompt;
    if (onYes)
        m_onYes.insert(prompt.id, std::move(onYes));
    emit prompted(prompt);
    return prompt.id;
}

// Takes the action out of the map whatever the reply, so it can run once at most and a refusal
// drops it. An unknown id, or a prompt that had no action, yields an empty function and nothing
// happens.
void TrainerController::answer(int promptId, bool yes)
{
    const std::function<void()> onYes = m_onYes.take(promptId);
    if (!yes || !onYes)
        return;
    try {
        onYes();
    } catch (const BankError &error) {
        warn(error.message());
    }
    settle();
}

void TrainerController::openLink(Command command)
{
    // The opener runs on its own: a failure is told once it has ended.
    if (command == Command::OpenTheory)
        m_links->openTheory(m_bankFolder);
    else
        m_links->openForum();
}

void TrainerController::startMarathon()
{
    if (m_session.mode() != ExamSession::Mode::BetweenTests)
        return;
    // The result is how many questions were left out. The marathon is already running when the
    // note about them appears.
    if (const int leftOut = m_session.startMarathon(); leftOut > 0) {
        Prompt note;
        note.kind = Prompt::Kind::Information;
        note.text = QStringLiteral("Вопросы с ошибками в банке в марафон не вошли: %1. Остальные вопросы идут по порядку.")
                        .arg(leftOut);
        ask(std::move(note));
    }
}

void TrainerController::askToStopMarathon()
{
    Prompt question;
    question.kind = Prompt::Kind::Question;
    question.text = QStringLiteral("Закончить марафон? Отчёт покажет ошибки в данных ответах.");
    // Escape goes on, Enter stops.
    question.yes = QStringLiteral("Закончить");
    question.no = QStringLiteral("Продолжить");
    ask(std::move(question), [this] {
        // Asked again because the prompt does not block: by the time the reply comes, the marathon
        // may be over.
        if (screen() == Screen::Marathon)
            m_session.stopMarathon();
    });
}

void TrainerController::toggleStatistics()
{
    if (m_session.mode() != ExamSession::Mode::BetweenTests)
        return;
    m_statisticsOpen = !m_statisticsOpen;
    // Read before the announcement below, which depends on m_hasStatistics and on the figures or
    // message set here.
    if (m_statisticsOpen)
        readStatistics();
    emit announced(m_statisticsOpen
            ? statisticsSaid(m_hasStatistics ? statisticsSummary(m_statistics, bankFileName()) : m_statisticsMessage)
            : QStringLiteral("Статистика закрыта."));
}

// Leaves either figures with m_hasStatistics true, or the flag false. The flag is lowered first,
// so an early return or a failed read cannot pass old figures off as current ones.
void TrainerController::readStatistics()
{
    m_hasStatistics = false;
    JournalStore *journal = m_journal->journal();
    if (!journal) {
        // There is no journal either because it failed or because it is off; the failure's own
        // text comes first when there is one.
        m_statisticsMessage = m_journal->failure().isEmpty() ? JournalOffText : m_journal->failure();
        return;
    }
    if (!m_session.hasBank()) {
        m_statisticsMessage = QStringLiteral("Банк вопросов не загружен, поэтому статистики по нему нет.");
        return;
    }
    try {
        m_statistics = journal->statistics();
        m_hasStatistics = true;
        m_statisticsMessage.clear();
    } catch (const JournalError &error) {
        m_journal->fail(error);
    }
}

// Starts a test of the questions most often missed, in one of three ways: a full set begins at
// once, a smaller one begins after a note has been read, and an empty one gives only a note.
// Numbers are gathered before anything starts, so a journal error leaves the session alone.
void TrainerController::startHardest()
{
    if (m_session.mode() != ExamSession::Mode::BetweenTests)
        return;
    JournalStore *journal = m_journal->journal();
    Prompt note;
    note.kind = Prompt::Kind::Information;
    if (!journal) {
        note.text = QStringLiteral("Трудные вопросы берутся из журнала результатов, а он не ведётся. Включите "
                                   "«Вести журнал результатов» в настройках (F9) и пройдите несколько тестов.");
        ask(std::move(note));
        return;
    }
    QList<int> numbers;
    try {
        for (const HardQuestion &question : journal->hardestQuestions(HardestQuestionCount))
            numbers << question.question;
    } catch (const JournalError &error) {
        m_journal->fail(error);
        return;
    }
    if (numbers.isEmpty()) {
        note.text = QStringLiteral("В журнале этого банка пока нет ни одной ошибки, поэтому трудных вопросов нет. "
                                   "Они появятся после тестов с ошибками.");
        ask(std::move(note));
        return;
    }
    // The numbers are captured by copy because this may run long after the function has returned.
    // For the same reason it checks the mode again before it starts the test.
    const auto begin = [this, numbers] {
        if (m_session.mode() == ExamSession::Mode::BetweenTests)
            m_session.startHardest(numbers);
    };
    if (numbers.size() == HardestQuestionCount) {
        begin();
        return;
    }
    // The clock starts once the note is read.
    note.text = QStringLiteral("Вопросов с ошибками в журнале пока меньше %1, поэтому в тесте все они: %2.")
                    .arg(HardestQuestionCount)
                    .arg(numbers.size());
    ask(std::move(note), begin);
}

void TrainerController::askToForgetJournal()
{
    if (!m_statisticsOpen || !m_journal->journal())
        return;
    Prompt question;
    question.kind = Prompt::Kind::Question;
    question.text = QStringLiteral("Забыть журнал этого банка («%1»)?\n\nВсе его ответы и тесты будут удалены из "
                                   "журнала, и вернуть их будет нельзя. Журналы других банков останутся.")
                        .arg(bankFileName());
    question.yes = QStringLiteral("Забыть");
    question.no = QStringLiteral("Отмена");
    // The deletion cannot be undone, so the default reply is to cancel.
    question.yesByDefault = false;
    ask(std::move(question), [this] {
        // The journal is fetched anew and not captured with the prompt, since it may have been
        // switched off while the question stood open.
        if (JournalStore *journal = m_journal->journal()) {
            try {
                // The store goes first. If it throws, the ticket marks and the memory model are
                // left alone and still match the journal that remains.
                journal->forgetBank();
                m_session.forgetTicketResults();
                // The memory model and the favourites were the journal's too.
                m_learning->reload();
                emit announced(QStringLiteral("Журнал этого банка забыт."));
            } catch (const JournalError &error) {
                m_journal->fail(error);
            }
        }
        if (m_statisticsOpen)
            readStatistics();
    });
}

void TrainerController::setShuffleAnswers(bool shuffle)
{
    Settings().setShuffleAnswers(shuffle);
    m_session.setShuffleAnswers(shuffle);
    settle();
}

void TrainerController::setHighContrast(bool on)
{
    Settings().setHighContrast(on);
    m_highContrast = on;
    settle();
}

bool TrainerController::keepJournal() const
{
    return Settings().keepJournal();
}

void TrainerController::setKeepJournal(bool keep)
{
    Settings().setKeepJournal(keep);
    m_journal->setOn(keep);
}

TrainerController::ReportCopy TrainerController::reportCopy() const
{
    const TestOutcome &outcome = m_session.lastTest();
    return {reportCopyText(bankFileName(), outcome, m_session.mistakes(), m_candidateName), reportCopyTitle(outcome),
        reportCopyFileName(outcome)};
}

QString TrainerController::serverSetting() const
{
    return Settings().server();
}

// Compared after trimming, so a stray space at either end neither writes the setting nor makes the
// class keeper take the server again. The new line is stored even when this run keeps to its own.
void TrainerController::setServerSetting(const QString &conninfo)
{
    const QString line = conninfo.trimmed();
    if (line == Settings().server())
        return;
    Settings().setServer(line);
    // A line of --server stays this run's.
    if (m_serverForRun.isEmpty())
        m_class->setServer(line);
    settle();
}

QString TrainerController::serverStatusLine() const
{
    return m_class->statusLine();
}

void TrainerController::askForPassword()
{
    Prompt prompt;
    prompt.kind = Prompt::Kind::Password;
    prompt.text = passwordPromptText(m_class->server());
    prompt.yes = QStringLiteral("Войти");
    prompt.no = QStringLiteral("Без пароля");
    const int id = ask(std::move(prompt));
    // Kept apart from m_onYes because this action needs the text typed, which comes back through
    // answerText and not through answer.
    m_onText.insert(id, [this](const QString &password) { m_class->setPassword(password); });
}

// An empty text counts as no password given: the action is dropped without being run, and
// setPassword is not called.
void TrainerController::answerText(int promptId, const QString &text)
{
    const std::function<void(const QString &)> onText = m_onText.take(promptId);
    if (onText && !text.isEmpty())
        onText(text);
    settle();
}

void TrainerController::openClass()
{
    if (screen() != Screen::Statistics)
        return;
    if (!m_class->teacher()) {
        Prompt note;
        note.kind = Prompt::Kind::Information;
        note.text = classNotTeacherText(m_class->connected());
        ask(std::move(note));
        return;
    }
    // Raised before the report is asked for, because the reportRead handler speaks only when the
    // class screen is already the one shown.
    m_classOpen = true;
    m_class->readReport();
    emit announced(ClassReadingText);
}

// Runs of spaces are reduced first, so "  a   b " is kept as "a b". An empty name still counts as
// an answer, which is why the asked flag is set before the comparison.
void TrainerController::setCandidateName(const QString &name)
{
    const QString given = name.simplified();
    m_candidateNameAsked = true;
    if (given == m_candidateName)
        return;
    // Written only once there is a name: a candidate who gives none leaves no trace.
    if (!given.isEmpty() || !m_candidateName.isEmpty())
        Settings().setCandidateName(given);
    m_candidateName = given;
    settle();
}

QString TrainerController::saveFolder() const
{
    return Settings().saveFolder();
}

void TrainerController::reportSaved(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (folder != saveFolder())
        Settings().setSaveFolder(folder);
    m_savedPath = path;
    // Ties the saved path to the number of tests ended. If a report is saved when the count is 2,
    // savedLine shows the path while it stays 2 and returns nothing once another test brings it to
    // 3.
    m_savedAfterTest = m_session.testsEnded();
    emit announced(reportSavedText(path));
    settle();
}

QString TrainerController::savedLine() const
{
    if (m_savedPath.isEmpty() || m_savedAfterTest != m_session.testsEnded() || screen() != Screen::Report)
        return {};
    return reportSavedText(QDir::toNativeSeparators(m_savedPath));
}

// Gives one of three things: the name of a test that is no ticket, a bare ticket number, or a
// number with its mark. The early returns matter, as each leaves the later fields at their
// defaults.
TrainerController::Chooser TrainerController::chooser() const
{
    Chooser shown;
    // Under an enlarged picture or a whole question, the screen it stands over.
    const Screen now = baseScreen();
    // A marathon or the hardest questions are no ticket: what is under way
    // stands in the chooser's place, through their review and drill.
    TestKind kind = TestKind::Ticket;
    if (now == Screen::Test || now == Screen::Marathon)
        kind = m_session.testKind();
    else if (now == Screen::Review || now == Screen::Drill)
        kind = m_session.lastTest().kind;
    if (kind != TestKind::Ticket) {
        shown.underway = underwayText(kind);
        return shown;
    }
    const int ticket = m_session.ticket();
    shown.ticket = QString::number(ticket);
    // Their report chooses the next ticket, but its mark is no mark of the report's.
    const bool otherReport = now == Screen::Report && m_session.headline() == ExamSession::Headline::Verdict
        && m_session.lastTest().kind != TestKind::Ticket;
    if (now == Screen::Test || otherReport)
        return shown;
    // A ticket that cannot start shows that in place of any earlier result. The second condition
    // tests whether a result exists, not whether it is good: a failed ticket enters it with
    // *passed false, and one never taken gets no mark.
    if (const QString problem = m_session.ticketProblemIfRead(ticket); !problem.isEmpty()) {
        shown.mark = Chooser::Mark::CannotStart;
        shown.markText = TicketCannotStartMark;
        shown.markSaid = ticketCannotStartSaid(ticket, problem);
    } else if (const std::optional<bool> passed = m_session.ticketPassed(ticket)) {
        shown.mark = *passed ? Chooser::Mark::Passed : Chooser::Mark::Failed;
        shown.markText = ticketPassedMark(*passed);
        shown.markSaid = ticketPassedSaid(ticket, *passed);
    }
    return shown;
}

// Tells only about the commands that are refused aloud during a test; true for the rest does not
// mean that they will act, as they have their own guards. Unlike betweenTestsOnScreen, it accepts
// the class screen.
bool TrainerController::offers(Command command) const
{
    switch (command) {
    case Command::RandomTicket:
    case Command::StartMarathon: {
        const Screen now = baseScreen();
        return now == Screen::Start || now == Screen::Report || now == Screen::Statistics || now == Screen::Class;
    }
    default: return true;
    }
}

void TrainerController::chooseRandomTicket()
{
    if (!offers(Command::RandomTicket)) {
        emit announced(notDuringTestText(Command::RandomTicket));
        return;
    }
    if (m_session.chooseRandomTicket())
        return;
    Prompt note;
    note.kind = Prompt::Kind::Information;
    // The flag is true when no problem is known with the ticket now chosen, so the note can tell
    // being left with a usable ticket from having none.
    note.text = noOtherTicketText(m_session.ticketProblemIfRead(m_session.ticket()).isEmpty());
    ask(std::move(note));
}

void TrainerController::stepTicketRow(int rows)
{
    // Within the grid: past its first or last row the choice stays.
    const int ticket = m_session.ticket() + rows * StatisticsTicketsPerRow;
    if (ticket >= 1 && ticket <= TicketCount)
        m_session.stepTicket(ticket - m_session.ticket());
}

bool TrainerController::isFavourite(int question) const
{
    return m_learning->isFavourite(question);
}

// Until an exam date is set, the moment is a fixed span ahead of the learning keeper's clock, so
// it moves along with the time and the chances are worked out for a later moment at each call.
QDateTime TrainerController::examAt() const
{
    return m_examAt.value_or(m_learning->now().addMSecs(ChanceAheadMs));
}

double TrainerController::ticketChance(int ticket) const
{
    return m_learning->ticketChance(ticket, examAt());
}

double TrainerController::examChance() const
{
    return m_learning->examChance(examAt());
}

QString TrainerController::examChanceLine() const
{
    const int ticket = m_session.ticket();
    const QString carried = carriedOverLine();
    // The band holds two lines: what was carried over takes the place of the meaning.
    const QString chances = examChanceText(ticket, ticketChance(ticket), examChance(), examAt(), carried.isEmpty());
    return carried.isEmpty() ? chances : carried + u' ' + chances;
}

QString TrainerController::examChanceSaid() const
{
    const MemoryModel &model = m_learning->model();
    // The prior of a question with as many answers as most: the first's.
    const double prior = model.questionCount() > 0 ? model.priorChance(1) : 0.0;
    const int ticket = m_session.ticket();
    const QString carried = carriedOverLine();
    // The leading colons are needed: inside the class the plain name means this method, which
    // takes no arguments and hides the free function.
    const QString said = ::examChanceSaid(
        ticket, ticketChance(ticket), examChance(), examAt(), model.firstTries(), model.firstTriesRight(), prior);
    return carried.isEmpty() ? said : carried + u' ' + said;
}

QString TrainerController::carriedOverLine() const
{
    return carriedOverText(m_learning->carriedOver());
}

void TrainerController::setNewPerDay(int count)
{
    Settings().setNewPerDay(count);
    m_newPerDay = count;
    settle();
}

void TrainerController::setExamAt(const QDateTime &at)
{
    Settings().setExamAt(at);
    m_examAt = at;
    if (m_statisticsOpen)
        readStatistics();
    settle();
}

// Copies the questions into the lesson, in the order of the numbers given. A number the bank does
// not have is skipped, and without a bank the list is empty, so the lesson may be shorter than the
// list asked for.
void TrainerController::beginLesson(LearningSession::Kind kind, const QList<int> &numbers)
{
    QList<Question> questions;
    if (const QuestionBank *bank = m_session.bank()) {
        for (int number : numbers)
            if (const Question *question = bank->find(number))
                questions << *question;
    }
    m_lesson.begin(kind, std::move(questions));
}

void TrainerController::startLearning()
{
    if (!betweenTestsOnScreen())
        return;
    const ReviewPlan plan = m_learning->plan(m_newPerDay);
    if (plan.isEmpty()) {
        Prompt note;
        note.kind = Prompt::Kind::Information;
        note.text = nothingDueText(plan.nextDueMs);
        ask(std::move(note));
        return;
    }
    // The lesson must begin before the announcement, because lessonQuestionSaid reads the place
    // and question from it.
    beginLesson(LearningSession::Kind::Review, plan.questions());
    emit announced(learningStartedSaid(plan) + u' ' + lessonQuestionSaid());
}

void TrainerController::startFavourites()
{
    if (!betweenTestsOnScreen())
        return;
    const QList<int> favourites = m_learning->favourites();
    if (favourites.isEmpty()) {
        Prompt note;
        note.kind = Prompt::Kind::Information;
        note.text = NoFavouritesText;
        ask(std::move(note));
        return;
    }
    beginLesson(LearningSession::Kind::Favourites, favourites);
    emit announced(favouritesStartedSaid(int(favourites.size())) + u' ' + lessonQuestionSaid());
}

// One command serves both steps. The first press answers, records the result and reads it out; the
// next moves on, or ends the lesson when next finds no further question.
void TrainerController::answerLesson()
{
    if (!m_lesson.answered()) {
        m_learning->recordLearning(m_lesson.answer());
        emit announced(learningAnswerSaid(m_lesson));
        return;
    }
    if (!m_lesson.next())
        stopLearning(m_lesson);
    else
        emit announced(lessonQuestionSaid());
}

void TrainerController::stopLearning()
{
    if (m_lesson.active())
        stopLearning(m_lesson);
}

// Ends the lesson and then still reads its kind and its summary, so those must outlive end(). Open
// statistics are read again because the lesson's answers were recorded meanwhile.
void TrainerController::stopLearning(LearningSession &ended)
{
    ended.end();
    // A question found goes back to the search, as it was.
    if (ended.kind() == LearningSession::Kind::Found)
        return;
    if (m_statisticsOpen)
        readStatistics();
    Prompt note;
    note.kind = Prompt::Kind::Information;
    note.text = learningSummary(ended);
    ask(std::move(note));
}

void TrainerController::toggleFavourite()
{
    // Zero stands for no question, as when the search has found nothing or the screen has no
    // question; then nothing is marked.
    int number = 0;
    if (screen() == Screen::Search) {
        if (m_foundAt < m_found.size())
            number = m_found.at(m_foundAt);
    } else if (const QuestionOnScreen shown = questionOnScreen(); shown.question) {
        number = shown.question->number;
    }
    if (number == 0 || !m_learning->toggleFavourite(number))
        return;
    // Read back after the switch, so the words spoken follow what was really stored.
    const bool favourite = m_learning->isFavourite(number);
    // Without a journal the first mark says where favourites live: nowhere after the trainer closes.
    if (favourite && !m_journal->journal() && !std::exchange(m_favouriteNoticeGiven, true)) {
        Prompt note;
        note.kind = Prompt::Kind::Information;
        note.text = FavouritesWithoutJournalText;
        ask(std::move(note));
        return;
    }
    emit announced(favouriteSaid(number, favourite));
}

void TrainerController::openSearch()
{
    if (!betweenTestsOnScreen())
        return;
    m_searchOpen = true;
    // The index is made now, at the first search.
    setSearchQuery(m_searchQuery);
}

// Searches afresh and puts the choice back on the first result, since an old place could lie past
// the end of a shorter list.
void TrainerController::setSearchQuery(const QString &query)
{
    m_searchQuery = query;
    m_found = m_learning->find(query);
    m_foundAt = 0;
    settle();
}

void TrainerController::stepFound(int step)
{
    if (m_found.isEmpty())
        return;
    // Said by the search field, which has the keys.
    m_foundAt = qBound(0, m_foundAt + step, int(m_found.size()) - 1);
}

void TrainerController::openFound()
{
    // Covers an empty list too, where the choice is 0 and so is the size.
    if (m_foundAt >= m_found.size())
        return;
    beginLesson(LearningSession::Kind::Found, {m_found.at(m_foundAt)});
    // If the bank lacks the number found, the lesson has no question and none may be read out.
    if (m_lesson.active())
        emit announced(lessonQuestionSaid() + QStringLiteral(" Esc — назад к найденным."));
}

QString TrainerController::lessonQuestionSaid() const
{
    return Narration::questionSaid(m_lesson.place(), m_lesson.length(), m_lesson.current());
}
