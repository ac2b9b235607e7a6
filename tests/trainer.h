#pragma once

// Test support: a real TForm1 started in a temporary folder on a bank made
// for the test, with its controls found by name as a user would see them.

#include "bankbuilder.h"
#include "fontsubstitutes.h"
#include "tform1.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <memory>

class Trainer
{
public:
    // Starts the window on the given bank text, saved as UTF-8 with its mark.
    explicit Trainer(const QString &bank)
        : Trainer(bankBytes(bank, BankEncoding::Utf8WithMark))
    { }

    // Starts the window on these bytes as questions.tgq, or without the file when null.
    explicit Trainer(const QByteArray &bankBytes)
    {
        installFontSubstitutes();
        // Settings go to a folder of the tests' own, never the user's.
        QStandardPaths::setTestModeEnabled(true);
        if (!bankBytes.isNull()) {
            QFile file(m_dir.filePath(QStringLiteral("questions.tgq")));
            if (!file.open(QIODevice::WriteOnly) || file.write(bankBytes) != bankBytes.size())
                qFatal("cannot write the test bank");
        }
        const QString previous = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        m_form = std::make_unique<TForm1>();
        QDir::setCurrent(previous);
        QSignalSpy startedUp(m_form.get(), &TForm1::startedUp);
        // The test's clock reads the trainer's time, so no test waits for real time to pass.
        m_form->session().setClockSource([this] { return m_now; });
        m_form->show();
        if (!QTest::qWaitForWindowExposed(m_form.get()))
            qFatal("the window was not shown");
        // What the bank's reading found is told once the first frame is out;
        // a test's first keys must not race that box.
        if (startedUp.isEmpty() && !startedUp.wait(5000))
            qFatal("the window did not start up");
    }

    TForm1 &form() { return *m_form; }
    ExamSession &session() { return m_form->session(); }
    bool testRunning() { return session().mode() == ExamSession::Mode::Testing; }
    QString folder() const { return m_dir.path(); }

    template <typename T = QWidget> T *control(const QString &name)
    {
        T *widget = m_form->findChild<T *>(name);
        if (!widget)
            qFatal("no control named %s", qPrintable(name));
        return widget;
    }
    // A label's or a label-button's text.
    QString text(const QString &name) { return control(name)->property("text").toString(); }
    QAbstractButton *box(int k) { return control<QAbstractButton>(QStringLiteral("cb%1").arg(k)); }
    QPlainTextEdit *memo() { return control<QPlainTextEdit>(QStringLiteral("Memo1")); }

    void click(const QString &name) { QTest::mouseClick(control(name), Qt::LeftButton); }
    void clickBox(int k) { QTest::mouseClick(box(k), Qt::LeftButton); }
    void pressStart() { click(QStringLiteral("lbStart")); }
    // Timer1 firing on time: a second passes and the clock refreshes.
    void tick()
    {
        passTime(std::chrono::seconds(1));
        m_form->Timer1Timer();
    }
    // Time passing with no tick, as in a stalled program or a suspended machine.
    void passTime(std::chrono::nanoseconds time) { m_now += time; }

    // The number of answer boxes on screen.
    int shownBoxes()
    {
        int shown = 0;
        for (int k = 1; k <= 6; ++k)
            shown += box(k)->isVisible() ? 1 : 0;
        return shown;
    }

    // Message boxes the window has shown and not yet closed, oldest first.
    QStringList messages()
    {
        QStringList texts;
        for (QMessageBox *box : m_form->findChildren<QMessageBox *>())
            if (box->isVisible())
                texts << box->text();
        return texts;
    }
    // The open question box's button with this caption, or null.
    QAbstractButton *messageButton(const QString &caption)
    {
        for (QMessageBox *box : m_form->findChildren<QMessageBox *>()) {
            if (!box->isVisible())
                continue;
            for (QAbstractButton *button : box->buttons())
                if (button->text() == caption)
                    return button;
        }
        return nullptr;
    }
    void closeMessages()
    {
        for (QMessageBox *box : m_form->findChildren<QMessageBox *>())
            box->close();
        QCoreApplication::processEvents();
        // The keys go back to the window once it is active again; a key sent
        // sooner, on a loaded machine, would reach the closing box instead.
        QTest::qWaitForWindowActive(m_form.get(), 2000);
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TForm1> m_form;
    std::chrono::nanoseconds m_now {std::chrono::hours(1)};
};
