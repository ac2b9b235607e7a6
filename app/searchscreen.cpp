/*
 * Shows the controller's search state in widgets placed straight on the window: a query field, a
 * count and a fixed set of result rows. Typed text goes to the controller at once, and keys that
 * are commands on the current screen are taken from the field before it sees them. draw() then
 * brings everything in line with the controller, which owns the query, the results and the chosen
 * position. Here only m_shown is remembered, to move the focus when the search opens or closes.
 */
#include "searchscreen.h"

#include "designfonts.h"
#include "keymap.h"
#include "learningtexts.h"
#include "questionbank.h"
#include "shownlabel.h"
#include "theme.h"
#include "trainercontroller.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace {

// A question found: the chosen one is a pill of the shapes' colour, as the label-buttons are.
class FoundRow : public QLabel
{
public:
    FoundRow(const Theme &theme, QWidget *parent)
        : QLabel(parent)
        , m_theme(theme)
    { }

    void setChosen(bool chosen)
    {
        // Repaints only on a real change, since draw() calls this for each filled row every time.
        if (std::exchange(m_chosen, chosen) != chosen)
            update();
    }

protected:
    // Replaces QLabel's painting entirely, so the label's alignment and margins have no effect
    // here. The corner radius is half the height, and the text is inset as much on both sides to
    // clear the round ends: 12 pixels each for a row 24 high. Longer text ends in an ellipsis.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (m_chosen) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(m_theme.shape);
            painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        }
        painter.setPen(m_chosen ? m_theme.onShape : m_theme.text);
        const QRect text = rect().adjusted(height() / 2, 0, -height() / 2, 0);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
            fontMetrics().elidedText(this->text(), Qt::ElideRight, text.width()));
    }

private:
    const Theme &m_theme; // read as it paints, so a switch of theme shows at once
    bool m_chosen = false;
};

} // namespace

SearchScreen::SearchScreen(QWidget &window, TrainerController &controller, const Theme &theme)
    : QObject(&window)
    , m_window(window)
    , m_controller(controller)
    , m_theme(theme)
{
    m_field = new QLineEdit(&window);
    m_field->setObjectName(QStringLiteral("edSearch"));
    m_field->setGeometry(Design::SearchField);
    m_field->setFont(Design::questionFont());
    m_field->setFrame(false);
    m_field->setPlaceholderText(SearchHint);
    m_field->setAccessibleName(SearchFieldName);
    m_field->setAccessibleDescription(SearchHint);
    // Given the keys only while the search is open (setFocus below): no Tab or click reaches it otherwise.
    m_field->setFocusPolicy(Qt::NoFocus);
    m_field->installEventFilter(this);
    // textEdited fires for the user's typing but not for setText(), so draw() can restore the
    // query without sending it back to the controller.
    connect(m_field, &QLineEdit::textEdited, &controller, &TrainerController::setSearchQuery);

    m_count = placeLabel(new QLabel(&window), QStringLiteral("lbFoundCount"), Design::FoundCount,
        Design::statisticsFont(), Ink::Plain, theme, {}, Qt::AlignLeft | Qt::AlignVCenter);
    for (int i = 0; i < Design::FoundRows; ++i) {
        auto *row = new FoundRow(theme, &window);
        row->setObjectName(QStringLiteral("lbFound%1").arg(i + 1));
        row->setGeometry(Design::foundRow(i));
        row->setFont(Design::answerFont());
        row->setTextFormat(Qt::PlainText);
        m_rows[size_t(i)] = row;
    }
    m_field->hide();
    m_count->hide();
    for (QLabel *row : m_rows)
        row->hide();
}

bool SearchScreen::eventFilter(QObject *watched, QEvent *event)
{
    // The field keeps what edits it; the search's own keys act.
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        // Returning true keeps a command key from the field; a key with no command on this screen
        // falls through and edits the text.
        if (const std::optional<Command> command
            = commandForKey(*static_cast<QKeyEvent *>(event), m_controller.screen())) {
            m_controller.perform(*command);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void SearchScreen::draw(Screen screen, const QuestionBank *bank)
{
    const bool shown = screen == Screen::Search;
    // Set at each draw, so the field takes a switched theme's colours at the next one.
    QPalette palette = m_field->palette();
    palette.setColor(QPalette::Base, m_theme.field);
    palette.setColor(QPalette::Text, m_theme.text);
    palette.setColor(QPalette::PlaceholderText, m_theme.muted);
    m_field->setPalette(palette);
    m_field->setVisible(shown);
    m_count->setVisible(shown);
    // Focus moves only on the change, so redrawing an open or closed search does not take it from
    // where it is.
    if (std::exchange(m_shown, shown) != shown) {
        // The keys go to the field while the search is open, and back to the window after.
        if (shown)
            m_field->setFocus();
        else
            m_window.setFocus();
    }
    // setText() puts the cursor at the end, so it is skipped when the texts agree; otherwise
    // typing in the middle of a word would lose its place.
    if (m_field->text() != m_controller.searchQuery())
        m_field->setText(m_controller.searchQuery());

    const QList<int> &found = m_controller.found();
    const int chosen = m_controller.foundAt();
    // The first result to show, so that the chosen one stays in view. With 8 rows and 20 found,
    // choosing index 10 gives 10 - 8 + 1 = 3, so results 3 to 10 show with the chosen one last;
    // index 2 gives -5, held at 0. A list shorter than the rows also starts at 0.
    const int first = qBound(0, chosen - Design::FoundRows + 1, qMax(0, int(found.size()) - Design::FoundRows));
    if (shown) {
        setShownText(*m_count,
            m_controller.searchQuery().trimmed().isEmpty() ? SearchHint
                                                           : QStringLiteral("Найдено: %1").arg(found.size()));
        // The field has the keys, so a screen reader reads what it is told on it.
        const int number = chosen < found.size() ? found[chosen] : 0;
        // Number 0 stands for no chosen question and is not looked up. Without a bank or a match
        // the wording is empty, and the number is still told.
        const Question *question = bank && number ? bank->find(number) : nullptr;
        m_field->setAccessibleDescription(found.isEmpty()
                ? m_count->text()
                : foundSaid(int(found.size()), chosen + 1, number, question ? question->wording : QString()));
    }
    for (int i = 0; i < Design::FoundRows; ++i) {
        // The cast holds because the constructor fills m_rows with FoundRow objects only; the
        // header can name them just as QLabel, the class being local to this file.
        auto *row = static_cast<FoundRow *>(m_rows[size_t(i)]);
        const int at = first + i;
        const bool filled = shown && at < found.size();
        row->setVisible(filled);
        // A row past the end keeps its old text while hidden; it is written anew before it shows
        // again.
        if (!filled)
            continue;
        const Question *question = bank ? bank->find(found[at]) : nullptr;
        const QString text = foundLabel(found[at], question ? question->wording : QString());
        setShownText(*row, text);
        row->setAccessibleName(text);
        row->setChosen(at == chosen);
    }
}
