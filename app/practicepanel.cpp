#include "practicepanel.h"

#include "clickablelabel.h"
#include "exam.h"
#include "fittedlabel.h"
#include "textcolor.h"
#include "wrapcheckbox.h"
#include "zoom.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>

namespace {

constexpr QRect AnswerArea(0, 0, 522, 302);
constexpr int MarkWidth = 96;

QLabel *setUpLabel(QLabel *label, const QString &name, const QRect &geometry, const QFont &font, const QColor &color,
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop)
{
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setFont(font);
    setTextColor(*label, color);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    return label;
}

QLabel *addLabel(QWidget *parent, const QString &name, const QRect &geometry, const QFont &font, const QColor &color,
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop)
{
    return setUpLabel(new QLabel(parent), name, geometry, font, color, alignment);
}

// The marks' symbols (✔ ✘) are not in the window's face: these labels may
// take them from another.
QFont withPixelSize(QFont font, int pixels)
{
    font.setPixelSize(pixels);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

// An orange pill with a white rim: it stands out on the orange column as the
// window's pills do on the cream ground.
class Pill : public ClickableLabel
{
public:
    using ClickableLabel::ClickableLabel;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(QColor(255, 150, 0));
        const QRectF pill = QRectF(rect()).adjusted(1, 1, -1, -1);
        painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
        painter.end();
        ClickableLabel::paintEvent(event);
    }
};

ClickableLabel *addPill(QWidget &window, const QString &name, const QRect &geometry, const QFont &font)
{
    auto *pill = new Pill(&window);
    pill->setObjectName(name);
    pill->setGeometry(geometry);
    pill->setFont(font);
    setTextColor(*pill, Qt::white);
    pill->setAlignment(Qt::AlignCenter);
    return pill;
}

} // namespace

PracticeControls buildPracticeControls(QWidget &window, Exam &examOfWindow)
{
    const ExamControls &exam = examOfWindow.controls();
    PracticeControls ui;
    // Transparent, so the band and the cream ground of the picture show through.
    ui.panel = new QWidget(&window);
    ui.panel->setObjectName(QStringLiteral("Practice"));
    ui.panel->setGeometry(AnswerArea);

    const QLabel &question = *exam.lbQuestion;
    // Fitted as the question is: a long wording is shown smaller or cut, and
    // stays whole in the tooltip.
    ui.wording = setUpLabel(new FittedLabel(ui.panel), QStringLiteral("lbPracticeQuestion"), designGeometry(question),
        designFontOf(question), question.palette().color(QPalette::WindowText), question.alignment());

    for (int k = 0; k < MaxAnswers; ++k) {
        const QLabel &number = *exam.lb[k];
        ui.numbers[k] = addLabel(ui.panel, QStringLiteral("lbPractice%1").arg(k + 1), designGeometry(number),
            designFontOf(number), number.palette().color(QPalette::WindowText));
        ui.numbers[k]->setText(number.text());

        // The answer keeps the exam's place, narrowed to leave room for its mark.
        const QAbstractButton &answer = *exam.cb[k];
        QRect place = designGeometry(answer);
        place.setRight(AnswerArea.right() - MarkWidth - 4);
        auto *box = new WrapCheckBox(k + 1, ui.panel);
        box->setObjectName(QStringLiteral("cbPractice%1").arg(k + 1));
        box->setGeometry(place);
        box->setFont(designFontOf(answer));
        box->setPalette(answer.palette());
        ui.boxes[k] = box;

        const QRect markPlace(place.right() + 4, place.top(), MarkWidth, place.height());
        ui.marks[k] = addLabel(ui.panel, QStringLiteral("lbMark%1").arg(k + 1), markPlace,
            withPixelSize(designFontOf(number), 13), Qt::black, Qt::AlignLeft | Qt::AlignVCenter);
    }

    // The result box of the right column is taller than its label: two lines fit.
    const QLabel &result = *exam.lbResult;
    const QFont noteFont = withPixelSize(designFontOf(result), 13);
    ui.lbNote = addLabel(&window, QStringLiteral("lbNote"), QRect(546, 154, 128, 42), noteFont, Qt::black,
        Qt::AlignCenter);

    // Beside the verdict, in the band's free right part; moved up to the verdict when shown.
    ui.lbReason = addLabel(
        &window, QStringLiteral("lbReason"), QRect(300, 2, 205, 53), noteFont, Qt::white, Qt::AlignLeft | Qt::AlignVCenter);
    ui.lbReason->setWordWrap(true);

    // Under the ticket chooser.
    ui.lbTicketMark = addLabel(&window, QStringLiteral("lbTicketMark"), QRect(546, 265, 128, 16), noteFont, Qt::white,
        Qt::AlignHCenter | Qt::AlignTop);

    const QFont pillFont = withPixelSize(designFontOf(*exam.lbStart), 12);
    ClickableLabel *review = addPill(window, QStringLiteral("lbReview"), QRect(541, 283, 138, 22), pillFont);
    ClickableLabel *drill = addPill(window, QStringLiteral("lbDrill"), QRect(541, 309, 138, 22), pillFont);
    ui.lbReview = review;
    ui.lbDrill = drill;

    Practice &practice = examOfWindow.practice();
    QObject::connect(review, &ClickableLabel::clicked, &window, [&practice] { practice.toggleReview(); });
    QObject::connect(drill, &ClickableLabel::clicked, &window, [&practice] { practice.toggleDrill(); });
    return ui;
}
