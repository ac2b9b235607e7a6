#pragma once

// Test support: a real TForm1 started in a temporary folder on a bank made
// for the test, with its controls found by name as a user would see them.

#include "exam.h"
#include "fontsubstitutes.h"
#include "tform1.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

struct BankQuestion
{
    QString wording;
    QStringList answers;
    QString key; // as written after "res="
};

// The bank file's text: one section per question, then the next number's header.
inline QString MakeBank(const QList<BankQuestion> &questions)
{
    QString text;
    int number = 1;
    for (const BankQuestion &question : questions) {
        text += QStringLiteral("[%1]\r\nque=%2\r\n").arg(number).arg(question.wording);
        for (int k = 1; k <= question.answers.size(); ++k)
            text += QStringLiteral("%1=%2\r\n").arg(k).arg(question.answers[k - 1]);
        text += QStringLiteral("res=%1\r\n\r\n").arg(question.key);
        ++number;
    }
    return text + QStringLiteral("[%1]\r\n").arg(number);
}

// Question q has 2 + (q - 1) % 5 answers ("Ответ q.k"), of which only the first is right.
inline QList<BankQuestion> StandardQuestions(int count)
{
    QList<BankQuestion> questions;
    for (int q = 1; q <= count; ++q) {
        const int n = 2 + (q - 1) % 5;
        BankQuestion question {QStringLiteral("Вопрос %1").arg(q), {}, QStringLiteral("1")};
        for (int k = 1; k <= n; ++k) {
            question.answers << QStringLiteral("Ответ %1.%2").arg(q).arg(k);
            if (k > 1)
                question.key += QStringLiteral(" 0");
        }
        questions << question;
    }
    return questions;
}

class Trainer
{
public:
    // Starts the window on the given bank text, saved as UTF-8 with its mark.
    explicit Trainer(const QString &bank)
        : Trainer(QByteArray("\xEF\xBB\xBF") + bank.toUtf8())
    { }

    // Starts the window on these bytes as questions.tgq, or without the file when null.
    explicit Trainer(const QByteArray &bankBytes)
    {
        InstallFontSubstitutes();
        if (!bankBytes.isNull()) {
            QFile file(m_dir.filePath(QStringLiteral("questions.tgq")));
            if (!file.open(QIODevice::WriteOnly) || file.write(bankBytes) != bankBytes.size())
                qFatal("cannot write the test bank");
        }
        const QString previous = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        m_form = std::make_unique<TForm1>();
        QDir::setCurrent(previous);
        m_form->show();
        if (!QTest::qWaitForWindowExposed(m_form.get()))
            qFatal("the window was not shown");
        QCoreApplication::processEvents(); // start-up messages are queued
    }

    TForm1 &form() { return *m_form; }
    TestState &state() { return m_form->exam().state(); }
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
    void tick() { m_form->exam().Timer1Timer(); }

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
    void closeMessages()
    {
        for (QMessageBox *box : m_form->findChildren<QMessageBox *>())
            box->close();
        QCoreApplication::processEvents();
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TForm1> m_form;
};
