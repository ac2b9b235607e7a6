#include "trainercontroller.h"

#include "bankerror.h"
#include "bankloader.h"
#include "classkeeper.h"
#include "classscreentexts.h"
#include "examrules.h"
#include "journalerror.h"
#include "journalkeeper.h"
#include "journalstore.h"
#include "outsidelinkopener.h"
#include "picturesurvey.h"
#include "reportcopy.h"
#include "settings.h"
#include "statisticstexts.h"
#include "wholequestion.h"
#include "ticketreadiness.h"

#include <QFileInfo>

#include <cstdio>

TrainerController::TrainerController(ClockSource clock, QObject *parent)
    : QObject(parent)
    , m_session(std::move(clock))
    , m_journal(new JournalKeeper(m_session, m_listeners, this))
    , m_class(new ClassKeeper(m_session, m_listeners, this))
    , m_links(new OutsideLinkOpener(this))
{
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
    connect(m_class, &ClassKeeper::reportRead, this, [this] {
        if (screen() == Screen::Class)
            emit announced(classReportSaid(m_class->lastReading()));
    });
    connect(m_journal, &JournalKeeper::changed, this, [this] {
        if (m_statisticsOpen)
            readStatistics();
        settle();
    });
}

TrainerController::~TrainerController()
{
    // The keepers hold on to the session and its listeners, members that go before children do.
    m_session.setListener(nullptr);
    delete m_class;
    delete m_journal;
}

void TrainerController::loadBank(const QString &path)
{
    m_bankPath = path;
    m_bankFolder = QFileInfo(path).absolutePath();
    try {
        const QString text = LoadBank(path).text;
        m_journal->setBank(text, bankFileName());
        m_class->setBank(text, bankFileName());
        m_session.setBankText(text);
    } catch (const BankError &error) {
        // The window opens without a bank, and says why once it is up.
        m_startupNotes << error.message();
        // A file that is there but refused: a start says why, not where to put one.
        if (QFileInfo::exists(path))
            m_session.refuseBank(error.firstFinding());
    }
    settle();
}

QString TrainerController::bankFileName() const
{
    return QFileInfo(m_bankPath).fileName();
}

void TrainerController::start()
{
    const Settings settings;
    m_session.setShuffleAnswers(settings.shuffleAnswers());
    m_highContrast = settings.highContrast();
    // The class's module is loaded, and its queue opened, only now; before
    // the journal, so that the queue hears each answer first.
    m_class->setServer(m_serverForRun.isEmpty() ? settings.server() : m_serverForRun);
    m_class->start();
    // The journal is opened, and the bank hashed, only now.
    m_journal->setOn(settings.keepJournal());
    settle();
}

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
    notes.removeAll(QString());
    return notes;
}

Screen TrainerController::screen() const
{
    switch (m_overlay) {
    case Overlay::Picture: return Screen::Picture;
    case Overlay::WholeQuestion: return Screen::WholeQuestion;
    case Overlay::None: break;
    }
    return baseScreen();
}

Screen TrainerController::baseScreen() const
{
    switch (m_session.mode()) {
    case ExamSession::Mode::Testing:
        return m_session.testKind() == TestKind::Marathon ? Screen::Marathon : Screen::Test;
    case ExamSession::Mode::Reviewing: return Screen::Review;
    case ExamSession::Mode::Drilling: return Screen::Drill;
    case ExamSession::Mode::BetweenTests: break;
    }
    if (m_statisticsOpen && m_classOpen)
        return Screen::Class;
    if (m_statisticsOpen)
        return Screen::Statistics;
    return m_session.reportShown() ? Screen::Report : Screen::Start;
}

void TrainerController::perform(Command command)
{
    try {
        act(command);
    } catch (const BankError &error) {
        warn(error.message());
    } catch (const std::exception &error) {
        warn(QString::fromUtf8(error.what()));
    }
    settle();
}

