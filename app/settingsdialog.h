#pragma once

#include <QColor>
#include <QDialog>

class QCheckBox;
class QDateTimeEdit;
class QLineEdit;
class QSpinBox;
struct Theme;

// «Настройки»: the switches the candidate may change. The answers' order
// changes from the next test, the contrast and the journal at once. Worked
// from the keyboard: Tab between the switches, Space to change one, Escape
// or Enter to close. Only a close button on its title bar, and a rim of
// the window's band colour, so it stands out over the report even where no
// window manager frames it.
class SettingsDialog : public QDialog
{
    Q_OBJECT

public:
    SettingsDialog(const Theme &theme, QWidget *window);

    void setShuffleAnswers(bool shuffle);
    void setHighContrast(bool on);
    void setTheme(const Theme &theme);
    void setKeepJournal(bool keep);
    void setServer(const QString &conninfo);
    // A part of its own under the switches, such as the banks'.
    void addSection(QWidget *section);
    void setCandidateName(const QString &name);
    // «Повторение»'s new questions a day, and the exam's moment for «Шанс сдать».
    void setLearning(int newPerDay, const QDateTime &examAt);

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

signals:
    void shuffleAnswersChanged(bool shuffle);
    void highContrastChanged(bool on);
    void keepJournalChanged(bool keep);
    // The class's connection line, when editing it ended (Enter, Tab, closing).
    void serverChanged(const QString &conninfo);
    // Once the candidate has finished editing the name.
    void candidateNameChanged(const QString &name);
    void newPerDayChanged(int count);
    void examAtChanged(const QDateTime &at);

private:
    QCheckBox *m_shuffle = nullptr;
    QCheckBox *m_contrast = nullptr;
    QCheckBox *m_journal = nullptr;
    QLineEdit *m_server = nullptr;
    QWidget *m_close = nullptr;
    int m_sections = 0; // where the next section goes in the layout
    QLineEdit *m_name = nullptr;
    QString m_nameGiven; // as last told, so an unchanged name is not told again
    QColor m_rim;
    QSpinBox *m_newPerDay = nullptr;
    QDateTimeEdit *m_examAt = nullptr;
};
