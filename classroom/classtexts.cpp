/*
 * Builds the status line from the sender's state and the waiting count, and gives an empty string
 * unless answers wait and the server is failing them.
 */
#include "classtexts.h"

#include "problemwording.h"

QString senderStatusLine(ClassSender::State state, int waiting)
{
    if (waiting == 0 || state == ClassSender::State::Connecting || state == ClassSender::State::Online)
        return {};
    // «1 ответ ждёт», «5 ответов ждут»: the verb agrees with the number.
    const bool one = waiting % 10 == 1 && waiting % 100 != 11;
    const QString answers = counted(waiting, u"ответ", u"ответа", u"ответов");
    // 21 and 101 give «ждёт»; 11 and 111 give «ждут», because their remainder by 100 is 11.
    const QString wait = one ? QStringLiteral("ждёт") : QStringLiteral("ждут");
    const QString server = state == ClassSender::State::Refused           ? QStringLiteral("Сервер отказал")
                           : state == ClassSender::State::PasswordRefused ? QStringLiteral("Сервер не принял пароль")
                                                                          : QStringLiteral("Сервер недоступен");
    return QStringLiteral("%1: %2 отправки %3").arg(server, wait, answers);
}
