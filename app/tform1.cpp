/*
 * Builds the trainer's main window and keeps it in step with the TrainerController, which holds
 * the state. Clicks and keys become commands for the controller; it answers with signals, and
 * draw() then brings the window up to date from what it reports, while drawClock() alone serves
 * the running clock. What needs the window itself, such as closing it, printing or opening the
 * settings, comes back through carryOut(). Parts the first frame can do without are made by
 * accessors such as memo() and statistics(), after that frame or at first need.
 */
#include "tform1.h"

#include "accessibility.h"
#include "afterfirstframe.h"
#include "authornotes.h"
#include "backdrop.h"
#include "bankopener.h"
#include "bankloader.h"
#include "buttonfaces.h"
#include "captionedlabel.h"
#include "clickablelabel.h"
#include "classkeeper.h"
#include "classscreen.h"
#include "classscreentexts.h"
#include "passworddialog.h"
#include "designfonts.h"
#include "designlayout.h"
#include "examannouncer.h"
#include "examrules.h"
#include "examtexts.h"
#include "fittedlabel.h"
#include "fontloading.h"
#include "keymap.h"
#include "learningpanel.h"
#include "report.h"
#include "statisticstexts.h"
#include "picturecache.h"
#include "practicepanel.h"
#include "pictureview.h"
#include "picturefile.h"
#include "questionview.h"
#include "recentbanksbox.h"
#include "reportprinter.h"
#include "reportview.h"
#include "searchscreen.h"
#include "settingsdialog.h"
#include "shownlabel.h"
#include "theme.h"
#include "statisticsscreen.h"
#include "textcolor.h"
#include "textfit.h"
#include "trainertexts.h"
#include "zoom.h"
#include "zoombadge.h"

#include <QApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <utility>

namespace {

// The icon is a PNG: naming the format spares loading every image plugin
// to guess it, a good part of the start-up time.
QPixmap loadPng(const QString &path)
{
    // If the file can't be read as a PNG, the image is null and so is the pixmap returned.
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// The face's spoken text becomes the accessible name only when there is one; with an empty one the
// name is left unset. The caption given here is the starting one: draw() changes that of lbStart.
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

} // namespace

// Opens the bank under its default file name.
TForm1::TForm1(QWidget *parent)
    : TForm1(QString::fromLatin1(BankFileName), parent)
{ }

// The order matters. The controls come before the theme that colours them and before the
// announcer, which takes lbTime; the signals are connected before FormCreate() loads the bank, so
// what the controller tells while loading finds its slots and the objects they use.
TForm1::TForm1(const QString &bankPath, QWidget *parent)
    : QWidget(parent,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_bankPath(bankPath)
{
    // Decoded while the controls are built and the fonts found; taken in FormCreate.
    m_controller.readBankAhead(m_bankPath);
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ProductName);
    setFixedSize(Design::ClientSize);
    setAutoFillBackground(true);
    // The window keeps the keyboard focus: no control takes it.
    setFocusPolicy(Qt::StrongFocus);
    installAccessibility();

    buildControls();
    applyTheme();
    // After the controls, which each name their own font.
    setFont(Design::windowFont());
    // Made before anything can call memo() or drawOverQuestion(), which both give their fonts
    // through it.
    m_zoom = new Zoom(*this);
    // Each accessor makes its part only if draw() has not needed it already, so a part is never
    // made twice. The fonts are loaded after the parts exist, so that the window handed over
    // already contains them.
    afterFirstFrame(*this, [this] {
        // Nothing of these shows before a test: the report (a text edit, whose
        // font looks for other faces for what the design face lacks), the
        // answers and the picture, the review's parts.
        memo();
        m_question->makeAnswerParts();
        m_question->makePracticeParts();
        practice();
        statistics();
        learningPanel();
        searchScreen();
        m_controller.start();
        loadFontsOf(*this);
        setWindowIcon(QIcon(loadPng(QStringLiteral(":/icon48.png"))));
    });
    m_announcer = new ExamAnnouncer(*this, *lbTime, m_theme, this);
    // The badge is made at the first step of the zoom.
    const auto badge = [this] {
        if (!m_zoomBadge)
            m_zoomBadge = new ZoomBadge(*this, m_theme);
        return m_zoomBadge;
    };
    // The badge lambda is captured by value: the local one is gone by the time a zoom step is
    // made.
    connect(m_zoom, &Zoom::zoomed, this, [this, badge](int percent) {
        badge()->flash(zoomLevelText(percent));
        m_announcer->announce(zoomLevelText(percent));
    });
    // The badge shows the level that stays in force, while the spoken text also names the one that
    // was refused.
    connect(m_zoom, &Zoom::refused, this, [this, badge](int refused, int percent) {
        badge()->flash(zoomLevelText(percent));
        m_announcer->announce(zoomTooLargeText(refused, percent));
    });
    m_reportPrinter = new ReportPrinter(*this);
    m_bankOpener = new BankOpener(*this, m_controller, m_theme);
    wire();
    // Last, because loading the bank may set off draw(), which uses nearly everything made above.
    FormCreate();
}

// Makes the controls that exist from the start, in design pixels, mostly without their final
// texts: draw() fills them in. The backdrop comes first so that it lies under the rest, and it
// hands back the captions that change later, the clock's and the ticket's.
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

