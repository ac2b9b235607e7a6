#include "tform1.h"

#include "accessibility.h"
#include "afterfirstframe.h"
#include "authornotes.h"
#include "backdrop.h"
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
#include "report.h"
#include "statisticstexts.h"
#include "picturecache.h"
#include "practicepanel.h"
#include "pictureview.h"
#include "picturefile.h"
#include "questionview.h"
#include "reportprinter.h"
#include "reportview.h"
#include "settingsdialog.h"
#include "shownlabel.h"
#include "theme.h"
#include "statisticsscreen.h"
#include "textcolor.h"
#include "textfit.h"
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

// The icon is a PNG: naming the format spares loading every image plugin
// to guess it, a good part of the start-up time.
QPixmap loadPng(const QString &path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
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

} // namespace

TForm1::TForm1(QWidget *parent)
    : TForm1(QString::fromLatin1(BankFileName), parent)
{ }

TForm1::TForm1(const QString &bankPath, QWidget *parent)
    : QWidget(parent,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_bankPath(bankPath)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ProductName);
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
    m_zoom = new Zoom(*this);
    afterFirstFrame(*this, [this] {
        // The report shows bank text, so its font looks for other faces for
        // what the design face lacks; finding them is a good part of start-up,
        // and the report stays hidden until a test ends.
        m_zoom->setDesignFont(*Memo1, Design::reportFont());
        m_question->makePracticeParts();
        practice();
        statistics();
        m_controller.start();
        loadFontsOf(*this);
        setWindowIcon(QIcon(loadPng(QStringLiteral(":/icon48.png"))));
    });
    m_announcer = new ExamAnnouncer(*this, *lbTime, m_theme, this);
    m_reportPrinter = new ReportPrinter(*this);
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

    lbNumber = placeLabel(new CaptionedLabel(NumberCaption, this), QStringLiteral("lbNumber"), Design::QuestionNumber,
        Design::counterFont(), Ink::Plain, theme, {}, centred);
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

    lbLogo = placeLabel(new QLabel(this), QStringLiteral("lbLogo"), Design::Headline, Design::headlineFont(), Ink::OnShape, theme);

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

    m_pictures = new PictureCache(this);
    m_question = new QuestionView(*this, *m_pictures, theme);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    // A coarse timer may fire a little early, and the clock reads whole
    // seconds: the first tick would still show 15 : 00.
    Timer1->setTimerType(Qt::PreciseTimer);
}

void TForm1::wire()
{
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
    connect(&m_controller, &TrainerController::clockChanged, this, &TForm1::drawClock);
    connect(&m_controller, &TrainerController::windowAsked, this, &TForm1::carryOut);
    connect(&m_controller, &TrainerController::prompted, this, &TForm1::showPrompt);
    connect(&m_controller, &TrainerController::announced, m_announcer, &ExamAnnouncer::announce);
}

PracticePanel &TForm1::practice()
{
    if (!m_practice) {
        m_practice = new PracticePanel(*this, m_theme);
        connect(m_practice, &PracticePanel::reviewClicked, this, [this] { m_controller.perform(Command::ToggleReview); });
        connect(m_practice, &PracticePanel::drillClicked, this, [this] { m_controller.perform(Command::ToggleDrill); });
    }
    return *m_practice;
}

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

void TForm1::FormCreate()
{
    m_controller.loadBank(m_bankPath);
}

void TForm1::Timer1Timer()
{
    m_controller.refreshClock();
}

void TForm1::openSettings()
{
    if (!m_settings) {
        m_settings = new SettingsDialog(m_theme, this);
        connect(m_settings, &SettingsDialog::shuffleAnswersChanged, &m_controller, &TrainerController::setShuffleAnswers);
        connect(m_settings, &SettingsDialog::highContrastChanged, &m_controller, &TrainerController::setHighContrast);
        connect(m_settings, &SettingsDialog::keepJournalChanged, &m_controller, &TrainerController::setKeepJournal);
        connect(m_settings, &SettingsDialog::serverChanged, &m_controller, &TrainerController::setServerSetting);
    }
    m_settings->setShuffleAnswers(m_controller.shuffleAnswers());
    m_settings->setHighContrast(m_controller.highContrast());
    m_settings->setKeepJournal(m_controller.keepJournal());
    m_settings->setServer(m_controller.serverSetting());
    openOver(m_settings);
}

