/*
 * Offers a button to open a bank and a list of recent ones, and reports the choice by signals
 * without opening anything itself. A fixed row of buttons is made once; setBanks() stores the
 * paths and fills, shows or hides the buttons to match. The buttons know only their places, and a
 * click looks up the path stored there, so paths and captions must change together.
 */
#include "recentbanksbox.h"

#include "buttonfaces.h"
#include "designfonts.h"
#include "recentbanks.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A name and the folder shown beside it are cut in their middle past these widths.
constexpr int NameWidth = 300;
constexpr int FolderWidth = 200;

// A button's text takes & as the mark of its Alt key.
QString escaped(QString text)
{
    // A file called A&B would otherwise lose its sign and gain a second Alt key; doubled, it is
    // shown as A&B.
    return text.replace(u'&', QStringLiteral("&&"));
}

} // namespace

RecentBanksBox::RecentBanksBox(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RecentBanks"));
    m_open = new QPushButton(ButtonFaces::OpenBank.caption, this);
    m_open->setObjectName(QStringLiteral("pbOpenBank"));
    m_open->setFont(Design::answerFont());
    m_open->setAccessibleName(ButtonFaces::OpenBank.said);
    m_open->setToolTip(ButtonFaces::OpenBank.said);
    // In a dialog, Enter would otherwise press the button that has the focus.
    m_open->setAutoDefault(false);
    connect(m_open, &QPushButton::clicked, this, &RecentBanksBox::openClicked);

    m_notNow = new QLabel(QStringLiteral("Другой банк можно открыть только между тестами."), this);
    m_notNow->setObjectName(QStringLiteral("lbNotNow"));
    m_notNow->setFont(Design::answerFont());
    m_notNow->setWordWrap(true);
    m_heading = new QLabel(QStringLiteral("Недавние банки:"), this);
    m_heading->setObjectName(QStringLiteral("lbRecentBanks"));
    m_heading->setFont(Design::answerFont());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_open);
    layout->addWidget(m_notNow);
    layout->addWidget(m_heading);
    // Made once, in their order, so Tab goes down the list.
    for (int place = 1; place <= RecentBankCount; ++place) {
        auto *button = new QPushButton(this);
        button->setObjectName(QStringLiteral("pbRecentBank%1").arg(place));
        button->setFont(Design::answerFont());
        button->setAutoDefault(false);
        // The path is read at the click, not when the button is made, so it follows the last
        // setBanks(). Places count from 1 and paths from 0; value() gives an empty string past the
        // end.
        connect(button, &QPushButton::clicked, this, [this, place] { emit bankClicked(m_paths.value(place - 1)); });
        layout->addWidget(button);
        m_banks << button;
    }
}

void RecentBanksBox::setBanks(const QStringList &paths, bool canOpen)
{
    // Paths beyond the number of buttons are dropped, so each stored path has a button.
    m_paths = paths.mid(0, RecentBankCount);
    for (int i = 0; i < m_banks.size(); ++i) {
        QPushButton *button = m_banks[i];
        button->setVisible(i < m_paths.size());
        if (i >= m_paths.size())
            continue;
        const QString path = QDir::toNativeSeparators(m_paths[i]);
        const QFileInfo file(m_paths[i]);
        const QString folder
            = fontMetrics().elidedText(QDir::toNativeSeparators(file.absolutePath()), Qt::ElideMiddle, FolderWidth);
        const QString name = fontMetrics().elidedText(file.fileName(), Qt::ElideMiddle, NameWidth);
        // The & before the number makes Alt+1 press the first bank. Name and folder go in with one
        // arg() call: in separate calls, a name holding %3 would itself be filled with the folder.
        button->setText(QStringLiteral("&%1. %2 — %3").arg(i + 1).arg(escaped(name), escaped(folder)));
        button->setAccessibleName(QStringLiteral("Открыть банк %1").arg(file.fileName()));
        // The caption may be cut, so the whole path is kept here and in the tooltip.
        button->setAccessibleDescription(path);
        button->setToolTip(path);
        button->setEnabled(canOpen);
    }
    m_open->setEnabled(canOpen);
    // When opening is not allowed the list stays readable but disabled, and this note tells why.
    m_notNow->setVisible(!canOpen);
    m_heading->setVisible(!m_paths.isEmpty());
}
