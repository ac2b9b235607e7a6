#include "tform1.h"

#include "accessibility.h"
#include "afterfirstframe.h"
#include "backdrop.h"
#include "bankerror.h"
#include "bankloader.h"
#include "captionedlabel.h"
#include "clickablelabel.h"
#include "designboxes.h"
#include "exam.h"
#include "examannouncer.h"
#include "examrules.h"
#include "fittedlabel.h"
#include "fontloading.h"
#include "fontsubstitutes.h"
#include "keyboard.h"
#include "outsidelinks.h"
#include "practicepanel.h"
#include "questionbank.h"
#include "textcolor.h"
#include "textfit.h"
#include "ticketchoice.h"
#include "ticketreadiness.h"
#include "wrapcheckbox.h"
#include "zoom.h"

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
const QColor Cream(255, 251, 240);
constexpr QSize ClientSize(684, 342);
constexpr int AnswerRowStep = 41;

// The icon is a PNG: naming the format spares loading every image plugin
// to guess it, a good part of the start-up time.
QPixmap loadPng(const QString &path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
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
    setWindowTitle(Caption);
    setFixedSize(ClientSize);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Cream);
    setPalette(palette);
    // The window keeps the keyboard focus: no control takes it.
    setFocusPolicy(Qt::StrongFocus);
    installAccessibility();

    buildControls();
    // After the controls: each names its own font, and the memo is made
    // while the window has the captions' font (see buildControls).
    setFont(centuryGothic(11));
    auto *zoom = new Zoom(*this);
    afterFirstFrame(*this, [this, zoom] {
        // The report shows bank text, so its font looks for other faces for
        // what the design face lacks; finding them is a good part of start-up,
        // and the report stays hidden until a test ends.
        zoom->setDesignFont(*m_ui.Memo1, centuryGothic(13));
        m_exam->practice().makeControls();
        loadFontsOf(*this);
        setWindowIcon(QIcon(loadPng(QStringLiteral(":/icon48.png"))));
    });
    m_exam = new Exam(m_ui, this);
    // Made after the first frame, none of them being on it, or when a test
    // ends before that.
    m_exam->practice().setControlsMaker([this] { return buildPracticeControls(*this, *m_exam); });
    // Connected after the exam, so it sees the clock the tick has just set.
    m_announcer = new ExamAnnouncer(*this, m_ui, this);
    connect(m_ui.Timer1, &QTimer::timeout, m_announcer, &ExamAnnouncer::refresh);

    connect(m_ui.lbStart, &QAbstractButton::clicked, this, [this] { guarded([this] { m_exam->lbStartClick(); }); });
    connect(m_ui.lbLeft, &QAbstractButton::clicked, this, [this] { guarded([this] { lbLeftClick(*m_exam); }); });
    connect(m_ui.lbRight, &QAbstractButton::clicked, this, [this] { guarded([this] { lbRightClick(*m_exam); }); });
    const QString theoryFolder = QFileInfo(bankPath).absolutePath();
    connect(m_links.lbTheory, &QAbstractButton::clicked, this, [this, theoryFolder] {
        if (const QString failure = lbTheoryClick(theoryFolder); !failure.isEmpty())
            ShowException(failure);
    });
    connect(m_links.lbForum, &QAbstractButton::clicked, this, [this] {
        if (const QString failure = lbForumClick(); !failure.isEmpty())
            ShowException(failure);
    });

    FormCreate();
}

QLabel *TForm1::addLabel(const char *name, QRect geometry, const QFont &font, const QColor &color, const QString &text,
    Qt::Alignment alignment)
{
    return placeLabel(new QLabel(this), name, geometry, font, color, text, alignment);
}

QLabel *TForm1::placeLabel(QLabel *label, const char *name, QRect geometry, const QFont &font, const QColor &color,
    const QString &text, Qt::Alignment alignment)
{
    label->setObjectName(QLatin1StringView(name));
    label->setGeometry(geometry);
    label->setFont(font);
    setTextColor(*label, color);
    // Bank text is shown as it stands, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    label->setText(text);
    return label;
}

ClickableLabel *TForm1::addButtonLabel(const char *name, QRect geometry, const QFont &font, const QString &text)
{
    auto *label = new ClickableLabel(this);
    label->setObjectName(QLatin1StringView(name));
    label->setGeometry(geometry);
    label->setFont(font);
    setTextColor(*label, Qt::white);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setText(text);
    return label;
}

