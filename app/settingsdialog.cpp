#include "settingsdialog.h"

#include "classscreentexts.h"

#include "designfonts.h"
#include "theme.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

SettingsDialog::SettingsDialog(const Theme &theme, QWidget *window)
    : QDialog(window)
{
    setObjectName(QStringLiteral("Settings"));
    setWindowTitle(QStringLiteral("Настройки"));
    setTheme(theme);
    setFont(Design::windowFont());

    auto *heading = new QLabel(QStringLiteral("Настройки"), this);
    heading->setFont(Design::counterFont());

    m_shuffle = new QCheckBox(QStringLiteral("Перемешивать ответы"), this);
    m_shuffle->setObjectName(QStringLiteral("chShuffle"));
    m_shuffle->setFont(Design::answerFont());
    m_shuffle->setAccessibleDescription(
        QStringLiteral("Ответы каждого вопроса показываются в новом случайном порядке, начиная со следующего теста"));
    connect(m_shuffle, &QCheckBox::toggled, this, &SettingsDialog::shuffleAnswersChanged);

    m_contrast = new QCheckBox(QStringLiteral("Высокая контрастность"), this);
    m_contrast->setObjectName(QStringLiteral("chContrast"));
    m_contrast->setFont(Design::answerFont());
    m_contrast->setAccessibleDescription(
        QStringLiteral("Полосы и кнопки темнее, все надписи хорошо читаются на своём фоне; действует сразу"));
    connect(m_contrast, &QCheckBox::toggled, this, &SettingsDialog::highContrastChanged);
    m_journal = new QCheckBox(QStringLiteral("Вести журнал результатов"), this);
    m_journal->setObjectName(QStringLiteral("chJournal"));
    m_journal->setFont(Design::answerFont());
    m_journal->setAccessibleDescription(QStringLiteral(
        "Ответы и тесты сохраняются на этом компьютере и видны в статистике (F5); по ним собирается тест "
        "из трудных вопросов (F8)"));
    connect(m_journal, &QCheckBox::toggled, this, &SettingsDialog::keepJournalChanged);
    auto *serverLabel = new QLabel(ServerFieldLabel, this);
    serverLabel->setFont(Design::answerFont());
    m_server = new QLineEdit(this);
    m_server->setObjectName(QStringLiteral("edServer"));
    m_server->setFont(Design::answerFont());
    m_server->setPlaceholderText(ServerFieldExample);
    m_server->setAccessibleName(ServerFieldLabel);
    m_server->setAccessibleDescription(ServerFieldDescription);
    serverLabel->setBuddy(m_server);
    connect(m_server, &QLineEdit::editingFinished, this, [this] { emit serverChanged(m_server->text()); });
    // Closed while the line is being typed: it counts as typed (the same line again changes nothing).
    connect(this, &QDialog::finished, this, [this] { emit serverChanged(m_server->text()); });

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Закрыть"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_shuffle);
    layout->addWidget(m_contrast);
    layout->addWidget(m_journal);
    layout->addWidget(serverLabel);
    layout->addWidget(m_server);
    layout->addStretch();
    layout->addWidget(buttons);
}

void SettingsDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Each time it opens, the keyboard starts on the first switch.
    m_shuffle->setFocus();
}

void SettingsDialog::setShuffleAnswers(bool shuffle)
{
    const QSignalBlocker quiet(m_shuffle);
    m_shuffle->setChecked(shuffle);
}

void SettingsDialog::setHighContrast(bool on)
{
    const QSignalBlocker quiet(m_contrast);
    m_contrast->setChecked(on);
}

void SettingsDialog::setTheme(const Theme &theme)
{
    QPalette palette = theme.dialogPalette(QApplication::palette(this));
    palette.setColor(QPalette::Window, theme.ground);
    setPalette(palette);
}

void SettingsDialog::setKeepJournal(bool keep)
{
    const QSignalBlocker quiet(m_journal);
    m_journal->setChecked(keep);
}

void SettingsDialog::setServer(const QString &conninfo)
{
    const QSignalBlocker quiet(m_server);
    m_server->setText(conninfo);
}