    lbNumber = placeLabel(new CaptionedLabel(NumberCaption, this), QStringLiteral("lbNumber"), Design::QuestionNumber,
        Design::counterFont(), Ink::Plain, theme, {}, centred);
    // This is the caption seen over the clock; lbTime carries a caption of its own as well.
    // drawClock() has to change both together when the review begins or ends.
    m_clockCaption = captions.time;
    lbTime = placeLabel(new CaptionedLabel(TimeLeftCaption, this), QStringLiteral("lbTime"), Design::Clock, Design::counterFont(),
        Ink::Plain, theme, {}, centred);
    lbResult = placeLabel(new CaptionedLabel(ResultCaption, this), QStringLiteral("lbResult"), Design::Score,
        Design::scoreFont(), Ink::Plain, theme, {}, centred);

    lbLeft = addButtonLabel(
        this, "lbLeft", Design::PreviousTicket, Design::arrowFont(), ButtonFaces::PreviousTicket, theme);
    lbRight = addButtonLabel(this, "lbRight", Design::NextTicket, Design::arrowFont(), ButtonFaces::NextTicket, theme);
    lbTicket = placeLabel(new CaptionedLabel(TicketCaption, this), QStringLiteral("lbTicket"), Design::Ticket, Design::ticketFont(),
        Ink::OnShape, theme, QString::number(session().ticket()), centred);

    m_ticketCaption = captions.ticket;
    // Takes the place of the ticket's number while something is under way: drawChooser() shows one
    // of the two, never both.
    lbUnderway = placeLabel(new FittedLabel(this), QStringLiteral("lbUnderway"), Design::Underway,
        Design::counterFont(), Ink::OnShape, theme, {}, Qt::AlignCenter);
    lbUnderway->hide();

    lbLogo = placeLabel(new QLabel(this), QStringLiteral("lbLogo"), Design::Headline, Design::headlineFont(), Ink::OnShape, theme);


    // Hidden until the controller has a saved line to tell; draw() then shortens the report to
    // make room for it.
    lbSaved = placeLabel(new FittedLabel(this), QStringLiteral("lbSaved"), Design::SavedLine,
        Design::statisticsFont(), Ink::Plain, theme, {}, Qt::AlignLeft | Qt::AlignVCenter);
    lbSaved->setWordWrap(false);
    lbSaved->hide();

    // One cache serves both the picture beside the question and the enlarged one that
    // drawOverQuestion() makes, so it must be there before either.
    m_pictures = new PictureCache(this);
    m_question = new QuestionView(*this, *m_pictures, theme);

    // Only set up here. draw() starts and stops it as the controller says whether the clock runs.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    // A coarse timer may fire a little early, and the clock reads whole
    // seconds: the first tick would still show 15 : 00.
    Timer1->setTimerType(Qt::PreciseTimer);
}

// Connects both directions: controls to controller commands, and the controller's signals to the
// window's drawing. Parts made later, such as the panels and the settings, are connected where
// they are made. Call it once, since a second call would make each click count twice.
void TForm1::wire()
{
    // Makes a slot bound to one command. The command is copied into the inner lambda, which
    // outlives this function.
    const auto perform = [this](Command command) { return [this, command] { m_controller.perform(command); }; };
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    connect(lbStart, &QAbstractButton::clicked, this, &TForm1::lbStartClick);
    connect(lbLeft, &QAbstractButton::clicked, this, &TForm1::lbLeftClick);
    connect(lbRight, &QAbstractButton::clicked, this, &TForm1::lbRightClick);
    connect(lbTheory, &QAbstractButton::clicked, this, perform(Command::OpenTheory));
    connect(lbForum, &QAbstractButton::clicked, this, perform(Command::OpenForum));
    connect(lbRandomTicket, &QAbstractButton::clicked, this, perform(Command::RandomTicket));
    connect(lbMarathon, &QAbstractButton::clicked, this, perform(Command::StartMarathon));
    connect(lbSettings, &QAbstractButton::clicked, this, perform(Command::OpenSettings));
    connect(m_reportPrinter, &ReportPrinter::failed, this, &TForm1::ShowException);
    // A click ticks the box itself; the controller learns of it.
    connect(m_question, &QuestionView::boxClicked, &m_controller, &TrainerController::setTick);
    connect(m_question, &QuestionView::pictureClicked, this, perform(Command::EnlargePicture));

    connect(&m_controller, &TrainerController::changed, this, &TForm1::draw);
    // The clock has a path of its own, so a tick does not redraw the whole window.
    connect(&m_controller, &TrainerController::clockChanged, this, &TForm1::drawClock);
    // A command the controller can't finish without the window comes back here, after it has been
    // through perform().
    connect(&m_controller, &TrainerController::windowAsked, this, &TForm1::carryOut);
    connect(&m_controller, &TrainerController::prompted, this, &TForm1::showPrompt);
    connect(&m_controller, &TrainerController::announced, m_announcer, &ExamAnnouncer::announce);
}

