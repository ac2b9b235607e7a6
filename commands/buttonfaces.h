/*
 * Gives buttons their texts as constant pairs of a caption and an optional longer text. The
 * strings have no link to the key table in keymap.cpp: the keys in brackets are typed by hand, so
 * a key rebound there must be changed here as well. Where one key both opens and closes a view,
 * two faces name it, one for each state.
 */
#pragma once

// What each label-button says: its caption, and where the caption alone is
// not enough, what it does with its key, for the pointer's tooltip and the
// screen reader.

#include <QString>

struct ButtonFace
{
    QString caption;
    QString said; // empty where the caption says it all
};

namespace ButtonFaces {

// An empty second text means the caption is enough. Inline lets many source files include the
// header and still share one object.
inline const ButtonFace Start {QStringLiteral("Начать"), {}};
inline const ButtonFace Answer {QStringLiteral("Ответить"), {}};
inline const ButtonFace Next {QStringLiteral("Далее"), {}};
inline const ButtonFace Theory {QStringLiteral("Теория"), {}};
inline const ButtonFace Forum {QStringLiteral("Форум"), {}};
// The caption is a bare arrow sign, so the second text carries the meaning in words.
inline const ButtonFace PreviousTicket {QStringLiteral("◄"), QStringLiteral("Предыдущий билет")};
inline const ButtonFace NextTicket {QStringLiteral("►"), QStringLiteral("Следующий билет")};
inline const ButtonFace OpenReview {QStringLiteral("Разбор ошибок"), QStringLiteral("Разбор ошибок (F3)")};
inline const ButtonFace CloseReview {QStringLiteral("К отчёту"), QStringLiteral("Вернуться к отчёту (F3 или Esc)")};
inline const ButtonFace StartDrill {QStringLiteral("Работа над ошибками"), QStringLiteral("Работа над ошибками (F4)")};
inline const ButtonFace RandomTicket {QStringLiteral("Случайный билет"), QStringLiteral("Случайный билет (F6)")};
inline const ButtonFace Marathon {QStringLiteral("Марафон"), QStringLiteral("Марафон: все вопросы банка (F7)")};
inline const ButtonFace Settings {QStringLiteral("Настройки"), QStringLiteral("Настройки (F9)")};
inline const ButtonFace OpenBank {QStringLiteral("Открыть банк…"), QStringLiteral("Открыть банк вопросов (Ctrl+O)")};
inline const ButtonFace Statistics {QStringLiteral("Статистика"), QStringLiteral("Статистика (F5)")};
// F5 closes through the same toggle that opens the view, while Esc has a row of its own for this
// screen.
inline const ButtonFace CloseStatistics {QStringLiteral("Назад"), QStringLiteral("Закрыть статистику (F5 или Esc)")};
inline const ButtonFace Hardest {
    QStringLiteral("Трудные вопросы"), QStringLiteral("Трудные вопросы: тест из самых частых ошибок (F8)")};
inline const ButtonFace OpenClass {QStringLiteral("Класс"), QStringLiteral("Класс на сервере (Ctrl+K)")};
inline const ButtonFace CloseClass {QStringLiteral("Назад"), QStringLiteral("Закрыть «Класс» (Esc)")};
inline const ButtonFace SaveClassCsv {QStringLiteral("Сохранить CSV"), QStringLiteral("Сохранить отчёт класса в CSV (Ctrl+S)")};
// No key is named because the table binds none to ForgetJournal; the longer text adds which
// journal goes.
inline const ButtonFace ForgetJournal {QStringLiteral("Забыть журнал"), QStringLiteral("Забыть журнал этого банка")};
inline const ButtonFace LeaveDrill {
    QStringLiteral("Закончить"), QStringLiteral("Закончить работу над ошибками (F4 или Esc)")};

inline const ButtonFace Learning {
    QStringLiteral("Повторение"), QStringLiteral("Повторение: ошибки, забытое и новые вопросы (F10)")};
inline const ButtonFace Favourites {
    QStringLiteral("Избранное"), QStringLiteral("Повторить избранные вопросы (Ctrl+F10; отметить вопрос — Ctrl+D)")};

} // namespace ButtonFaces
