/*
 * Builds learning's labels and pills once, then shows, hides and fills them from the controller's
 * state at each draw(). The panel keeps no state of the session itself, so what it shows is as
 * fresh as the last draw(). Clicks on the pills go out as the panel's own signals, for its owner
 * to act on.
 */
#include "learningpanel.h"

#include "buttonfaces.h"
#include "designfonts.h"
#include "designlayout.h"
#include "learningtexts.h"
#include "pill.h"
#include "shownlabel.h"
#include "trainercontroller.h"

#include <QLabel>

LearningPanel::LearningPanel(QWidget &window, const Theme &theme)
    : QObject(&window)
{
    m_note = placeLabel(new QLabel(&window), QStringLiteral("lbLearningNote"), Design::Note,
        Design::withMarks(Design::scoreFont(), 13), Ink::Plain, theme, {}, Qt::AlignCenter);
    m_note->setWordWrap(true);
    m_favourite = placeLabel(new QLabel(&window), QStringLiteral("lbFavourite"), Design::FavouriteMark,
        Design::withMarks(Design::questionFont(), 18), Ink::OnBand, theme, FavouriteMark, Qt::AlignCenter);
    m_favourite->setAccessibleName(FavouriteMarkSaid);
    m_favourite->setToolTip(FavouriteMarkSaid + QStringLiteral(" (Ctrl+D — снять отметку)"));

    m_examChance = placeLabel(new QLabel(&window), QStringLiteral("lbExamChance"), Design::ExamChance,
        Design::chartFont(), Ink::OnShape, theme, {}, Qt::AlignLeft | Qt::AlignVCenter);
    m_examChance->setWordWrap(true);

    m_learning = new Pill(window, QStringLiteral("lbLearning"), Design::LearningButton, theme);
    m_favourites = new Pill(window, QStringLiteral("lbFavourites"), Design::FavouritesButton, theme);
    m_learning->setFace(ButtonFaces::Learning);
    m_favourites->setFace(ButtonFaces::Favourites);
    connect(m_learning, &Pill::clicked, this, &LearningPanel::learningClicked);
    connect(m_favourites, &Pill::clicked, this, &LearningPanel::favouritesClicked);
    // Hidden explicitly, since Qt would otherwise show child widgets along with their window,
    // before draw() has decided which belong on the screen.
    for (QWidget *control :
        std::initializer_list<QWidget *> {m_note, m_favourite, m_examChance, m_learning, m_favourites})
        control->hide();
}

void LearningPanel::draw(const TrainerController &controller, Screen screen)
{
    const bool learning = screen == Screen::Learning;
    m_note->setVisible(learning);
    // The note is read and written only while it shows; on other screens the hidden label keeps
    // its old text.
    if (learning)
        setShownText(*m_note, learningNote(controller.learning()));
    // The mark follows the question on screen, whichever screen that is, unlike the other controls
    // here.
    m_favourite->setVisible(controller.questionOnScreen().favourite);
    // Its place overlaps others on the band, such as BankName, so it goes to the top of its
    // siblings to stay uncovered.
    m_favourite->raise();
    // The pills need only the statistics screen, but the chance line also needs statistics to
    // speak of; without them the screen shows the pills alone.
    const bool statistics = screen == Screen::Statistics && controller.hasStatistics();
    m_learning->setVisible(screen == Screen::Statistics);
    m_favourites->setVisible(screen == Screen::Statistics);
    m_examChance->setVisible(statistics);
    if (statistics) {
        setShownText(*m_examChance, controller.examChanceLine());
        // The spoken wording serves both the screen reader and the tooltip, while the label itself
        // draws examChanceLine().
        const QString said = controller.examChanceSaid();
        m_examChance->setAccessibleName(said);
        m_examChance->setToolTip(said);
    }
}
