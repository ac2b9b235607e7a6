#pragma once

#include <QDialog>

class QCheckBox;

// «Настройки»: the switches the candidate may change; shuffling takes effect
// from the next test, the journal at once. Worked from the keyboard: Tab between the switches,
// Space to change one, Escape or Enter to close.
class SettingsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SettingsDialog(QWidget *window);

    void setShuffleAnswers(bool shuffle);
    void setKeepJournal(bool keep);

protected:
    void showEvent(QShowEvent *event) override;

signals:
    void shuffleAnswersChanged(bool shuffle);
    void keepJournalChanged(bool keep);

private:
    QCheckBox *m_shuffle = nullptr;
    QCheckBox *m_journal = nullptr;
};
