#include "recentbanksbox.h"

#include "designfonts.h"
#include "recentbanks.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A folder shown beside the name is cut in its middle past this many pixels.
constexpr int FolderWidth = 260;

// A button's text takes & as the mark of its Alt key.
QString escaped(QString text)
{
    return text.replace(u'&', QStringLiteral("&&"));
}

} // namespace

RecentBanksBox::RecentBanksBox(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RecentBanks"));
    m_open = new QPushButton(QStringLiteral("Открыть банк… (Ctrl+O)"), this);
    m_open->setObjectName(QStringLiteral("pbOpenBank"));
    m_open->setFont(Design::answerFont());
    m_open->setAccessibleName(QStringLiteral("Открыть банк"));
    m_open->setAccessibleDescription(QStringLiteral("Выбрать файл банка вопросов *.tgq"));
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
        connect(button, &QPushButton::clicked, this, [this, place] { emit bankClicked(m_paths.value(place - 1)); });
        layout->addWidget(button);
        m_banks << button;
    }
}

void RecentBanksBox::setBanks(const QStringList &paths, bool canOpen)
{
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
        button->setText(QStringLiteral("&%1. %2 — %3").arg(i + 1).arg(escaped(file.fileName()), escaped(folder)));
        button->setAccessibleName(QStringLiteral("Открыть банк %1").arg(file.fileName()));
        button->setAccessibleDescription(path);
        button->setToolTip(path);
        button->setEnabled(canOpen);
    }
    m_open->setEnabled(canOpen);
    m_notNow->setVisible(!canOpen);
    m_heading->setVisible(!m_paths.isEmpty());
}
