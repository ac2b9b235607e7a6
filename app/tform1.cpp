#include "tform1.h"

#include "accessibility.h"
#include "afterfirstframe.h"
#include "authornotes.h"
#include "backdrop.h"
#include "bankerror.h"
#include "bankloader.h"
#include "buttonfaces.h"
#include "captionedlabel.h"
#include "clickablelabel.h"
#include "designfonts.h"
#include "designlayout.h"
#include "examannouncer.h"
#include "examrules.h"
#include "examtexts.h"
#include "fittedlabel.h"
#include "fontloading.h"
#include "journalerror.h"
#include "journalkeeper.h"
#include "journalstore.h"
#include "keymap.h"
#include "outsidelinks.h"
#include "picturecache.h"
#include "picturefile.h"
#include "pictureview.h"
#include "practicepanel.h"
#include "report.h"
#include "reportcopy.h"
#include "reportprinter.h"
#include "reportview.h"
#include "settings.h"
#include "settingsdialog.h"
#include "theme.h"
#include "statisticsscreen.h"
#include "statisticstexts.h"
#include "textcolor.h"
#include "textfit.h"
#include "ticketreadiness.h"
#include "wrapcheckbox.h"
#include "zoom.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <utility>

namespace {

const QString Caption = QStringLiteral("Тайгус 2012");

// The icon is a PNG: naming the format spares loading every image plugin
// to guess it, a good part of the start-up time.
QPixmap loadPng(const QString &path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

template <typename Label>
Label *placeLabel(Label *label, const char *name, QRect geometry, const QFont &font, Ink ink, const Theme &theme,
    const QString &text = {}, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop)
{
    label->setObjectName(QLatin1StringView(name));
    label->setGeometry(geometry);
    label->setFont(font);
    setInk(*label, ink, theme);
    // Bank text is shown as it stands, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    label->setText(text);
    return label;
}

ClickableLabel *addButtonLabel(
    QWidget *window, const char *name, QRect geometry, const QFont &font, const ButtonFace &face, const Theme &theme)
{
    auto *label = new ClickableLabel(window);
    label->setObjectName(QLatin1StringView(name));
    label->setGeometry(geometry);
    label->setFont(font);
    setInk(*label, Ink::OnShape, theme);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setText(face.caption);
    if (!face.said.isEmpty())
        label->setAccessibleName(face.said);
    return label;
}

// Bank texts may be megabytes: the same text again is not set again.
template <typename Control> void setShownText(Control &control, const QString &text)
{
    if (!control.text().isSharedWith(text) && control.text() != text)
        control.setText(text);
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : TForm1(QString::fromLatin1(BankFileName), parent)
{ }

TForm1::TForm1(const QString &bankPath, QWidget *parent)
    : QWidget(parent,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_bankPath(bankPath)
    , m_bankFolder(QFileInfo(bankPath).absolutePath())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Caption);
    setFixedSize(Design::ClientSize);
    setAutoFillBackground(true);
    // The window keeps the keyboard focus: no control takes it.
    setFocusPolicy(Qt::StrongFocus);
    installAccessibility();

    buildControls();
    applyTheme();
    // After the controls: each names its own font, and the memo is made
    // while the window has the captions' font (see buildControls).
    setFont(Design::windowFont());
    auto *zoom = new Zoom(*this);
    afterFirstFrame(*this, [this, zoom] {
        // The report shows bank text, so its font looks for other faces for
        // what the design face lacks; finding them is a good part of start-up,
        // and the report stays hidden until a test ends.
        zoom->setDesignFont(*Memo1, Design::reportFont());
        practice();
        statistics();
        const Settings settings;
        m_session.setShuffleAnswers(settings.shuffleAnswers());
        if (settings.highContrast())
            setHighContrast(true);
        // The journal is opened, and the bank hashed, only now.
        m_journal->setOn(settings.keepJournal());
        loadFontsOf(*this);
        setWindowIcon(QIcon(loadPng(QStringLiteral(":/icon48.png"))));
    });
    m_announcer = new ExamAnnouncer(*this, *lbTime, m_theme, this);
    m_reportPrinter = new ReportPrinter(*this);
    m_journal = new JournalKeeper(m_session, this);
    wire();
    FormCreate();
}

void TForm1::buildControls()
{
    // Created bottom to top: later siblings are drawn over earlier ones.
    const BackdropCaptions captions = addBackdrop(*this, m_theme);

    const Theme &theme = m_theme;
    const auto centred = Qt::AlignHCenter | Qt::AlignTop;

    lbStart
        = addButtonLabel(this, "lbStart", Design::StartButton, Design::labelButtonFont(), ButtonFaces::Start, theme);
    lbTheory
        = addButtonLabel(this, "lbTheory", Design::TheoryButton, Design::labelButtonFont(), ButtonFaces::Theory, theme);
    lbForum
        = addButtonLabel(this, "lbForum", Design::ForumButton, Design::labelButtonFont(), ButtonFaces::Forum, theme);
    lbRandomTicket = addButtonLabel(
        this, "lbRandomTicket", Design::RandomTicketButton, Design::commandRowFont(), ButtonFaces::RandomTicket, theme);
    lbMarathon = addButtonLabel(
        this, "lbMarathon", Design::MarathonButton, Design::commandRowFont(), ButtonFaces::Marathon, theme);
    lbSettings = addButtonLabel(
        this, "lbSettings", Design::SettingsButton, Design::commandRowFont(), ButtonFaces::Settings, theme);

    lbQuestion
        = placeLabel(new FittedLabel(this), "lbQuestion", Design::Question, Design::questionFont(), Ink::OnBand, theme);
    lbNumber = placeLabel(new CaptionedLabel(captions.number->text(), this), "lbNumber", Design::QuestionNumber,
        Design::counterFont(), Ink::Plain, theme, {}, centred);
    m_clockCaption = captions.time;
    m_timeLeftCaption = captions.time->text();
    lbTime = placeLabel(new CaptionedLabel(captions.time->text(), this), "lbTime", Design::Clock, Design::counterFont(),
        Ink::Plain, theme, {}, centred);
    lbResult = placeLabel(new CaptionedLabel(captions.result->text(), this), "lbResult", Design::Score,
        Design::scoreFont(), Ink::Plain, theme, {}, centred);

    lbLeft = addButtonLabel(
        this, "lbLeft", Design::PreviousTicket, Design::arrowFont(), ButtonFaces::PreviousTicket, theme);
    lbRight = addButtonLabel(this, "lbRight", Design::NextTicket, Design::arrowFont(), ButtonFaces::NextTicket, theme);
    lbTicket = placeLabel(new CaptionedLabel(TicketCaption, this), "lbTicket", Design::Ticket, Design::ticketFont(),
        Ink::OnShape, theme, QString::number(m_session.ticket()), centred);

    for (int k = 1; k <= MaxAnswers; ++k) {
        QLabel *number = placeLabel(new QLabel(this), qPrintable(QStringLiteral("lb%1").arg(k)),
            Design::answerNumber(k), Design::answerNumberFont(), Ink::Plain, theme, QStringLiteral("%1.").arg(k));
        number->hide();
        lb[k - 1] = number;
    }

    lbLogo = placeLabel(new QLabel(this), "lbLogo", Design::Headline, Design::headlineFont(), Ink::OnShape, theme);

    // A text edit lays its empty document out as it is made, in the
    // application's font and then in the window's. Made while both are the
    // captions' font, which the first frame opens anyway, the memo opens no
    // face of its own before that frame (Qt's default face costs a fontconfig
    // sort and a font file). QGuiApplication's setter: QApplication's would
    // also drop the desktop's fonts for menus and tooltips. The memo gets its
    // own font once the first frame is out.
    const QFont memoStartFont = captions.number->font();
    const QFont applicationFont = QGuiApplication::font();
    QGuiApplication::setFont(memoStartFont);
    setFont(memoStartFont);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setFont(memoStartFont);
    QGuiApplication::setFont(applicationFont);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(Design::Report);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setReadOnly(true);
    Memo1->setAccessibleName(QStringLiteral("Отчёт о тесте"));
    Memo1->viewport()->setCursor(Qt::ArrowCursor);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Wheel and scroll bar work without focus; the window keeps the keys.
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->hide();

    for (int k = 1; k <= MaxAnswers; ++k) {
        auto *box = new WrapCheckBox(k, this);
        box->setObjectName(QStringLiteral("cb%1").arg(k));
        box->setGeometry(Design::answerBox(k));
        box->setFont(Design::answerFont());
        setInk(*box, Ink::Plain, theme);
        box->hide();
        cb[k - 1] = box;
    }

    m_pictures = new PictureCache(this);
    imgQuestion = new PictureView(*m_pictures, this);
    imgQuestion->setObjectName(QStringLiteral("imgQuestion"));
    setInk(*imgQuestion, Ink::Muted, theme);
    imgQuestion->setGeometry(Design::SidePane);
    imgQuestion->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    // A coarse timer may fire a little early, and the clock reads whole
    // seconds: the first tick would still show 15 : 00.
    Timer1->setTimerType(Qt::PreciseTimer);
}

void TForm1::wire()
{
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    connect(lbStart, &QAbstractButton::clicked, this, &TForm1::lbStartClick);
    connect(lbLeft, &QAbstractButton::clicked, this, &TForm1::lbLeftClick);
    connect(lbRight, &QAbstractButton::clicked, this, &TForm1::lbRightClick);
    connect(lbTheory, &QAbstractButton::clicked, this, [this] { run(Command::OpenTheory); });
    connect(lbForum, &QAbstractButton::clicked, this, [this] { run(Command::OpenForum); });
    connect(lbRandomTicket, &QAbstractButton::clicked, this, [this] { run(Command::RandomTicket); });
    connect(lbMarathon, &QAbstractButton::clicked, this, [this] { run(Command::StartMarathon); });
    connect(lbSettings, &QAbstractButton::clicked, this, [this] { run(Command::OpenSettings); });
    connect(m_reportPrinter, &ReportPrinter::failed, this, &TForm1::ShowException);
    connect(m_journal, &JournalKeeper::notice, this, &TForm1::ShowException);
    connect(m_journal, &JournalKeeper::changed, this, [this] {
        if (m_statisticsShown)
            readStatistics();
        draw();
    });
    for (int k = 1; k <= MaxAnswers; ++k) {
        // A click ticks the box itself; the session learns of it.
        connect(cb[k - 1], &QAbstractButton::clicked, this, [this, k](bool ticked) {
            m_session.setTick(k, ticked);
            draw();
        });
    }
}

PracticePanel &TForm1::practice()
{
    if (!m_practice) {
        m_practice = new PracticePanel(*this, *m_pictures, m_bankFolder, m_theme);
        connect(m_practice, &PracticePanel::reviewClicked, this, [this] { run(Command::ToggleReview); });
        connect(m_practice, &PracticePanel::drillClicked, this, [this] { run(Command::ToggleDrill); });
        connect(m_practice, &PracticePanel::boxClicked, this, [this](int k, bool ticked) {
            m_session.setTick(k, ticked);
            draw();
        });
    }
    return *m_practice;
}

StatisticsScreen &TForm1::statistics()
{
    if (!m_statistics) {
        m_statistics = new StatisticsScreen(*this, m_theme);
        connect(m_statistics, &StatisticsScreen::toggleClicked, this, [this] { run(Command::ToggleStatistics); });
        connect(m_statistics, &StatisticsScreen::hardestClicked, this, [this] { run(Command::StartHardest); });
        connect(m_statistics, &StatisticsScreen::forgetClicked, this, [this] { run(Command::ForgetJournal); });
    }
    return *m_statistics;
}

void TForm1::FormCreate()
{
    try {
        const QString text = LoadBank(m_bankPath).text;
        m_journal->setBank(text, QFileInfo(m_bankPath).fileName());
        m_session.setBankText(text);
    } catch (const BankError &error) {
        // Shown once the window is up; the window opens without a bank.
        m_startupMessages << error.message();
        // A file that is there but refused: a start says why, not where to put one.
        if (QFileInfo::exists(m_bankPath))
            m_session.refuseBank(error.firstFinding());
    }
    draw();
}

void TForm1::Timer1Timer()
{
    m_session.refreshClock();
    // Only the clock moves: the rest of the window stays as drawn.
    drawClock();
    m_announcer->refresh(m_session);
}

void TForm1::startMarathon()
{
    if (m_session.mode() != ExamSession::Mode::BetweenTests)
        return;
    if (const int leftOut = m_session.startMarathon(); leftOut > 0)
        showMessage(QMessageBox::Information,
            QStringLiteral("Вопросы с ошибками в банке в марафон не вошли: %1. Остальные вопросы идут по порядку.")
                .arg(leftOut));
}

void TForm1::askToStopMarathon()
{
    // Escape goes on, Enter stops.
    askFirst(QStringLiteral("Закончить марафон? Отчёт покажет ошибки в данных ответах."), QStringLiteral("Закончить"),
        QStringLiteral("Продолжить"), true, [this] {
            m_session.stopMarathon();
            draw();
        });
}

void TForm1::openSettings()
{
    if (!m_settings) {
        m_settings = new SettingsDialog(m_theme, this);
        connect(m_settings, &SettingsDialog::shuffleAnswersChanged, this, [this](bool shuffle) {
            Settings().setShuffleAnswers(shuffle);
            m_session.setShuffleAnswers(shuffle);
        });
        connect(m_settings, &SettingsDialog::highContrastChanged, this, [this](bool on) {
            Settings().setHighContrast(on);
            setHighContrast(on);
        });
        connect(m_settings, &SettingsDialog::keepJournalChanged, this, [this](bool keep) {
            Settings().setKeepJournal(keep);
            m_journal->setOn(keep);
        });
    }
    m_settings->setShuffleAnswers(m_session.shuffleAnswers());
    m_settings->setHighContrast(m_highContrast);
    m_settings->setKeepJournal(Settings().keepJournal());
    openOver(m_settings);
}

void TForm1::setHighContrast(bool on)
{
    m_highContrast = on;
    m_theme = on ? Theme::highContrast() : Theme::standard();
    applyTheme();
    draw();
}

void TForm1::applyTheme()
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, m_theme.ground);
    setPalette(palette);
    QPalette report = m_theme.dialogPalette(QApplication::palette(Memo1));
    report.setColor(QPalette::Base, m_theme.ground);
    report.setColor(QPalette::Text, m_theme.text);
    Memo1->setPalette(report);
    recolor(*this, m_theme);
    if (m_settings)
        m_settings->setTheme(m_theme);
    // The picture and the pills read the theme as they paint.
    update();
}