void TForm1::setHighContrast(bool on)
{
    m_highContrast = on;
    m_theme = on ? Theme::highContrast() : Theme::standard();
    applyTheme();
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

void TForm1::carryOut(Command command)
{
    switch (command) {
    case Command::CloseWindow: close(); break;
    case Command::OpenSettings: openSettings(); break;
    case Command::CopyReport:
        copyReport(m_controller.screen() == Screen::WholeQuestion ? *memoWhole : *Memo1);
        break;
    case Command::SelectWholeReport:
        (m_controller.screen() == Screen::WholeQuestion ? memoWhole : Memo1)->selectAll();
        break;
    case Command::PrintReport:
    case Command::SaveReport: printOrSaveReport(command); break;
    case Command::SaveClassCsv:
        if (QString why; !classScreen().saveCsv(m_controller, &why))
            ShowException(why);
        break;
    default:
        scrollReport(m_controller.screen() == Screen::WholeQuestion ? *memoWhole : *Memo1, command);
        break;
    }
}

void TForm1::draw()
{
    if (m_highContrast != m_controller.highContrast())
        setHighContrast(m_controller.highContrast());
    const ExamSession &session = m_controller.session();
    const Screen screen = m_controller.screen();
    const ExamSession::Mode mode = session.mode();
    const bool betweenTests = mode == ExamSession::Mode::BetweenTests;
    const bool statisticsShown = screen == Screen::Statistics;
    lbLeft->setVisible(betweenTests);
    lbRight->setVisible(betweenTests);
    setShownText(*lbTicket, QString::number(session.ticket()));
    lbLogo->setVisible(betweenTests);
    setShownText(*lbLogo, statisticsShown ? StatisticsTitle
            : screen == Screen::Class     ? ClassTitle
                                          : headlineText(session));
    drawReport();
    Memo1->setVisible(screen == Screen::Report);

    const ButtonFace *start = &ButtonFaces::Start;
    if (mode == ExamSession::Mode::Testing)
        start = &ButtonFaces::Answer;
    else if (mode == ExamSession::Mode::Drilling)
        start = session.drill().answered() ? &ButtonFaces::Next : &ButtonFaces::Answer;
    setShownText(*lbStart, start->caption);

    drawTest();
    drawClock();
    const bool timed = m_controller.clockRuns();
    if (timed && !Timer1->isActive())
        Timer1->start();
    else if (!timed)
        Timer1->stop();
    if (m_practice || session.testsEnded() > 0)
        practice().draw(session, screen, *lbLogo);
    if (m_statistics || statisticsShown)
        statistics().draw(m_controller, screen, m_controller.session().bank());
    if (m_class || screen == Screen::Class || (statisticsShown && m_controller.classroom().teacher()))
        classScreen().draw(m_controller, screen);
    drawOverQuestion(screen);
    drawPicturesNote(screen);
    drawServerLine();
}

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
        connect(m_class, &ClassScreen::toggleClicked, this, [this] {
            m_controller.perform(m_controller.screen() == Screen::Class ? Command::CloseClass : Command::OpenClass);
        });
        connect(m_class, &ClassScreen::saveClicked, this, [this] { m_controller.perform(Command::SaveClassCsv); });
    }
    return *m_class;
}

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
        imgLarge->setAutoFillBackground(true);
        setInk(*imgLarge, Ink::Muted, m_theme);
        connect(imgLarge, &PictureView::clicked, this, [this] { m_controller.perform(Command::CloseOverlay); });
    }
    if (imgLarge) {
        if (screen == Screen::Picture) {
            const QuestionOnScreen shown = m_controller.questionOnScreen();
            imgLarge->setPicture(picturePath(m_controller.bankFolder(), shown.question->picture), shown.place);
        }
        imgLarge->setVisible(screen == Screen::Picture);
        imgLarge->raise();
    }
}

QPlainTextEdit *TForm1::makeReportLikeView(const QString &name, const QString &said)
{
    auto *memo = new QPlainTextEdit(this);
    memo->setObjectName(name);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setReadOnly(true);
    memo->setAccessibleName(said);
    memo->viewport()->setCursor(Qt::ArrowCursor);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Wheel and scroll bar work without focus; the window keeps the keys.
    memo->setFocusPolicy(Qt::NoFocus);
    QPalette palette = m_theme.dialogPalette(QApplication::palette(memo));
    palette.setColor(QPalette::Base, m_theme.ground);
    palette.setColor(QPalette::Text, m_theme.text);
    memo->setPalette(palette);
    return memo;
}

