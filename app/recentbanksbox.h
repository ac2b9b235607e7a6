#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// «Настройки»' part for banks: «Открыть банк…» and the banks opened last,
// a button each, reached with Tab and pressed with Space. Only between
// tests can they be pressed; otherwise a line says so.
class RecentBanksBox : public QWidget
{
    Q_OBJECT

public:
    explicit RecentBanksBox(QWidget *parent);

    // The recent banks, most recent first, and whether another bank may be opened now.
    void setBanks(const QStringList &paths, bool canOpen);

signals:
    void openClicked();
    void bankClicked(const QString &path);

private:
    QPushButton *m_open = nullptr;
    QLabel *m_heading = nullptr;
    QLabel *m_notNow = nullptr;
    QList<QPushButton *> m_banks; // one for each recent bank, hidden past the list's end
    QStringList m_paths;
};
