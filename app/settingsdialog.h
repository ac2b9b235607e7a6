#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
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
    void setServer(const QString &conninfo);

protected:
    void showEvent(QShowEvent *event) override;

signals:
    void shuffleAnswersChanged(bool shuffle);
    void highContrastChanged(bool on);
    void keepJournalChanged(bool keep);
    // The class's connection line, when editing it ended (Enter, Tab, closing).
    void serverChanged(const QString &conninfo);

private:
    QCheckBox *m_shuffle = nullptr;
    QCheckBox *m_contrast = nullptr;
    QCheckBox *m_journal = nullptr;
    QLineEdit *m_server = nullptr;
};