void TForm1::buildControls()
{
    // Created bottom to top: later siblings are drawn over earlier ones.
    const BackdropCaptions captions = addBackdrop(*this);

    const QColor black(Qt::black);
    const QColor windowText = palette().color(QPalette::WindowText);
    const auto centred = Qt::AlignHCenter | Qt::AlignTop;

    m_ui.lbStart = addButtonLabel("lbStart", {9, 305, 146, 26}, ownTextFont(20), QStringLiteral("Начать"));
    m_links.lbTheory = addButtonLabel("lbTheory", {191, 305, 146, 26}, ownTextFont(20), QStringLiteral("Теория"));
    m_links.lbForum = addButtonLabel("lbForum", {369, 305, 146, 26}, ownTextFont(20), QStringLiteral("Форум"));

    m_ui.lbQuestion = placeLabel(
        new FittedLabel(this), "lbQuestion", {QPoint(4, 4), QuestionBoxSize}, designQuestionBox().font, black);
    m_ui.lbNumber = placeLabel(new CaptionedLabel(captions.number->text(), this), "lbNumber",
        {552, 33, 115, 17}, ownTextFont(15), black, {}, centred);
    m_ui.lbTime = placeLabel(new CaptionedLabel(captions.time->text(), this), "lbTime", {552, 95, 115, 17},
        ownTextFont(15), black, {}, centred);
    m_ui.lbResult = placeLabel(new CaptionedLabel(captions.result->text(), this), "lbResult",
        {552, 162, 115, 26}, ownTextFont(16), black, {}, centred);

    m_ui.lbLeft = addButtonLabel("lbLeft", {553, 232, 27, 33}, ownTextFont(27), QStringLiteral("◄"));
    m_ui.lbLeft->setAccessibleName(QStringLiteral("Предыдущий билет"));
    m_ui.lbRight = addButtonLabel("lbRight", {638, 232, 27, 33}, ownTextFont(27), QStringLiteral("►"));
    m_ui.lbRight->setAccessibleName(QStringLiteral("Следующий билет"));
    m_ui.lbTicket = placeLabel(new CaptionedLabel(QStringLiteral("Номер билета"), this), "lbTicket", {584, 234, 50, 32},
        ownTextFont(27, true), Qt::white, QStringLiteral("1"), centred);

    for (int k = 1; k <= MaxAnswers; ++k) {
        QLabel *number = addLabel(qPrintable(QStringLiteral("lb%1").arg(k)), {8, 69 + AnswerRowStep * (k - 1), 11, 16},
            ownTextFont(13, true), black, QStringLiteral("%1.").arg(k));
        number->hide();
        m_ui.lb[k - 1] = number;
    }

    m_ui.lbLogo = addLabel("lbLogo", {6, 3, 495, 48}, ownTextFont(37), Qt::white);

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
    m_ui.Memo1 = new QPlainTextEdit(this);
    m_ui.Memo1->setFont(memoStartFont);
    QGuiApplication::setFont(applicationFont);
    m_ui.Memo1->setObjectName(QStringLiteral("Memo1"));
    m_ui.Memo1->setGeometry(8, 64, 513, 230);
    m_ui.Memo1->setFrameShape(QFrame::NoFrame);
    QPalette memoPalette = m_ui.Memo1->palette();
    memoPalette.setColor(QPalette::Base, Cream);
    memoPalette.setColor(QPalette::Text, windowText);
    m_ui.Memo1->setPalette(memoPalette);
    m_ui.Memo1->setReadOnly(true);
    m_ui.Memo1->setAccessibleName(QStringLiteral("Отчёт о тесте"));
    m_ui.Memo1->viewport()->setCursor(Qt::ArrowCursor);
    m_ui.Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_ui.Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_ui.Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Wheel and scroll bar work without focus; the window keeps the keys.
    m_ui.Memo1->setFocusPolicy(Qt::NoFocus);
    m_ui.Memo1->hide();

    for (int k = 1; k <= MaxAnswers; ++k) {
        auto *box = new WrapCheckBox(k, this);
        box->setObjectName(QStringLiteral("cb%1").arg(k));
        box->setGeometry({QPoint(30, 57 + AnswerRowStep * (k - 1)), AnswerBoxSize});
        box->setFont(designAnswerBox().font);
        setTextColor(*box, k == 1 ? black : windowText);
        box->hide();
        m_ui.cb[k - 1] = box;
    }

    m_ui.Timer1 = new QTimer(this);
    m_ui.Timer1->setObjectName(QStringLiteral("Timer1"));
    m_ui.Timer1->setInterval(1000);
    // A coarse timer may fire a little early, and the clock reads whole
    // seconds: the first tick would still show 15 : 00.
    m_ui.Timer1->setTimerType(Qt::PreciseTimer);
}

void TForm1::FormCreate()
{
    try {
        m_exam->setBank(LoadBank(m_bankPath).text);
    } catch (const BankError &error) {
        // Shown once the window is up; the window opens without a bank.
        m_startupMessages << error.message();
        return;
    }
    TestState &state = m_exam->state();
    state.askedCount = 0;
    state.rightCount = 0;
    // 14 minutes and 60 seconds: the full time, none of it spent yet.
    state.minutesLeft = TestMinutes - 1;
    state.secondsLeft = 60;
    m_ui.lbLogo->setText(QStringLiteral("Добро пожаловать!"));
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
    // The bank is checked only now, after the first frame. Texts are measured
    // in the design's boxes, as taigus-check measures: the fit is the same at
    // any zoom.
    QStringList notes = std::exchange(m_startupMessages, {});
    notes << bankProblemsSummary(m_exam->bankCheck());
    notes << fitWarningsSummary(textsNeedingFloor(readQuestions(m_exam->state().bankText).questions));
    notes.removeAll(QString());
    if (!notes.isEmpty())
        ShowException(notes.join(QStringLiteral("\n\n")));
}

void TForm1::ShowException(const QString &message)
{
    auto *box = new QMessageBox(QMessageBox::Warning, Caption, message, QMessageBox::Ok, this);
    box->setTextFormat(Qt::PlainText);
    // Qt's Russian texts keep OK in Latin letters.
    box->button(QMessageBox::Ok)->setText(QStringLiteral("ОК"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

template <typename Handler> void TForm1::guarded(Handler &&handler)
{
    try {
        handler();
    } catch (const BankError &error) {
        ShowException(error.message());
    } catch (const std::exception &error) {
        ShowException(QString::fromUtf8(error.what()));
    }
    m_announcer->refresh();
}

void TForm1::keyPressEvent(QKeyEvent *event)
{
    guarded([this, event] { FormKeyDown(*m_exam, *this, m_links, *event); });
    event->ignore();
}
