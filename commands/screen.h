#pragma once

#include <initializer_list>

// What the window shows, as one value: every key, every label-button and
// every drawing decision starts from it. New screens are added here.
enum class Screen {
    Start, // between tests, no report: the welcome or the ticket chosen
    Report, // between tests, the last test's report
    Test, // a ticket's test or the hardest questions, timed
    Marathon, // every question of the bank, untimed
    Review, // the last test's mistakes, one by one
    Drill, // the mistakes asked again
    Statistics, // the journal's statistics of the bank
    Picture, // the question's picture enlarged over the window; any key returns
    WholeQuestion, // the question's every text, whole and scrollable
    Class, // a teacher's class on the server, from «Статистика»
    Learning, // «Повторение», the favourites or a question found: each answer explained at once
    Search, // the search field over the window and the questions found
};

// A set of screens, for the rows of the key table.
class Screens
{
public:
    constexpr Screens(std::initializer_list<Screen> screens)
    {
        for (Screen screen : screens)
            m_bits |= bit(screen);
    }
    constexpr bool contains(Screen screen) const { return m_bits & bit(screen); }

private:
    static constexpr unsigned bit(Screen screen) { return 1u << unsigned(screen); }
    unsigned m_bits = 0;
};

// The grid of tickets on «Статистика», whose rows ↑ and ↓ step through.
inline constexpr int StatisticsTicketsPerRow = 10;
