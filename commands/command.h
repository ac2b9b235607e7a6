#pragma once

// Everything the candidate can ask of the window, by key or by click.
enum class Command {
    None, // a key taken so that nothing under it acts
    PreviousTicket,
    NextTicket,
    PreviousTicketRow, // on «Статистика», a row of its grid of tickets up
    NextTicketRow,
    StartOrAnswer,
    Tick1,
    Tick2,
    Tick3,
    Tick4,
    Tick5,
    Tick6, // toggle answer 1 ... 6
    CloseWindow,
    OpenTheory,
    OpenForum,
    ToggleReview,
    ToggleDrill,
    PreviousMistake,
    NextMistake,
    FirstMistake,
    LastMistake,
    CloseReview,
    LeaveDrill,
    ScrollLineUp,
    ScrollLineDown,
    ScrollPageUp,
    ScrollPageDown,
    ScrollToTop,
    ScrollToBottom,
    CopyReport,
    SelectWholeReport,
    RandomTicket,
    StartMarathon,
    StopMarathon, // asks first
    OpenSettings,
    TellTime, // a screen reader says the time left and the question's place
    PrintReport,
    SaveReport, // as a PDF
    ToggleStatistics,
    CloseStatistics,
    StartHardest,
    ForgetJournal, // asks first
    EnlargePicture, // the question's picture over the window
    ShowWholeQuestion, // the question's every text, whole, in a scrollable view
    CloseOverlay, // back from either to the question
    OpenClass, // a teacher's «Класс», from «Статистика»
    CloseClass,
    SaveClassCsv, // asks where
    OpenBank, // between tests: another bank, chosen in a file dialog
    StartLearning, // «Повторение»
    StartFavourites,
    StopLearning, // with a summary
    ToggleFavourite, // the question on screen
    OpenSearch,
    CloseSearch,
    PreviousFound,
    NextFound,
    OpenFound, // in the learning view
};

// The answer a Tick command toggles, from 1; 0 for any other command.
constexpr int tickedAnswer(Command command)
{
    const int k = int(command) - int(Command::Tick1) + 1;
    return k >= 1 && k <= 6 ? k : 0;
}
