#pragma once

#include "bankformat.h"
#include "command.h"
#include "prompt.h"
#include "theme.h"
#include "trainercontroller.h"

#include <QMessageBox>
#include <QWidget>

#include <array>

class BankOpener;
class CaptionedLabel;
class ClassScreen;
class ClickableLabel;
class FittedLabel;
class ExamAnnouncer;
class PictureCache;
class QuestionView;
class PictureView;
class Zoom;
class ZoomBadge;
class JournalKeeper;
class LearningPanel;
class SearchScreen;
class PracticePanel;
class RecentBanksBox;
class SettingsDialog;
class StatisticsScreen;
class QAbstractButton;
class ReportPrinter;
class QLabel;
class QPlainTextEdit;
class QTimer;

// The trainer's only window. It builds the controls of the design, hands
// every click and key to its controller as a command, and draws what the
// controller holds whenever it changes. Prompts and errors are shown in a
// message box and the program goes on.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    // Reads questions.tgq from the working directory.
    explicit TForm1(QWidget *parent = nullptr);
    // Reads the bank at bankPath; Theory is looked for beside it.
    explicit TForm1(const QString &bankPath, QWidget *parent = nullptr);

    TrainerController &controller() { return m_controller; }
    ExamSession &session() { return m_controller.session(); }
    JournalKeeper &journal() { return m_controller.journal(); }
    BankOpener &bankOpener() { return *m_bankOpener; }
    // «Класс», a teacher's; made when first drawn on its screens.
    ClassScreen &classScreen();

    // The handlers of the label-buttons that drive a test and choose its ticket.
    void lbStartClick() { m_controller.perform(Command::StartOrAnswer); }
    void lbLeftClick() { m_controller.perform(Command::PreviousTicket); }
    void lbRightClick() { m_controller.perform(Command::NextTicket); }
    // The countdown's tick, once a second in a test.
    void Timer1Timer();

    // Shows an error's message in a message box over the window.
    void ShowException(const QString &message);

signals:
    // The window is on screen and has said what the bank's reading found.
    void startedUp();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void FormCreate();
    void buildControls();
    void wire();
    void showStartupMessages();
    PracticePanel &practice();
    LearningPanel &learningPanel();
    SearchScreen &searchScreen();
    StatisticsScreen &statistics();
    void openSettings();
    // Redraws the whole window, dialogs included, in the other theme.
    void setHighContrast(bool on);
    void applyTheme();
    // What only the window can do: close, the report's copy and scrolling, printing, the settings.
    void carryOut(Command command);
    void showPrompt(const Prompt &prompt);
    QMessageBox *showMessage(QMessageBox::Icon icon, const QString &message);
    void openOver(QDialog *dialog);

    void draw();
    void drawOverQuestion(Screen screen);
    void drawPicturesNote(Screen screen);
    void drawBankName(Screen screen);
    void drawServerLine();
    QPlainTextEdit &memo();
    QPlainTextEdit *makeReportLikeView(const QString &name, const QString &said);
    void paintReportLike(QPlainTextEdit &memo) const;
    void drawTest();
    void drawClock();
    void drawReport();
    void drawChooser();
    void printOrSaveReport(Command command);

    TrainerController m_controller;
    Theme m_theme = Theme::standard(); // the controls and the picture hold on to it
    bool m_highContrast = false; // the theme drawn
    QString m_bankPath;
    bool m_firstPaint = true;
    int m_reportOfTest = 0; // the test whose report the memo holds

    QLabel *lbLogo = nullptr;
    QLabel *lbNumber = nullptr;
    CaptionedLabel *lbTime = nullptr;
    QLabel *m_clockCaption = nullptr; // over lbTime: the time left, or in the review the time spent
    QLabel *lbResult = nullptr;
    QLabel *lbTicket = nullptr;
    QLabel *m_ticketCaption = nullptr; // over the chooser: «Выбор билета», or the kind of test under way
    FittedLabel *lbUnderway = nullptr; // in the chooser's place: a marathon, the hardest questions
    FittedLabel *lbSaved = nullptr; // under the report: where its copy was saved
    ZoomBadge *m_zoomBadge = nullptr; // the zoom's level, shown a moment at each step
    ClickableLabel *lbLeft = nullptr;
    ClickableLabel *lbRight = nullptr;
    ClickableLabel *lbStart = nullptr;
    ClickableLabel *lbTheory = nullptr;
    ClickableLabel *lbForum = nullptr;
    ClickableLabel *lbRandomTicket = nullptr;
    ClickableLabel *lbMarathon = nullptr;
    ClickableLabel *lbSettings = nullptr;
    SettingsDialog *m_settings = nullptr; // made when first opened
    QPlainTextEdit *Memo1 = nullptr; // the report, made after the first frame or when a test first ends
    QLabel *m_picturesNote = nullptr; // made once there is something to say
    QLabel *lbBankName = nullptr; // made once a bank is read
    BankOpener *m_bankOpener = nullptr;
    RecentBanksBox *m_recentBanks = nullptr; // in the settings, made with them
    QPlainTextEdit *memoWhole = nullptr; // the question's every text, made when first asked for
    PictureView *imgLarge = nullptr; // the question's picture enlarged, made when first asked for
    Zoom *m_zoom = nullptr;
    QTimer *Timer1 = nullptr;
    PictureCache *m_pictures = nullptr;
    QuestionView *m_question = nullptr; // the wording, the answers, the picture and the explanation
    PracticePanel *m_practice = nullptr; // made after the first frame, or when a test first ends
    StatisticsScreen *m_statistics = nullptr; // made after the first frame, or when first opened
    LearningPanel *m_learning = nullptr; // the note, the favourite's mark, «Повторение» and «Избранное»
    SearchScreen *m_search = nullptr;
    ClassScreen *m_class = nullptr; // made when a teacher's «Класс» is first offered
    QLabel *m_serverLine = nullptr; // made once answers first wait for the server
    ExamAnnouncer *m_announcer = nullptr;
    ReportPrinter *m_reportPrinter = nullptr;
};