void TForm1::drawTest()
{
    const ExamSession &session = m_controller.session();
    const ExamSession::Mode mode = session.mode();
    const bool testing = mode == ExamSession::Mode::Testing;
    const TestRun &test = session.test();
    m_question->draw(m_controller.questionOnScreen(), m_controller.bankFolder());

    QString number;
    if (testing)
        number = outOfText(test.place(), test.length());
    else if (mode == ExamSession::Mode::Reviewing)
        number = outOfText(session.mistakes().at(session.reviewAt()).place, session.lastTest().length);
    else if (mode == ExamSession::Mode::Drilling)
        number = outOfText(session.drill().current().place, session.lastTest().length);
    setShownText(*lbNumber, number);

    const int answered = test.place() - 1;
    setShownText(*lbResult, testing && answered > 0 ? outOfText(test.rightCount(), answered) : QString());
}

void TForm1::drawClock()
{
    const ExamSession &session = m_controller.session();
    m_announcer->setClockWarning(m_controller.clockWarning());
    // In the review the clock's field tells how long the question took.
    const bool reviewing = session.mode() == ExamSession::Mode::Reviewing;
    const QString caption = reviewing ? TimeSpentCaption : TimeLeftCaption;
    setShownText(*m_clockCaption, caption);
    lbTime->setCaption(caption);
    QString clock;
    if (reviewing)
        clock = clockText(session.mistakes().at(session.reviewAt()).secondsSpent);
    else if (const std::optional<int> elapsed = session.clockReading())
        clock = *elapsed > TestSeconds ? TimeOverText : clockText(TestSeconds - *elapsed);
    setShownText(*lbTime, clock);
}

void TForm1::drawReport()
{
    const ExamSession &session = m_controller.session();
    if (m_reportOfTest == session.testsEnded())
        return;
    m_reportOfTest = session.testsEnded();
    // Laid out once, with the scroll bar it keeps: a long report is written in
    // one go, and opens at its beginning.
    const QList<Mistake> &mistakes = session.mistakes();
    Memo1->setVerticalScrollBarPolicy(mistakes.isEmpty() ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    Memo1->setPlainText(reportText(session.lastTest(), mistakes));
}

void TForm1::printOrSaveReport(Command command)
{
    const TrainerController::ReportCopy copy = m_controller.reportCopy();
    if (command == Command::PrintReport)
        m_reportPrinter->print(copy.text, copy.title);
    else
        m_reportPrinter->saveAsPdf(copy.text, copy.title, copy.fileName);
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
    const QStringList notes = m_controller.takeStartupNotes();
    if (const QuestionBank *bank = session().bank())
        printAuthorWarnings(m_bankPath, session().bankText(), *bank);
    if (!notes.isEmpty())
        ShowException(notes.join(QStringLiteral("\n\n")));
}

void TForm1::ShowException(const QString &message)
{
    showMessage(QMessageBox::Warning, message);
}

QMessageBox *TForm1::showMessage(QMessageBox::Icon icon, const QString &message)
{
    auto *box = new QMessageBox(icon, ProductName, message, QMessageBox::Ok, this);
    box->setTextFormat(Qt::PlainText);
    box->setPalette(m_theme.dialogPalette(box->palette()));
    // Qt's Russian texts keep OK in Latin letters.
    box->button(QMessageBox::Ok)->setText(QStringLiteral("ОК"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    openOver(box);
    return box;
}

void TForm1::showPrompt(const Prompt &prompt)
{
    const int id = prompt.id;
    if (prompt.kind == Prompt::Kind::Password) {
        openOver(makePasswordDialog(
            *this, prompt, m_theme, [this, id](const QString &typed) { m_controller.answerText(id, typed); }));
        return;
    }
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
    connect(box, &QMessageBox::finished, this,
        [this, box, accept, id] { m_controller.answer(id, box->clickedButton() == accept); });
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
    if (const std::optional<Command> command = commandForKey(*event, m_controller.screen()))
        m_controller.perform(*command);
    event->ignore();
}