void TForm1::toggleStatistics()
{
    if (m_session.mode() != ExamSession::Mode::BetweenTests)
        return;
    m_statisticsShown = !m_statisticsShown;
    if (m_statisticsShown)
        readStatistics();
    m_announcer->announce(m_statisticsShown ? statistics().said() : QStringLiteral("Статистика закрыта."));
}

void TForm1::readStatistics()
{
    StatisticsScreen &screen = statistics();
    JournalStore *journal = m_journal->journal();
    if (!journal) {
        screen.setMessage(m_journal->failure().isEmpty() ? JournalOffText : m_journal->failure());
        return;
    }
    if (!m_session.hasBank()) {
        screen.setMessage(QStringLiteral("Банк вопросов не загружен, поэтому статистики по нему нет."));
        return;
    }
    try {
        screen.setStatistics(journal->statistics(), m_journal->bankFileName(), m_session.bank());
    } catch (const JournalError &error) {
        m_journal->fail(error);
    }
}

void TForm1::startHardest()
{
    if (m_session.mode() != ExamSession::Mode::BetweenTests)
        return;
    JournalStore *journal = m_journal->journal();
    if (!journal) {
        showMessage(QMessageBox::Information,
            QStringLiteral("Трудные вопросы берутся из журнала результатов, а он не ведётся. Включите "
                           "«Вести журнал результатов» в настройках (F9) и пройдите несколько тестов."));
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
        showMessage(QMessageBox::Information,
            QStringLiteral("В журнале этого банка пока нет ни одной ошибки, поэтому трудных вопросов нет. "
                           "Они появятся после тестов с ошибками."));
        return;
    }
    const auto start = [this, numbers] {
        try {
            m_session.startHardest(numbers);
        } catch (const BankError &error) {
            ShowException(error.message());
        }
        draw();
    };
    if (numbers.size() == HardestQuestionCount) {
        start();
        return;
    }
    // The clock starts once the note is read.
    QMessageBox *note = showMessage(QMessageBox::Information,
        QStringLiteral("Вопросов с ошибками в журнале пока меньше %1, поэтому в тесте все они: %2.")
            .arg(HardestQuestionCount)
            .arg(numbers.size()));
    connect(note, &QDialog::finished, this, start);
}

