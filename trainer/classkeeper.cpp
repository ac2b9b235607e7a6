/*
 * Keeps at most one link to the class server, opened once start() was called and a connection line
 * is set. Opening loads the module, hands it the stored bank and password with callbacks into this
 * object, and puts the link's recorder first among the session's listeners. What the link reports
 * goes through linkChanged(), which compares it with the state and line last seen, so that most of
 * its signals mark a transition.
 */
#include "classkeeper.h"

#include "bankidentity.h"
#include "listenerfanout.h"
#include "moduleloader.h"
#include "questionidentity.h"
#include "session.h"

namespace {

QString notSentText(const QString &why)
{
    return QStringLiteral("Ответы не отправляются на сервер класса до следующего запуска: %1. Тренажёр работает "
                          "как обычно.")
        .arg(why);
}

} // namespace

ClassKeeper::ClassKeeper(ExamSession &session, ListenerFanOut &listeners, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_listeners(listeners)
{ }

ClassKeeper::~ClassKeeper()
{
    // The listeners were given a pointer to the link's recorder, which must not outlast the link.
    close();
}

void ClassKeeper::setBank(const QString &text, const QString &fileName)
{
    m_bankText = text;
    m_fileName = fileName;
}

void ClassKeeper::setServer(const QString &conninfo)
{
    const QString line = conninfo.trimmed();
    // Compared after trimming, so a line that differs only in its outer spaces keeps the open
    // link.
    if (line == m_conninfo)
        return;
    m_conninfo = line;
    close();
    if (m_started)
        open();
    linkChanged();
}

void ClassKeeper::start()
{
    m_started = true;
    if (!m_link)
        open();
    linkChanged();
}

void ClassKeeper::open()
{
    if (m_conninfo.isEmpty())
        return;
    QString why;
    auto *module = loadModule<ClassModule>(QStringLiteral("taigus-classroom"), &why);
    if (!module) {
        emit notice(notSentText(why));
        return;
    }
    ClassOpening opening;
    opening.queuePath = m_queuePath;
    opening.conninfo = m_conninfo;
    opening.password = m_password;
    opening.bankHash = m_bankText.isEmpty() ? QString() : bankHash(m_bankText);
    opening.bankName = m_fileName;
    // Looked up at each call, so it follows the bank the session has then; a number without a
    // question gives an empty identity.
    opening.questionIdentity = [this](int number) {
        const QuestionBank *bank = m_session.bank();
        const Question *question = bank ? bank->find(number) : nullptr;
        return question ? questionIdentity(*question) : QString();
    };
    opening.changed = [this] { linkChanged(); };
    opening.failed = [this](const QString &why) {
        // Told from within the session's answer: said once that is over.
        QMetaObject::invokeMethod(
            this, [this, why] { emit notice(notSentText(why)); }, Qt::QueuedConnection);
    };
    m_link = module->open(opening, &why);
    if (!m_link) {
        emit notice(notSentText(why));
        return;
    }
    // The queue takes each answer before the journal does, kept or not.
    m_listeners.addFirst(&m_link->recorder());
    m_link->askRole();
}

void ClassKeeper::close()
{
    if (!m_link)
        return;
    m_listeners.remove(&m_link->recorder());
    m_link.reset();
    // Lowered so that a report asked of the closed link does not block readReport() on the next
    // one.
    m_reading = false;
}

void ClassKeeper::setPassword(const QString &password)
{
    // Kept even without a link: open() hands it to the next one.
    m_password = password;
    if (m_link) {
        m_link->setPassword(password);
        m_link->askRole();
    }
}

void ClassKeeper::linkChanged()
{
    const QString line = m_link ? m_link->statusLine() : QString();
    // A change from one non-empty line to another is stored but not announced: going from 2
    // waiting to 3 is silent.
    if (line != m_statusLine) {
        const bool came = m_statusLine.isEmpty();
        m_statusLine = line;
        if (came)
            emit announced(line);
        else if (line.isEmpty())
            emit announced(QStringLiteral("Все ответы отправлены на сервер класса."));
    }
    // A server down at the start is asked who this is once it is reached.
    const ClassLink::State state = m_link ? m_link->state() : ClassLink::State::Connecting;
    if (m_link && state == ClassLink::State::Online && m_lastState != state && !m_link->roleKnown())
        m_link->askRole();
    // Stored after the comparison above, so the role is asked on the step to Online and not at
    // each report while it stays there. No link counts as Connecting, so a reopened one takes that
    // step anew.
    m_lastState = state;
    // A teacher's own tries are no candidate's results, and the server takes none.
    if (teacher())
        m_listeners.remove(&m_link->recorder());
    if (m_link && state == ClassLink::State::PasswordRefused && !m_passwordAsked) {
        // Set before the signal, since a slot that calls setPassword() may lead back here while
        // the server still refuses.
        m_passwordAsked = true;
        emit passwordWanted();
    }
    emit changed();
}

void ClassKeeper::readReport()
{
    if (!m_link || m_reading)
        return;
    // Raised before the call, because the callback lowers it and might run at once.
    m_reading = true;
    m_link->readReport([this](const ClassLink::Reading &reading) {
        m_reading = false;
        m_lastReading = reading;
        emit reportRead();
        emit changed();
    });
}
