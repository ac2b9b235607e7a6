/*
 * Builds the settings window and passes each change on by signal as it is made, so there is
 * nothing to confirm and closing undoes nothing. The owner puts current values in through the
 * setters, which do not announce them back. Other parts can add their own sections, which go
 * between the name and the learning settings; the Tab order is put right each time the dialog is
 * shown. Colours are copied from the theme, so a switch must come through setTheme().
 */
#include "settingsdialog.h"

#include "classscreentexts.h"

#include "designfonts.h"
#include "theme.h"
#include "trainertexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QSpinBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// In pixels; the layout's margins of 12 and 14 keep the contents clear of it.
constexpr int RimWidth = 3;
} // namespace

// CustomizeWindowHint drops the default decorations, so only the title and the close button are
// asked for.
SettingsDialog::SettingsDialog(const Theme &theme, QWidget *window)
    : QDialog(window, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Settings"));
    setWindowTitle(QStringLiteral("Настройки"));
    setTheme(theme);
    setFont(Design::windowFont());

    m_shuffle = new QCheckBox(QStringLiteral("Перемешивать ответы"), this);
    m_shuffle->setObjectName(QStringLiteral("chShuffle"));
    m_shuffle->setFont(Design::answerFont());
    m_shuffle->setAccessibleDescription(
        QStringLiteral("Ответы каждого вопроса показываются в новом случайном порядке, начиная со следующего теста"));
    // Connected straight to the signal, so any setChecked() without a blocker would be told as the
    // user's choice.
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
    // Told on Enter or on leaving the field, not at each letter, so a half-typed line is not sent
    // on while the user is still in it.
    connect(m_server, &QLineEdit::editingFinished, this, [this] { emit serverChanged(m_server->text()); });
    // Closed while the line is being typed: it counts as typed (the same line again changes nothing).
    connect(this, &QDialog::finished, this, [this] { emit serverChanged(m_server->text()); });

    auto *nameLabel = new QLabel(ReportNameLabel, this);
    nameLabel->setFont(Design::answerFont());
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("edName"));
    m_name->setFont(Design::answerFont());
    m_name->setAccessibleName(ReportNameCaption);
    m_name->setAccessibleDescription(ReportNameHint);
    m_name->setPlaceholderText(ReportNameHint);
    nameLabel->setBuddy(m_name);
    // Editing finished and closing can both report the same name; comparing with m_nameGiven lets
    // it out once. Type a name and press Enter: it is stored and emitted. Close the dialog: the
    // texts are equal, so nothing is sent. It is stored before the emit, so a call arriving during
    // the signal also finds them equal.
    const auto tellName = [this] {
        if (m_name->text() == m_nameGiven)
            return;
        m_nameGiven = m_name->text();
        emit candidateNameChanged(m_nameGiven);
    };
    connect(m_name, &QLineEdit::editingFinished, this, tellName);
    // Escape closes without the editing finished.
    connect(this, &QDialog::finished, this, tellName);
    m_newPerDay = new QSpinBox(this);
    m_newPerDay->setObjectName(QStringLiteral("sbNewPerDay"));
    m_newPerDay->setFont(Design::answerFont());
    m_newPerDay->setRange(0, 500);
    m_newPerDay->setAccessibleName(QStringLiteral("Новых вопросов в день в повторении"));
    m_newPerDay->setAccessibleDescription(
        QStringLiteral("Сколько ещё не отвеченных вопросов повторение (F10) берёт за день, после ошибок и забытого"));
    // Follows the keyboard too: typing 25 over the old value tells 2 first and then 25, so
    // receivers must accept passing values.
    connect(m_newPerDay, &QSpinBox::valueChanged, this, &SettingsDialog::newPerDayChanged);
    m_examAt = new QDateTimeEdit(this);
    m_examAt->setObjectName(QStringLiteral("dtExamAt"));
    m_examAt->setFont(Design::answerFont());
    m_examAt->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
    m_examAt->setCalendarPopup(true);
    m_examAt->setAccessibleName(QStringLiteral("Дата и время экзамена"));
    m_examAt->setAccessibleDescription(QStringLiteral(
        "«Шанс сдать» в статистике считается на этот момент; пока дата не задана — на сутки вперёд"));
    connect(m_examAt, &QDateTimeEdit::dateTimeChanged, this, &SettingsDialog::examAtChanged);
    auto *learning = new QFormLayout;
    learning->addRow(QStringLiteral("Новых вопросов в день:"), m_newPerDay);
    learning->addRow(QStringLiteral("Экзамен:"), m_examAt);
    // addRow() made these labels from plain strings, so they are fetched back from the form to get
    // the same font as the others.
    for (QLabel *label : {qobject_cast<QLabel *>(learning->labelForField(m_newPerDay)),
             qobject_cast<QLabel *>(learning->labelForField(m_examAt))})
        if (label)
            label->setFont(Design::answerFont());

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Закрыть"));
    m_close = buttons->button(QDialogButtonBox::Close);
    // Close has the reject role, so the button ends in reject() and then finished(), where the
    // server line and the name are told.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    // Its own size, not resizable: window managers then offer no maximise.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_shuffle);
    layout->addWidget(m_contrast);
    layout->addWidget(m_journal);
    layout->addSpacing(6);
    layout->addWidget(serverLabel);
    layout->addWidget(m_server);
    layout->addSpacing(6);
    layout->addWidget(nameLabel);
    layout->addWidget(m_name);
    // The place in the layout where the first added section goes: nine items precede it, spacings
    // included, so it is 9. Anything put above this line is counted by itself; anything put in
    // above the sections later would make the number stale.
    m_sections = layout->count();
    // After the sections, as their keys come in the Tab order.
    layout->addSpacing(6);
    layout->addLayout(learning);
    layout->addStretch();
    layout->addWidget(buttons);
}

void SettingsDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Sections, and the buttons in them, are made after «Закрыть»: Tab reaches them after
    // the switches and the name, and before it.
    QList<QWidget *> made;
    // The focus chain is a ring, so the walk ends at the dialog or back at the button. Widgets are
    // collected first because setTabOrder() rearranges the chain being walked. Those moved now
    // stand before the button, so a later opening finds only what was added since.
    for (QWidget *next = m_close->nextInFocusChain(); next != this && next != m_close; next = next->nextInFocusChain())
        if (isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus))
            made << next;
    QWidget *previous = m_name;
    for (QWidget *widget : std::as_const(made)) {
        // Each widget is linked behind the one before: with A and B found, the order becomes name,
        // A, B, then the learning fields that followed the name.
        setTabOrder(previous, widget);
        previous = widget;
    }
    // Each time it opens, the keyboard starts on the first switch.
    m_shuffle->setFocus();
}

void SettingsDialog::setShuffleAnswers(bool shuffle)
{
    // Blocked while the value is put in, so showing a stored setting is not reported as a change
    // of it.
    const QSignalBlocker quiet(m_shuffle);
    m_shuffle->setChecked(shuffle);
}

void SettingsDialog::setHighContrast(bool on)
{
    const QSignalBlocker quiet(m_contrast);
    m_contrast->setChecked(on);
}

void SettingsDialog::setCandidateName(const QString &name)
{
    // Remembered as already told, so closing without an edit sends nothing. setText() does not
    // emit editingFinished, so no blocker is needed.
    m_nameGiven = name;
    m_name->setText(name);
}

void SettingsDialog::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    const int width = RimWidth;
    painter.setPen(QPen(m_rim, width));
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its line, so the rectangle is moved in by half the width: at 3 pixels
    // the line runs 1.5 inside and the stroke covers 0 to 3, with none cut off at the edge.
    painter.drawRect(QRectF(rect()).adjusted(width / 2.0, width / 2.0, -width / 2.0, -width / 2.0));
}

void SettingsDialog::setTheme(const Theme &theme)
{
    // Kept for paintEvent(), which has no theme at hand.
    m_rim = theme.shape;
    update();
    // Starts from the application's palette, not the dialog's present one, so colours of the
    // previous theme do not carry over.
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

void SettingsDialog::addSection(QWidget *section)
{
    // The dialog becomes the parent and deletes the section with itself.
    section->setParent(this);
    // The constructor sets a QVBoxLayout, so the cast holds. The index moves on after each insert,
    // keeping sections in the order added: the first at 9, the next at 10.
    static_cast<QVBoxLayout *>(layout())->insertWidget(m_sections++, section);
}

void SettingsDialog::setLearning(int newPerDay, const QDateTime &examAt)
{
    const QSignalBlocker quietCount(m_newPerDay);
    const QSignalBlocker quietExam(m_examAt);
    // The box holds the count within 0 to 500, so 600 would show as 500. Both fields are blocked,
    // so neither value is announced.
    m_newPerDay->setValue(newPerDay);
    m_examAt->setDateTime(examAt);
}