// Makes the panel on the first call and connects it in the same step, so its signals are connected
// exactly once. The call itself creates the panel: code that only wants to know whether there is
// one must test m_learning, as draw() does.
LearningPanel &TForm1::learningPanel()
{
    if (!m_learning) {
        m_learning = new LearningPanel(*this, m_theme);
        connect(m_learning, &LearningPanel::learningClicked, this,
            [this] { m_controller.perform(Command::StartLearning); });
        connect(m_learning, &LearningPanel::favouritesClicked, this,
            [this] { m_controller.perform(Command::StartFavourites); });
    }
    return *m_learning;
}

// The screen gets the controller itself, so unlike the other panels it has no signals to connect
// here.
SearchScreen &TForm1::searchScreen()
{
    if (!m_search)
        m_search = new SearchScreen(*this, m_controller, m_theme);
    return *m_search;
}

// Made and connected at the first call, like learningPanel(). draw() first asks for it once a test
// has ended, unless it was made after the first frame.
PracticePanel &TForm1::practice()
{
    if (!m_practice) {
        m_practice = new PracticePanel(*this, m_theme);
        connect(m_practice, &PracticePanel::reviewClicked, this, [this] { m_controller.perform(Command::ToggleReview); });
        connect(m_practice, &PracticePanel::drillClicked, this, [this] { m_controller.perform(Command::ToggleDrill); });
    }
    return *m_practice;
}

// Made and connected at the first call. The screen only reports its clicks; here they become
// commands, and the result comes back through draw().
StatisticsScreen &TForm1::statistics()
{
    if (!m_statistics) {
        m_statistics = new StatisticsScreen(*this, m_theme);
        connect(m_statistics, &StatisticsScreen::toggleClicked, this,
            [this] { m_controller.perform(Command::ToggleStatistics); });
        connect(m_statistics, &StatisticsScreen::hardestClicked, this,
            [this] { m_controller.perform(Command::StartHardest); });
        connect(m_statistics, &StatisticsScreen::forgetClicked, this,
            [this] { m_controller.perform(Command::ForgetJournal); });
    }
    return *m_statistics;
}

// The path must be the one the constructor gave to readBankAhead(), or the reading ahead was for
// nothing.
void TForm1::FormCreate()
{
    m_controller.loadBank(m_bankPath);
}

// Draws nothing itself: the controller decides what the tick changes, and clockChanged leads to
// drawClock().
void TForm1::Timer1Timer()
{
    m_controller.refreshClock();
}

// The dialog is made once and kept, with its connections, but its values are filled in at each
// opening. Connecting outside the if would add another set every time, and one change would then
// be told several times over.
void TForm1::openSettings()
{
    if (!m_settings) {
        m_settings = new SettingsDialog(m_theme, this);
        connect(m_settings, &SettingsDialog::shuffleAnswersChanged, &m_controller, &TrainerController::setShuffleAnswers);
        connect(m_settings, &SettingsDialog::highContrastChanged, &m_controller, &TrainerController::setHighContrast);
        connect(m_settings, &SettingsDialog::keepJournalChanged, &m_controller, &TrainerController::setKeepJournal);
        connect(m_settings, &SettingsDialog::serverChanged, &m_controller, &TrainerController::setServerSetting);
        connect(m_settings, &SettingsDialog::candidateNameChanged, &m_controller,
            &TrainerController::setCandidateName);
        // Made together with m_settings and nowhere else, so the test of m_settings above covers
        // this pointer too.
        m_recentBanks = new RecentBanksBox(m_settings);
        m_settings->addSection(m_recentBanks);
        // The dialog closes first, so what the opening says is shown over the window.
        connect(m_recentBanks, &RecentBanksBox::openClicked, this, [this] {
            m_settings->accept();
            m_bankOpener->choose();
        });
        connect(m_recentBanks, &RecentBanksBox::bankClicked, this, [this](const QString &path) {
            m_settings->accept();
            m_bankOpener->open(path);
        });
        connect(m_settings, &SettingsDialog::newPerDayChanged, &m_controller, &TrainerController::setNewPerDay);
        connect(m_settings, &SettingsDialog::examAtChanged, &m_controller, &TrainerController::setExamAt);
    }
    // The controller holds the values, and some may have changed since the dialog was last open,
    // so nothing shown earlier is relied on.
    m_recentBanks->setBanks(m_controller.recentBanks(), m_controller.canOpenBank());
    m_settings->setCandidateName(m_controller.candidateName());
    m_settings->setLearning(m_controller.newPerDay(), m_controller.examAt());
    m_settings->setShuffleAnswers(m_controller.shuffleAnswers());
    m_settings->setHighContrast(m_controller.highContrast());
    m_settings->setKeepJournal(m_controller.keepJournal());
    m_settings->setServer(m_controller.serverSetting());
    openOver(m_settings);
}

