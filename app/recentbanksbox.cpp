#include "recentbanksbox.h"

#include "designfonts.h"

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

    m_heading = new QLabel(QStringLiteral("Недавние банки:"), this);
    m_heading->setObjectName(QStringLiteral("lbRecentBanks"));
    m_heading->setFont(Design::answerFont());
    m_notNow = new QLabel(QStringLiteral("Другой банк можно открыть только между тестами."), this);
    m_notNow->setObjectName(QStringLiteral("lbNotNow"));
    m_notNow->setFont(Design::answerFont());
    m_notNow->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_open);
    layout->addWidget(m_notNow);
    layout->addWidget(m_heading);
    m_list = new QVBoxLayout;
    layout->addLayout(m_list);
}

void RecentBanksBox::setBanks(const QStringList &paths, bool canOpen)
{
    while (QLayoutItem *item = m_list->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    int place = 0;
    for (const QString &path : paths) {
        const QFileInfo file(path);
        const QString folder = fontMetrics().elidedText(
            QDir::toNativeSeparators(file.absolutePath()), Qt::ElideMiddle, FolderWidth);
        ++place;
        auto *button = new QPushButton(QStringLiteral("&%1. %2 — %3").arg(place).arg(escaped(file.fileName()), escaped(folder)), this);
        button->setObjectName(QStringLiteral("pbRecentBank%1").arg(place));
        button->setFont(Design::answerFont());
        button->setAccessibleName(QStringLiteral("Открыть банк %1").arg(file.fileName()));
        button->setAccessibleDescription(QDir::toNativeSeparators(path));
        button->setToolTip(QDir::toNativeSeparators(path));
        button->setAutoDefault(false);
        button->setEnabled(canOpen);
        connect(button, &QPushButton::clicked, this, [this, path] { emit bankClicked(path); });
        m_list->addWidget(button);
    }
    m_open->setEnabled(canOpen);
    m_notNow->setVisible(!canOpen);
    m_heading->setVisible(!paths.isEmpty());
}
