#pragma once

#include <QDialog>

class QCheckBox;

// «Настройки»: the switches the candidate may change, each taking effect
// from the next test. Worked from the keyboard: Tab between the switches,
// Space to change one, Escape or Enter to close.
class SettingsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SettingsDialog(QWidget *window);

    void setShuffleAnswers(bool shuffle);

signals:
    void shuffleAnswersChanged(bool shuffle);

private:
    QCheckBox *m_shuffle = nullptr;
};