// The new theme is assigned into m_theme itself. The controls hold references to that object, so
// it must not be replaced by another one elsewhere.
void TForm1::setHighContrast(bool on)
{
    m_highContrast = on;
    m_theme = on ? Theme::highContrast() : Theme::standard();
    applyTheme();
}

// Runs in the constructor and at each switch of contrast. In the first run neither the report nor
// the settings exist, hence the tests; calling memo() here would make the report before the first
// frame.
void TForm1::applyTheme()
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, m_theme.ground);
    setPalette(palette);
    if (Memo1)
        paintReportLike(*Memo1);
    recolor(*this, m_theme);
    if (m_settings)
        m_settings->setTheme(m_theme);
    // The picture and the pills read the theme as they paint.
    update();
}

// Does the window's share of a command. On the whole-question screen, copying, selecting and
// scrolling work on memoWhole, elsewhere on the report. There memoWhole is used without a test,
// which relies on draw() having run for that screen first, since drawOverQuestion() makes it.
void TForm1::carryOut(Command command)
{
    switch (command) {
    case Command::CloseWindow: close(); break;
    case Command::OpenSettings: openSettings(); break;
    case Command::OpenBank: m_bankOpener->choose(); break;
    case Command::CopyReport:
        copyReport(m_controller.screen() == Screen::WholeQuestion ? *memoWhole : memo());
        break;
    case Command::SelectWholeReport:
        (m_controller.screen() == Screen::WholeQuestion ? *memoWhole : memo()).selectAll();
        break;
    case Command::PrintReport:
    case Command::SaveReport: printOrSaveReport(command); break;
    case Command::SaveClassCsv:
        // The reason is filled in by saveCsv() and shown only when it returns false.
        if (QString why; !classScreen().saveCsv(m_controller, &why))
            ShowException(why);
        break;
    default:
        // Whatever has no case above is taken for a scrolling command. A new command meant for the
        // window needs its own case, or it ends up here.
        scrollReport(m_controller.screen() == Screen::WholeQuestion ? *memoWhole : memo(), command);
        break;
    }
}

// Brings the window in step with the controller, whatever has changed. It may be called at any
// time and any number of times, so each step sets both the shown and the hidden state and avoids
// work when nothing is new. It must not change the controller's state, which would call it again.
void TForm1::draw()
{
    // First, so that parts made or drawn further down already take the new colours.
    if (m_highContrast != m_controller.highContrast())
        setHighContrast(m_controller.highContrast());
    const ExamSession &session = m_controller.session();
    const Screen screen = m_controller.screen();
    const ExamSession::Mode mode = session.mode();
    // Learning and the search cover the headline and the ticket chooser.
    const bool betweenTests
        = mode == ExamSession::Mode::BetweenTests && screen != Screen::Learning && screen != Screen::Search;
    const bool statisticsShown = screen == Screen::Statistics;
    drawChooser();
    // F6 and F7 do nothing during a test: shown inactive, and said so.
    for (const auto &[button, command] :
        {std::pair {lbRandomTicket, Command::RandomTicket}, std::pair {lbMarathon, Command::StartMarathon}}) {
        const bool offered = m_controller.offers(command);
        button->setEnabled(offered);
        button->setAccessibleDescription(offered ? QString() : NotDuringTestHint);
        button->setToolTip(offered ? QString() : NotDuringTestHint);
    }
    lbLogo->setVisible(betweenTests);
    setShownText(*lbLogo, statisticsShown ? StatisticsTitle
            : screen == Screen::Class     ? ClassTitle
                                          : headlineText(session));
    drawReport();
    const QString saved = m_controller.savedLine();
    // Until there is a report to show, the text edit is not made just to be hidden. Once it
    // exists, it has to be hidden on the other screens, hence the first half of the test.
    if (Memo1 || screen == Screen::Report) {
        QPlainTextEdit &report = memo();
        report.setVisible(screen == Screen::Report);
        // The report gives up its last line to the line that says where its copy went.
        setDesignGeometry(report,
            saved.isEmpty() ? Design::Report : Design::Report.adjusted(0, 0, 0, -Design::SavedLineHeight));
    }
    setShownText(*lbSaved, saved);
    // The label may show the line cut short; a screen reader gets it whole.
    lbSaved->setAccessibleName(saved);
    lbSaved->setVisible(!saved.isEmpty());

    // The one big button does different work by mode, and its caption follows. In a drill it reads
    // as the answer button until the question is answered, then as the one for the next; learning
    // does the same. In a test it stays the answer button.
    const ButtonFace *start = &ButtonFaces::Start;
    if (mode == ExamSession::Mode::Testing)
        start = &ButtonFaces::Answer;
    else if (mode == ExamSession::Mode::Drilling)
        start = session.drill().answered() ? &ButtonFaces::Next : &ButtonFaces::Answer;
    else if (screen == Screen::Learning)
        start = m_controller.learning().answered() ? &ButtonFaces::Next : &ButtonFaces::Answer;
    setShownText(*lbStart, start->caption);

    drawTest();
    drawClock();
    // Started only when idle: start() on a running timer begins its second anew, so frequent
    // redraws would keep putting off the tick.
    const bool timed = m_controller.clockRuns();
    if (timed && !Timer1->isActive())
        Timer1->start();
    else if (!timed)
        Timer1->stop();
    // Once made, a panel is drawn on every pass, also when its screen is not shown, because its
    // draw() is where it learns to hide. The same holds for the panels below.
    if (m_practice || session.testsEnded() > 0)
        practice().draw(session, screen, *lbLogo, m_controller.chooser());
    if (m_statistics || statisticsShown)
        statistics().draw(m_controller, screen, m_controller.session().bank());
    // Also needed on the statistics screen when the classroom has a teacher, even if the class
    // screen was never opened.
    if (m_class || screen == Screen::Class || (statisticsShown && m_controller.classroom().teacher()))
        classScreen().draw(m_controller, screen);
    // Neither shows on the start screen of the first frame: made after it, or when first needed.
    if (m_learning || screen != Screen::Start)
        learningPanel().draw(m_controller, screen);
    // The bank is passed only while the search is shown; on other screens the pointer is null.
    if (m_search || screen == Screen::Search)
        searchScreen().draw(screen, screen == Screen::Search ? m_controller.session().bank() : nullptr);
    // After the panels: one made just now lies above its older siblings, and this step raises the
    // whole question and the large picture over it.
    drawOverQuestion(screen);
    drawPicturesNote(screen);
    drawBankName(screen);
    drawServerLine();
}