void TForm1::askToForgetJournal()
{
    if (!m_statisticsShown || !m_journal->journal())
        return;
    askFirst(QStringLiteral("Забыть журнал этого банка («%1»)?\n\nВсе его ответы и тесты будут удалены из журнала, "
                            "и вернуть их будет нельзя. Журналы других банков останутся.")
                 .arg(m_journal->bankFileName()),
        QStringLiteral("Забыть"), QStringLiteral("Отмена"), false, [this] {
            if (JournalStore *journal = m_journal->journal()) {
                try {
                    journal->forgetBank();
                    m_session.forgetTicketResults();
                    m_announcer->announce(QStringLiteral("Журнал этого банка забыт."));
                } catch (const JournalError &error) {
                    m_journal->fail(error);
                }
            }
            if (m_statisticsShown)
                readStatistics();
            draw();
        });
}

void TForm1::run(Command command)
{
    try {
        perform(command);
    } catch (const BankError &error) {
        ShowException(error.message());
    } catch (const std::exception &error) {
        ShowException(QString::fromUtf8(error.what()));
    }
    draw();
}

void TForm1::perform(Command command)
{
    if (const int k = tickedAnswer(command)) {
        m_session.toggleTick(k);
        return;
    }
    const int mistakes = int(m_session.mistakes().size());
    switch (command) {
    case Command::PreviousTicket: m_session.stepTicket(-1); break;
    case Command::NextTicket: m_session.stepTicket(+1); break;
    case Command::StartOrAnswer: m_session.startOrAnswer(); break;
    case Command::CloseWindow: close(); break;
    case Command::OpenTheory:
        if (const QString failure = lbTheoryClick(m_bankFolder); !failure.isEmpty())
            ShowException(failure);
        break;
    case Command::OpenForum:
        if (const QString failure = lbForumClick(); !failure.isEmpty())
            ShowException(failure);
        break;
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
    case Command::OpenSettings: openSettings(); break;
    case Command::ToggleStatistics: toggleStatistics(); break;
    case Command::CloseStatistics:
        if (m_statisticsShown)
            toggleStatistics();
        break;
    case Command::StartHardest: startHardest(); break;
    case Command::ForgetJournal: askToForgetJournal(); break;
    case Command::CopyReport:
        if (Memo1->isVisible())
            copyReport(*Memo1);
        break;
    case Command::SelectWholeReport:
        if (Memo1->isVisible())
            Memo1->selectAll();
        break;
    case Command::ScrollLineUp:
    case Command::ScrollLineDown:
    case Command::ScrollPageUp:
    case Command::ScrollPageDown:
    case Command::ScrollToTop:
    case Command::ScrollToBottom:
        if (Memo1->isVisible())
            scrollReport(*Memo1, command);
        break;
    case Command::TellTime: m_announcer->tellTime(m_session); break;
    case Command::PrintReport:
    case Command::SaveReport: printOrSaveReport(command); break;
    default: break;
    }
}