void TrainerController::act(Command command)
{
    if (const int k = tickedAnswer(command)) {
        m_session.toggleTick(k);
        return;
    }
    const int mistakes = int(m_session.mistakes().size());
    switch (command) {
    case Command::None: break;
    case Command::PreviousTicket: m_session.stepTicket(-1); break;
    case Command::NextTicket: m_session.stepTicket(+1); break;
    case Command::StartOrAnswer: m_session.startOrAnswer(); break;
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
    case Command::RandomTicket: m_session.chooseRandomTicket(); break;
    case Command::StartMarathon: startMarathon(); break;
    case Command::StopMarathon: askToStopMarathon(); break;
    case Command::ToggleStatistics: toggleStatistics(); break;
    case Command::CloseStatistics:
        if (m_statisticsOpen)
            toggleStatistics();
        break;
    case Command::StartHardest: startHardest(); break;
    case Command::ForgetJournal: askToForgetJournal(); break;
    case Command::TellTime: emit announced(Narration::timeAndPlace(m_session)); break;
    case Command::EnlargePicture: enlargePicture(); break;
    case Command::ShowWholeQuestion: showWholeQuestion(); break;
    case Command::CloseOverlay: closeOverlay(); break;
    case Command::OpenClass: openClass(); break;
    case Command::CloseClass:
        if (screen() == Screen::Class) {
            m_classOpen = false;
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
    case Command::CloseWindow:
    case Command::OpenSettings: emit windowAsked(command); break;
    case Command::Tick1:
    case Command::Tick2:
    case Command::Tick3:
    case Command::Tick4:
    case Command::Tick5:
    case Command::Tick6: break; // above
    }
}

void TrainerController::settle()
{
    // The statistics are a screen between tests: a test started closes them.
    m_statisticsOpen = m_statisticsOpen && m_session.mode() == ExamSession::Mode::BetweenTests;
    m_classOpen = m_classOpen && m_statisticsOpen && m_class->teacher();
    if (!questionOnScreen().question)
        m_overlay = Overlay::None;
    for (const QString &text : m_narration.update(m_session))
        emit announced(text);
    emit changed();
}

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
        if (drill.answered())
            shown.marks = markAnswers(shown.question->key, drill.ticks());
        shown.explained = drill.answered();
        shown.clickable = !drill.answered();
        break;
    }
    case Screen::Start:
    case Screen::Report:
    case Screen::Statistics:
    case Screen::Picture:
    case Screen::WholeQuestion:
    case Screen::Class: break;
    }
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

void TrainerController::setTick(int k, bool ticked)
{
    m_session.setTick(k, ticked);
    settle();
}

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

int TrainerController::ask(Prompt prompt, std::function<void()> onYes)
{
    prompt.id = ++m_lastPrompt;
    if (onYes)
        m_onYes.insert(prompt.id, std::move(onYes));
    emit prompted(prompt);
    return prompt.id;
}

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
        if (screen() == Screen::Marathon)
            m_session.stopMarathon();
    });
}

void TrainerController::toggleStatistics()
{
    if (m_session.mode() != ExamSession::Mode::BetweenTests)
        return;
    m_statisticsOpen = !m_statisticsOpen;
    if (m_statisticsOpen)
        readStatistics();
    emit announced(m_statisticsOpen
            ? statisticsSaid(m_hasStatistics ? statisticsSummary(m_statistics, bankFileName()) : m_statisticsMessage)
            : QStringLiteral("Статистика закрыта."));
}

void TrainerController::readStatistics()
{
    m_hasStatistics = false;
    JournalStore *journal = m_journal->journal();
    if (!journal) {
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
    question.yesByDefault = false;
    ask(std::move(question), [this] {
        if (JournalStore *journal = m_journal->journal()) {
            try {
                journal->forgetBank();
                m_session.forgetTicketResults();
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
    return {reportCopyText(bankFileName(), outcome, m_session.mistakes()), reportCopyTitle(outcome),
        reportCopyFileName(outcome)};
}

QString TrainerController::serverSetting() const
{
    return Settings().server();
}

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
    m_onText.insert(id, [this](const QString &password) { m_class->setPassword(password); });
}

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
    m_classOpen = true;
    m_class->readReport();
    emit announced(ClassReadingText);
}