// The label is made when there is first a name to show and kept afterwards; with neither label nor
// name there is nothing to do. A name that becomes empty later hides the label rather than
// deleting it.
void TForm1::drawBankName(Screen screen)
{
    const QString name = m_controller.shownBankName();
    if (name.isEmpty() && !lbBankName)
        return;
    if (!lbBankName) {
        lbBankName = placeLabel(new FittedLabel(this), QStringLiteral("lbBankName"), Design::BankName,
            Design::commandRowFont(), Ink::OnShape, m_theme, {}, Qt::AlignRight | Qt::AlignVCenter);
        lbBankName->setAccessibleDescription(QStringLiteral("Файл банка вопросов"));
    }
    setShownText(*lbBankName, name);
    lbBankName->setVisible(screen == Screen::Start && !name.isEmpty());
}

// Made at the first line to show, like the bank's name, but not tied to a screen: it is visible
// wherever the controller has a status to tell.
void TForm1::drawServerLine()
{
    const QString line = m_controller.serverStatusLine();
    if (line.isEmpty() && !m_serverLine)
        return;
    if (!m_serverLine)
        m_serverLine = placeLabel(new FittedLabel(this), QStringLiteral("lbServerLine"), Design::ServerLine,
            Design::hardestRowFont(), Ink::Plain, m_theme, {}, Qt::AlignHCenter | Qt::AlignVCenter);
    setShownText(*m_serverLine, line);
    m_serverLine->setAccessibleName(line);
    m_serverLine->setVisible(!line.isEmpty());
}

ClassScreen &TForm1::classScreen()
{
    if (!m_class) {
        m_class = new ClassScreen(*this, m_theme);
        // The screen is looked up at the click, not when connecting, so the same button opens the
        // class and closes it again.
        connect(m_class, &ClassScreen::toggleClicked, this, [this] {
            m_controller.perform(m_controller.screen() == Screen::Class ? Command::CloseClass : Command::OpenClass);
        });
        connect(m_class, &ClassScreen::saveClicked, this, [this] { m_controller.perform(Command::SaveClassCsv); });
    }
    return *m_class;
}

// Works as drawBankName() does: made with the first note, then shown only on the start screen and
// only while there is a note.
void TForm1::drawPicturesNote(Screen screen)
{
    const QString note = m_controller.picturesNote();
    if (note.isEmpty() && !m_picturesNote)
        return;
    if (!m_picturesNote)
        m_picturesNote = placeLabel(new FittedLabel(this), QStringLiteral("lbPicturesNote"), Design::PicturesNote,
            Design::reportFont(), Ink::Plain, m_theme, {}, Qt::AlignLeft | Qt::AlignVCenter);
    setShownText(*m_picturesNote, note);
    m_picturesNote->setVisible(screen == Screen::Start && !note.isEmpty());
}