void TForm1::draw()
{
    const ExamSession::Mode mode = m_session.mode();
    const bool betweenTests = mode == ExamSession::Mode::BetweenTests;
    // The statistics are a screen between tests: a test started closes them.
    m_statisticsShown = m_statisticsShown && betweenTests;
    lbLeft->setVisible(betweenTests);
    lbRight->setVisible(betweenTests);
    setShownText(*lbTicket, QString::number(m_session.ticket()));
    lbLogo->setVisible(betweenTests);
    setShownText(*lbLogo, m_statisticsShown ? StatisticsTitle : headlineText(m_session));
    drawReport();
    Memo1->setVisible(betweenTests && m_session.reportShown() && !m_statisticsShown);

    const ButtonFace *start = &ButtonFaces::Start;
    if (mode == ExamSession::Mode::Testing)
        start = &ButtonFaces::Answer;
    else if (mode == ExamSession::Mode::Drilling)
        start = m_session.drill().answered() ? &ButtonFaces::Next : &ButtonFaces::Answer;
    setShownText(*lbStart, start->caption);

    drawTest();
    drawClock();
    const bool timed = mode == ExamSession::Mode::Testing && isTimed(m_session.testKind());
    if (timed && !Timer1->isActive())
        Timer1->start();
    else if (!timed)
        Timer1->stop();
    if (m_practice || m_session.testsEnded() > 0)
        practice().draw(m_session, *lbLogo, m_statisticsShown);
    if (m_statistics)
        m_statistics->draw(m_statisticsShown, betweenTests, m_session.ticket());
    m_announcer->refresh(m_session);
}

