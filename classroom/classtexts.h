#pragma once

// The Russian texts of a class on a server that the window shows.

#include "classsender.h"

#include <QString>

// The window's one line about the server: «Сервер недоступен: ждут отправки
// 5 ответов» while answers wait and the server is not reached; empty when
// nothing waits or they are on their way.
QString senderStatusLine(ClassSender::State state, int waiting);