// Shows the two views that cover the question, the whole wording and the enlarged picture. Each is
// made the first time its screen comes up and later only hidden. Both are raised at every draw,
// since panels made in the meantime would otherwise lie over them.
void TForm1::drawOverQuestion(Screen screen)
{
    if (screen == Screen::WholeQuestion && !memoWhole) {
        memoWhole = makeReportLikeView(QStringLiteral("memoWhole"), QStringLiteral("Вопрос целиком"));
        memoWhole->setGeometry(Design::WholeQuestion);
        memoWhole->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_zoom->setDesignFont(*memoWhole, Design::reportFont());
    }
    if (memoWhole) {
        if (screen == Screen::WholeQuestion) {
            const QString whole = m_controller.wholeQuestionText();
            // Setting the text again would throw the view back to its beginning and drop the
            // selection, so a redraw while the candidate reads must leave an equal text alone.
            if (memoWhole->toPlainText() != whole)
                memoWhole->setPlainText(whole);
        }
        memoWhole->setVisible(screen == Screen::WholeQuestion);
        memoWhole->raise();
    }
    if (screen == Screen::Picture && !imgLarge) {
        imgLarge = new PictureView(*m_pictures, this);
        imgLarge->setObjectName(QStringLiteral("imgLarge"));
        imgLarge->setGeometry(Design::LargePicture);
        // Filled with its own ground, or the question underneath would show around the picture.
        imgLarge->setAutoFillBackground(true);
        setInk(*imgLarge, Ink::Muted, m_theme);
        connect(imgLarge, &PictureView::clicked, this, [this] { m_controller.perform(Command::CloseOverlay); });
    }
    if (imgLarge) {
        if (screen == Screen::Picture) {
            // The question is used without a test for null: the picture screen must only be
            // entered with a question on screen.
            const QuestionOnScreen shown = m_controller.questionOnScreen();
            imgLarge->setPicture(picturePath(m_controller.bankFolder(), shown.question->picture), shown.place);
        }
        imgLarge->setVisible(screen == Screen::Picture);
        imgLarge->raise();
    }
}

// The report's text edit, made at the first call. It starts hidden, because it may be made right
// after the first frame, and draw() decides when it shows.
QPlainTextEdit &TForm1::memo()
{
    if (!Memo1) {
        Memo1 = makeReportLikeView(QStringLiteral("Memo1"), QStringLiteral("Отчёт о тесте"));
        Memo1->setGeometry(Design::Report);
        Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Memo1->hide();
        // The report shows bank text: its font looks for other faces for what the design face lacks.
        m_zoom->setDesignFont(*Memo1, Design::reportFont());
    }
    return *Memo1;
}

// Starts from the application's palette for such a widget, not from the one the memo has now, so
// repeated switches of contrast do not build on each other. Base is what a text edit fills its
// background with; set to the ground, it blends the view into the window.
void TForm1::paintReportLike(QPlainTextEdit &memo) const
{
    QPalette palette = m_theme.dialogPalette(QApplication::palette(&memo));
    palette.setColor(QPalette::Base, m_theme.ground);
    palette.setColor(QPalette::Text, m_theme.text);
    memo.setPalette(palette);
}

// What the report and the whole question have in common. Place, font and vertical scroll bar are
// left to the caller, since the two differ in them.
QPlainTextEdit *TForm1::makeReportLikeView(const QString &name, const QString &said)
{
    auto *memo = new QPlainTextEdit(this);
    memo->setObjectName(name);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setReadOnly(true);
    memo->setAccessibleName(said);
    // The pointer's shape is taken from the viewport, where a text edit sets its text cursor;
    // setting it on the edit itself would not show there.
    memo->viewport()->setCursor(Qt::ArrowCursor);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Wheel and scroll bar work without focus; the window keeps the keys.
    memo->setFocusPolicy(Qt::NoFocus);
    // Coloured at once, because applyTheme() may have run long before this view was made.
    paintReportLike(*memo);
    return memo;
}

// The ticket's number shows whenever nothing is under way, but the arrows also need a screen where
// a ticket can be chosen. On the learning screen with nothing under way, the arrows are hidden and
// the number stays.
void TForm1::drawChooser()
{
    const TrainerController::Chooser chooser = m_controller.chooser();
    const bool underway = !chooser.underway.isEmpty();
    // Learning and the search choose no ticket.
    const Screen screen = m_controller.screen();
    const bool betweenTests = m_controller.session().mode() == ExamSession::Mode::BetweenTests
        && screen != Screen::Learning && screen != Screen::Search;
    lbLeft->setVisible(betweenTests && !underway);
    lbRight->setVisible(betweenTests && !underway);
    lbTicket->setVisible(!underway);
    setShownText(*lbTicket, chooser.ticket);
    lbUnderway->setVisible(underway);
    setShownText(*lbUnderway, chooser.underway);
    // The spoken name puts the caption before the text, as the caption seen on the window is a
    // separate label.
    lbUnderway->setAccessibleName(UnderwayCaption + QStringLiteral(": ") + chooser.underway);
    setShownText(*m_ticketCaption, underway ? UnderwayCaption : TicketChoiceCaption);
}