void TForm1::drawTest()
{
    const ExamSession::Mode mode = m_session.mode();
    const bool testing = mode == ExamSession::Mode::Testing;
    const TestRun &test = m_session.test();
    const int answers = testing ? int(test.current().answers.size()) : 0;
    // A picture stands beside the answers, which then narrow to its left.
    const bool pictured = testing && !test.current().picture.isEmpty();
    imgQuestion->setVisible(pictured);
    if (pictured)
        imgQuestion->setPicture(picturePath(m_bankFolder, test.current().picture), test.place());
    for (int k = 0; k < MaxAnswers; ++k) {
        setDesignGeometry(*cb[k], pictured ? Design::answerBoxBesidePane(k + 1) : Design::answerBox(k + 1));
        cb[k]->setVisible(k < answers);
        lb[k]->setVisible(k < answers);
        if (k >= answers)
            continue;
        setShownText(*cb[k], test.current().answers[k]);
        cb[k]->setChecked(test.ticks()[k]);
    }
    setShownText(*lbQuestion, testing ? test.current().wording : QString());

    QString number;
    if (testing)
        number = outOfText(test.place(), test.length());
    else if (mode == ExamSession::Mode::Reviewing)
        number = outOfText(m_session.mistakes().at(m_session.reviewAt()).place, m_session.lastTest().length);
    else if (mode == ExamSession::Mode::Drilling)
        number = outOfText(m_session.drill().current().place, m_session.lastTest().length);
    setShownText(*lbNumber, number);

    const int answered = test.place() - 1;
    setShownText(*lbResult, testing && answered > 0 ? outOfText(test.rightCount(), answered) : QString());
}

