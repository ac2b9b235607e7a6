#pragma once

// Where everything stands in the window's design, at 100 %: the painted
// picture's shapes and every control's box. The window, its picture, the
// review's panel and the zoom all take their places from here.

#include "designboxes.h"
#include "screen.h"

#include <QRect>

namespace Design {

// The design's window, and under it a row for the commands that came later.
inline constexpr QSize ClientSize(684, 374);

// The picture: the orange headline band and side column (only the corners
// away from the window's edge rounded), the white fields of the counters,
// and the bars under the three label-buttons.
inline constexpr QRect HeadlineBand(0, 0, 512, 56);
inline constexpr QRect SideColumn(534, 0, 150, ClientSize.height());
inline constexpr QRect QuestionField(544, 30, 131, 28);
inline constexpr QRect ClockField(545, 92, 129, 28);
inline constexpr QRect ScoreField(546, 153, 127, 45);
inline constexpr QRect ButtonBars[] = {{11, 307, 141, 23}, {193, 307, 142, 23}, {375, 307, 135, 23}};
// The ticket arrows start here: the lower edge of the last caption's gap.
inline constexpr int TicketArrowsTop = 232;

// The label-buttons on the bars.
inline constexpr QRect StartButton(9, 305, 146, 26);
inline constexpr QRect TheoryButton(191, 305, 146, 26);
inline constexpr QRect ForumButton(369, 305, 146, 26);

// The row under them: bars and label-buttons of the same shape, smaller type.
inline constexpr QRect CommandBars[] = {{11, 345, 141, 23}, {193, 345, 142, 23}, {375, 345, 135, 23}};
inline constexpr QRect RandomTicketButton(9, 345, 146, 23);
inline constexpr QRect MarathonButton(191, 345, 146, 23);
inline constexpr QRect SettingsButton(369, 345, 146, 23);

// The band: the headline between tests, the question in a test.
inline constexpr QRect Headline(6, 3, 495, 48);
inline constexpr QRect Question(QPoint(4, 4), QuestionBoxSize);
inline constexpr QRect Report(8, 64, 513, 230);
// On the start screen, at the report's top: what of the bank cannot be shown.
inline constexpr QRect PicturesNote(8, 64, 513, 18);
// On the start screen, in the band's lower right, right of the headline: the bank's file name.
inline constexpr QRect BankName(356, 33, 149, 18);

// The counters in their fields, and the ticket chooser under them.
inline constexpr QRect QuestionNumber(552, 33, 115, 17);
inline constexpr QRect Clock(552, 95, 115, 17);
inline constexpr QRect Score(552, 162, 115, 26);
inline constexpr QRect PreviousTicket(553, 232, 27, 33);
inline constexpr QRect NextTicket(638, 232, 27, 33);
inline constexpr QRect Ticket(584, 234, 50, 32);

// Answer k (from 1): its number, and its box with the tick and caption.
inline constexpr int AnswerRowStep = 41;
constexpr QRect answerNumber(int k)
{
    return {8, 69 + AnswerRowStep * (k - 1), 11, 16};
}
constexpr QRect answerBox(int k)
{
    return {QPoint(30, 57 + AnswerRowStep * (k - 1)), AnswerBoxSize};
}

// A question's picture, and in the review and drill its explanation: a pane
// right of the answers. With a picture the answers take the width their
// texts need, from the narrowest up, and the pane the rest of the question's
// area, down to the narrowest picture a candidate can read (in a test) or the
// old pane's width (in the review and the drill, whose marks need room too).
// Without either the answers keep their whole width.
inline constexpr QRect QuestionArea(30, 57, 500, 245);
inline constexpr int SidePaneGap = 8;
inline constexpr int NarrowestAnswerBox = 90;
inline constexpr int NarrowestPicture = 300;
inline constexpr int NarrowestPane = 188;
inline constexpr int ExplanationHeadingHeight = 18;
// With an explanation under it, the picture takes the pane's top part.
inline constexpr int PictureAboveExplanation = 120;

// Over the question: its every text whole (F11), on the band and the answers'
// area; its picture enlarged, over the whole window.
inline constexpr QRect WholeQuestion(0, 0, 530, 302);
inline constexpr QRect LargePicture(QPoint(0, 0), ClientSize);

// The review and the drill: a panel over the answers' area, each answer
// narrowed to leave room for its mark; the notes and label-buttons in the
// free places of the column and the band.
inline constexpr QRect AnswerArea(0, 0, 522, 302);
inline constexpr int MarkWidth = 96;
inline constexpr int MarkGap = 4;
// Answer k's mark, right of its box at the area's full width.
constexpr QRect answerMark(int k)
{
    const QRect box = answerBox(k);
    return {AnswerArea.right() - MarkWidth + 1, box.top(), MarkWidth, box.height()};
}
inline constexpr QRect Note = ScoreField; // where the score stands in a test
inline constexpr QRect Reason(300, 2, 205, 53); // beside the verdict; moved up to it when shown
inline constexpr QRect TicketMark(546, 265, 128, 16); // under the ticket chooser
// In the chooser's place, arrows included, while a marathon or the hardest questions are under way.
inline constexpr QRect Underway(540, 232, 140, 34);
// Under the report, which gives up its last line to it: where its copy was saved.
inline constexpr int SavedLineHeight = 16;
inline constexpr QRect SavedLine(Report.left(), Report.bottom() + 1 - SavedLineHeight, Report.width(), SavedLineHeight);
// The zoom's level, for a moment, over the middle of the report's place.
inline constexpr QRect ZoomBadge(190, 161, 150, 36);
inline constexpr QRect ReviewButton(541, 283, 138, 22);
inline constexpr QRect DrillButton(541, 309, 138, 22);

// «Статистика»: a panel over the report's place, its parts in panel pixels;
// its label-buttons take the column's pill places, and the pill that opens
// it between tests stands level with the command row.
inline constexpr QRect StatisticsButton(541, 345, 138, 23);
inline constexpr QRect HardestButton = ReviewButton;
inline constexpr QRect ForgetButton = DrillButton;
inline constexpr QRect StatisticsArea(8, 60, 514, 241);
// «Класс», a teacher's, from «Статистика»: its pill over the ticket chooser's
// arrows; the table over the statistics' place, the hardest questions under it.
inline constexpr QRect ClassButton(541, 203, 138, 22);
inline constexpr QRect ClassTable(0, 0, 514, 150);
inline constexpr QRect ClassHardest(0, 154, 514, 87);
// Between the two rows of label-buttons: the answers that wait for the class's server.
inline constexpr QRect ServerLine(9, 331, 506, 14);
inline constexpr QRect StatisticsSummary(0, 0, 514, 34);
inline constexpr int TicketsPerRow = StatisticsTicketsPerRow;
inline constexpr QSize TicketCellSize(49, 24);
inline constexpr int TicketCellGap = 2;
inline constexpr int TicketGridTop = 37;
// Ticket t (from 1), ten to a row.
constexpr QRect ticketCell(int ticket)
{
    const int column = (ticket - 1) % TicketsPerRow;
    const int row = (ticket - 1) / TicketsPerRow;
    return {QPoint(column * (TicketCellSize.width() + TicketCellGap),
                TicketGridTop + row * (TicketCellSize.height() + TicketCellGap)),
        TicketCellSize};
}
inline constexpr QRect TicketDetail(0, 117, 514, 17);
inline constexpr QRect ResultsChart(0, 137, 250, 104);
inline constexpr QRect HardestHeading(260, 137, 254, 16);
inline constexpr int HardestRowsPerColumn = 6;
inline constexpr QSize HardestRowSize(118, 14);
inline constexpr int HardestColumnGap = 18;
// The hardest question at place i (from 0), six to a column.
constexpr QRect hardestRow(int i)
{
    return {QPoint(HardestHeading.left() + (i / HardestRowsPerColumn) * (HardestRowSize.width() + HardestColumnGap),
                HardestHeading.bottom() + 3 + (i % HardestRowsPerColumn) * (HardestRowSize.height() + 1)),
        HardestRowSize};
}

// Learning: its label-buttons, the chance and the favourite's mark on the band, and the search.
// On «Статистика», the band beside its title: «Повторение» and «Избранное».
inline constexpr QRect LearningButton(296, 2, 100, 19);
inline constexpr QRect FavouritesButton(404, 2, 100, 19);
// Under them, «Шанс сдать» of the exam in words, and what an updated bank carried over.
inline constexpr QRect ExamChance(204, 22, 304, 32);
// A favourite's mark, in the band's corner beside the wording.
inline constexpr QRect FavouriteMark(488, 34, 20, 20);

// The search: its field on the band, the questions found over the report's place.
inline constexpr QRect SearchField(8, 12, 492, 30);
inline constexpr QRect FoundCount(8, 62, 513, 18);
inline constexpr int FoundRows = 11;
inline constexpr int FoundRowHeight = 19;
constexpr QRect foundRow(int i)
{
    return {8, 82 + i * FoundRowHeight, 513, FoundRowHeight - 1};
}

} // namespace Design