// Draws the question and the two counters beside the clock. Each text is worked out anew and is
// empty where it has no meaning, which clears what an earlier mode left.
void TForm1::drawTest()
{
    const ExamSession &session = m_controller.session();
    const ExamSession::Mode mode = session.mode();
    const bool testing = mode == ExamSession::Mode::Testing;
    const TestRun &test = session.test();
    m_question->draw(m_controller.questionOnScreen(), m_controller.bankFolder());

    QString number;
    // The review and the drill give the question's place in the test it came from, not among the
    // mistakes. If the second mistake was question 7 of 20, the counter says 7 out of 20. Learning
    // counts within its own session.
    if (testing)
        number = outOfText(test.place(), test.length());
    else if (mode == ExamSession::Mode::Reviewing)
        number = outOfText(session.mistakes().at(session.reviewAt()).place, session.lastTest().length);
    else if (mode == ExamSession::Mode::Drilling)
        number = outOfText(session.drill().current().place, session.lastTest().length);
    else if (m_controller.screen() == Screen::Learning)
        number = outOfText(m_controller.learning().place(), m_controller.learning().length());
    setShownText(*lbNumber, number);

    // The question on screen is not answered yet. At place 5 four are answered, and with three of
    // them right the score is 3 out of 4. At place 1 nothing is answered and the field stays
    // empty.
    const int answered = test.place() - 1;
    setShownText(*lbResult, testing && answered > 0 ? outOfText(test.rightCount(), answered) : QString());
}

// Called from draw() and on its own at each change of the clock, so it relies on nothing that
// draw() works out before it.
void TForm1::drawClock()
{
    const ExamSession &session = m_controller.session();
    m_announcer->setClockWarning(m_controller.clockWarning());
    // In the review the clock's field tells how long the question took.
    const bool reviewing = session.mode() == ExamSession::Mode::Reviewing;
    const QString caption = reviewing ? TimeSpentCaption : TimeLeftCaption;
    setShownText(*m_clockCaption, caption);
    lbTime->setCaption(caption);
    // Stays empty when the session has no clock reading. Otherwise the time left is TestSeconds
    // less the time passed: when the two are equal the clock still shows zero, and only a second
    // later the text for time run out.
    QString clock;
    if (reviewing)
        clock = clockText(session.mistakes().at(session.reviewAt()).secondsSpent);
    else if (const std::optional<int> elapsed = session.clockReading())
        clock = *elapsed > TestSeconds ? TimeOverText : clockText(TestSeconds - *elapsed);
    setShownText(*lbTime, clock);
}

// The number of ended tests serves as the report's version. While it is unchanged, a redraw leaves
// the report alone, and with it the place the candidate has scrolled to.
void TForm1::drawReport()
{
    const ExamSession &session = m_controller.session();
    if (m_reportOfTest == session.testsEnded())
        return;
    m_reportOfTest = session.testsEnded();
    // Laid out once, with the scroll bar it keeps: a long report is written in
    // one go, and opens at its beginning.
    const QList<Mistake> &mistakes = session.mistakes();
    QPlainTextEdit &report = memo();
    // Set before the text, because a scroll bar appearing afterwards would narrow the view and
    // have it all wrapped again.
    report.setVerticalScrollBarPolicy(mistakes.isEmpty() ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    report.setPlainText(reportText(session.lastTest(), mistakes));
}

// Printing takes the copy as it is. Saving asks for the path first and, if it has not been settled
// yet, for the candidate's name in the same dialog; only then is the file written.
void TForm1::printOrSaveReport(Command command)
{
    TrainerController::ReportCopy copy = m_controller.reportCopy();
    if (command == Command::PrintReport) {
        m_reportPrinter->print(copy.text, copy.title);
        return;
    }
    // The name is asked in the save dialog until the candidate has once answered.
    const bool askName = !m_controller.candidateNameAsked();
    // Starts as the known name, and the dialog gets a pointer to it, so after askSavePath() it
    // holds what was typed.
    QString name = m_controller.candidateName();
    const QString path
        = m_reportPrinter->askSavePath(m_controller.saveFolder(), copy.fileName, askName ? &name : nullptr);
    // An empty path means no file was chosen. The typed name is dropped too, and the next save
    // asks for it again.
    if (path.isEmpty())
        return;
    // Spaces at the ends or doubled inside do not make a new name. When the name did change, the
    // copy is taken again after storing it, so that the file is written from the new state and not
    // from the copy made above.
    if (askName && name.simplified() != m_controller.candidateName()) {
        m_controller.setCandidateName(name);
        copy = m_controller.reportCopy();
    } else if (askName) {
        // Leaving the name as it was counts as an answer, so the next save does not ask.
        m_controller.setCandidateNameAsked();
    }
    // The controller hears of the file only once it is written, so the saved line never names one
    // that failed.
    if (m_reportPrinter->writePdf(path, copy.text, copy.title))
        m_controller.reportSaved(path);
}

// The exchange reads the flag and clears it in one step, so later paints do nothing extra. The
// messages are queued, not shown from here, because a dialog must not be opened in the middle of
// painting.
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
    const QStringList notes = m_controller.takeStartupNotes();
    // Without a bank there is nothing to warn its author of; the reason it is missing can only
    // come with the notes.
    if (const QuestionBank *bank = session().bank())
        printAuthorWarnings(m_bankPath, session().bankText(), *bank);
    // All notes go into one box, separated by blank lines, rather than several boxes on top of
    // each other.
    if (!notes.isEmpty())
        ShowException(notes.join(QStringLiteral("\n\n")));
    // Told even while the box is still open, since showing it does not wait for an answer.
    emit startedUp();
}