void TForm1::drawClock()
{
    // In the review the clock's field tells how long the question took.
    const bool reviewing = m_session.mode() == ExamSession::Mode::Reviewing;
    const QString caption = reviewing ? QStringLiteral("Время на вопрос") : m_timeLeftCaption;
    setShownText(*m_clockCaption, caption);
    lbTime->setCaption(caption);
    QString clock;
    if (reviewing)
        clock = clockText(m_session.mistakes().at(m_session.reviewAt()).secondsSpent);
    else if (const std::optional<int> elapsed = m_session.clockReading())
        clock = *elapsed > TestSeconds ? TimeOverText : clockText(TestSeconds - *elapsed);
    setShownText(*lbTime, clock);
}

void TForm1::drawReport()
{
    if (m_reportOfTest == m_session.testsEnded())
        return;
    m_reportOfTest = m_session.testsEnded();
    // Laid out once, with the scroll bar it keeps: a long report is written in
    // one go, and opens at its beginning.
    const QList<Mistake> &mistakes = m_session.mistakes();
    Memo1->setVerticalScrollBarPolicy(mistakes.isEmpty() ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    Memo1->setPlainText(reportText(m_session.lastTest(), mistakes));
}

void TForm1::printOrSaveReport(Command command)
{
    // Only the report on screen, after a test: never during one, nor under the review or the drill.
    if (m_session.mode() != ExamSession::Mode::BetweenTests || !m_session.reportShown())
        return;
    const TestOutcome &outcome = m_session.lastTest();
    const QString copy = reportCopyText(QFileInfo(m_bankPath).fileName(), outcome, m_session.mistakes());
    if (command == Command::PrintReport)
        m_reportPrinter->print(copy, reportCopyTitle(outcome));
    else
        m_reportPrinter->saveAsPdf(copy, reportCopyTitle(outcome), reportCopyFileName(outcome));
}

void TForm1::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // Painted means on screen where the desktop placed it: a box shown
    // earlier would be centred on where the window was before that.
    if (std::exchange(m_firstPaint, false))
        QMetaObject::invokeMethod(this, &TForm1::showStartupMessages, Qt::QueuedConnection);
}

