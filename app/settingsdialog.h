#pragma once

#include <QDialog>

class QCheckBox;
class QDateTimeEdit;
class QSpinBox;
struct Theme;

// «Настройки»: the switches the candidate may change. The answers' order
// changes from the next test, the contrast and the journal at once. Worked
// from the keyboard: Tab between the switches, Space to change one, Escape
// or Enter to close.
class SettingsDialog : public QDialog
{
    Q_OBJECT

public:
    SettingsDialog(const Theme &theme, QWidget *window);

    void setShuffleAnswers(bool shuffle);
    void setHighContrast(bool on);
    void setTheme(const Theme &theme);
    void setKeepJournal(bool keep);
    // «Повторение»'s new questions a day, and the exam's moment for «Шанс сдать».
    void setLearning(int newPerDay, const QDateTime &examAt);

protected:
    void showEvent(QShowEvent *event) override;

signals:
    void shuffleAnswersChanged(bool shuffle);
    void highContrastChanged(bool on);
    void keepJournalChanged(bool keep);
    void newPerDayChanged(int count);
    void examAtChanged(const QDateTime &at);

private:
    QCheckBox *m_shuffle = nullptr;
    QCheckBox *m_contrast = nullptr;
    QCheckBox *m_journal = nullptr;
    QSpinBox *m_newPerDay = nullptr;
    QDateTimeEdit *m_examAt = nullptr;
};