// Returns at once; the caller goes on while the box is open.
void TForm1::ShowException(const QString &message)
{
    showMessage(QMessageBox::Warning, message);
}

// The box deletes itself when closed. The pointer returned is for connecting to its signals
// straight away, as showPrompt() does, and must not be kept.
QMessageBox *TForm1::showMessage(QMessageBox::Icon icon, const QString &message)
{
    auto *box = new QMessageBox(icon, ProductName, message, QMessageBox::Ok, this);
    // Messages can contain paths and other outside text, which must not be read as markup.
    box->setTextFormat(Qt::PlainText);
    box->setPalette(m_theme.dialogPalette(box->palette()));
    // Qt's Russian texts keep OK in Latin letters.
    box->button(QMessageBox::Ok)->setText(QStringLiteral("ОК"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    openOver(box);
    return box;
}

// Each prompt is answered under its id, so the controller can tell which one the reply belongs to.
// Nothing waits here: the reply comes from a lambda once the dialog is done.
void TForm1::showPrompt(const Prompt &prompt)
{
    // Copied out, because the lambdas run after the prompt's reference may be gone.
    const int id = prompt.id;
    if (prompt.kind == Prompt::Kind::Password) {
        openOver(makePasswordDialog(
            *this, prompt, m_theme, [this, id](const QString &typed) { m_controller.answerText(id, typed); }));
        return;
    }
    // A warning or a piece of information has a single button, so every way of closing it counts
    // as the same reply, true.
    if (prompt.kind != Prompt::Kind::Question) {
        QMessageBox *box = showMessage(
            prompt.kind == Prompt::Kind::Warning ? QMessageBox::Warning : QMessageBox::Information, prompt.text);
        connect(box, &QDialog::finished, this, [this, id] { m_controller.answer(id, true); });
        return;
    }
    auto *box = new QMessageBox(QMessageBox::Question, ProductName, prompt.text, QMessageBox::NoButton, this);
    box->setTextFormat(Qt::PlainText);
    box->setPalette(m_theme.dialogPalette(box->palette()));
    QPushButton *accept = box->addButton(prompt.yes, QMessageBox::AcceptRole);
    QPushButton *reject = box->addButton(prompt.no, QMessageBox::RejectRole);
    // Escape always takes the second answer; Enter the default one.
    box->setDefaultButton(prompt.yesByDefault ? accept : reject);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The reply is true only for the accepting button; Escape counts as the rejecting one and
    // gives false. The box is still alive here, as its deletion waits for the event loop.
    connect(box, &QMessageBox::finished, this,
        [this, box, accept, id] { m_controller.answer(id, box->clickedButton() == accept); });
    openOver(box);
}

// Shows the dialog modal to its window and returns at once, so whatever depends on the result
// belongs in a slot of finished(). The connection is unique because the settings dialog passes
// through here at every opening and would otherwise gather one more each time.
void TForm1::openOver(QDialog *dialog)
{
    // The keys come back to the window once the dialog closes, even where no
    // window manager hands the focus back.
    connect(dialog, &QDialog::finished, this, &QWidget::activateWindow, Qt::UniqueConnection);
    dialog->open();
}

// The keys arrive here because no control takes the focus. The screen is part of the lookup, so
// one key can mean different things on different screens, or nothing.
void TForm1::keyPressEvent(QKeyEvent *event)
{
    if (const std::optional<Command> command = commandForKey(*event, m_controller.screen()))
        m_controller.perform(*command);
    // Left unaccepted whether or not a command was performed, so Qt does not count the key as used
    // up here.
    event->ignore();
}