void TForm1::showStartupMessages()
{
    // The bank is read into questions only now, after the first frame. A box
    // only for what stops tests; what only the bank's author can mend goes to
    // standard error, as taigus-check prints it.
    QStringList notes = std::exchange(m_startupMessages, {});
    if (const QuestionBank *bank = m_session.bank()) {
        notes << bankProblemsSummary(bank->check);
        printAuthorWarnings(m_bankPath, m_session.bankText(), *bank);
    }
    notes.removeAll(QString());
    if (!notes.isEmpty())
        ShowException(notes.join(QStringLiteral("\n\n")));
}

void TForm1::ShowException(const QString &message)
{
    showMessage(QMessageBox::Warning, message);
}

QMessageBox *TForm1::showMessage(QMessageBox::Icon icon, const QString &message)
{
    auto *box = new QMessageBox(icon, Caption, message, QMessageBox::Ok, this);
    box->setTextFormat(Qt::PlainText);
    box->setPalette(m_theme.dialogPalette(box->palette()));
    // Qt's Russian texts keep OK in Latin letters.
    box->button(QMessageBox::Ok)->setText(QStringLiteral("ОК"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    openOver(box);
    return box;
}

void TForm1::askFirst(
    const QString &question, const QString &yes, const QString &no, bool yesByDefault, std::function<void()> then)
{
    auto *box = new QMessageBox(QMessageBox::Question, Caption, question, QMessageBox::NoButton, this);
    box->setTextFormat(Qt::PlainText);
    box->setPalette(m_theme.dialogPalette(box->palette()));
    QPushButton *accept = box->addButton(yes, QMessageBox::AcceptRole);
    QPushButton *reject = box->addButton(no, QMessageBox::RejectRole);
    // Escape always takes the second answer; Enter the default one.
    box->setDefaultButton(yesByDefault ? accept : reject);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::finished, this, [box, accept, then = std::move(then)] {
        if (box->clickedButton() == accept)
            then();
    });
    openOver(box);
}

void TForm1::openOver(QDialog *dialog)
{
    // The keys come back to the window once the dialog closes, even where no
    // window manager hands the focus back.
    connect(dialog, &QDialog::finished, this, &QWidget::activateWindow, Qt::UniqueConnection);
    dialog->open();
}

void TForm1::keyPressEvent(QKeyEvent *event)
{
    KeyScreen screen = KeyScreen::Exam;
    if (m_session.mode() == ExamSession::Mode::Testing && m_session.testKind() == TestKind::Marathon)
        screen = KeyScreen::Marathon;
    else if (m_statisticsShown)
        screen = KeyScreen::Statistics;
    else if (m_session.mode() == ExamSession::Mode::Reviewing)
        screen = KeyScreen::Review;
    else if (m_session.mode() == ExamSession::Mode::Drilling)
        screen = KeyScreen::Drill;
    if (const std::optional<Command> command = commandForKey(*event, screen))
        run(*command);
    event->ignore();
}
