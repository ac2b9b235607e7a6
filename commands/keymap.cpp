/*
 * Turns a key press on a given screen into a command, and writes the key help from the same table,
 * so a rebound key changes in both. A press goes to commandForKey, which settles the enlarged
 * picture and the keypad digits first, then asks bindingFor for a row and last holds back repeats.
 * The help goes the other way: keysOf finds the rows of a command and keyName spells their keys.
 * The table is constant and nothing is kept between calls.
 */
#include "keymap.h"

#include <QKeyEvent>

namespace {

// One row of the table, filled by position, so a row with a modifier must spell out repeats before
// it, as the Ctrl rows do.
struct KeyBinding
{
    Screens on;
    int key;
    Command command;
    bool repeats = false; // a held key gives the command again
    // Compared for equality with the held Ctrl, Alt and Meta. Shift and the keypad flag are
    // stripped from the press beforehand, so a row that asked for either would never match.
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

constexpr Screens BetweenTests {Screen::Start, Screen::Report, Screen::Statistics};
// Wider than its name: the screens between tests are in it too. Review, Drill, WholeQuestion and
// Learning are left out, and with them the row that closes the window on Esc.
constexpr Screens Exam {Screen::Start, Screen::Report, Screen::Statistics, Screen::Test, Screen::Marathon};
// Exam with Drill and Learning added, where Enter and 1 to 6 must act too. Review and
// WholeQuestion stay out and swallow these keys with None rows instead.
constexpr Screens Answering {Screen::Start, Screen::Report, Screen::Statistics, Screen::Test, Screen::Marathon,
    Screen::Drill, Screen::Learning};
// Search, Class and Picture are missing. Home, End and Ctrl+A thus stay with the search field, and
// Picture is answered before the table is read.
constexpr Screens Everywhere {Screen::Start, Screen::Report, Screen::Statistics, Screen::Test, Screen::Marathon,
    Screen::Review, Screen::Drill, Screen::WholeQuestion, Screen::Learning};
// Where a question is on screen.
constexpr Screens Questioned {Screen::Test, Screen::Marathon, Screen::Review, Screen::Drill};
// The search field keeps its editing keys: only these reach past it.
constexpr Screens EvenInSearch {Screen::Start, Screen::Report, Screen::Statistics, Screen::Test, Screen::Marathon,
    Screen::Review, Screen::Drill, Screen::WholeQuestion, Screen::Learning, Screen::Search};
// Where a question is on screen, or chosen among those found.
constexpr Screens QuestionShown {Screen::Test, Screen::Marathon, Screen::Review, Screen::Drill, Screen::Learning,
    Screen::Search};

// The first row for the key and the screen wins: a screen's own rows come
// first. The review and the drill also take the exam's keys (Command::None),
// so no ticket is chosen, no test starts and no window closes behind them.
constexpr KeyBinding Bindings[] = {
    {{Screen::Marathon}, Qt::Key_Escape, Command::StopMarathon},
    {{Screen::Statistics}, Qt::Key_Escape, Command::CloseStatistics},
    {{Screen::Statistics}, Qt::Key_K, Command::OpenClass, false, Qt::ControlModifier},
    {{Screen::Class}, Qt::Key_Escape, Command::CloseClass},
    {{Screen::Class}, Qt::Key_K, Command::CloseClass, false, Qt::ControlModifier},
    {{Screen::Class}, Qt::Key_S, Command::SaveClassCsv, false, Qt::ControlModifier},
    // The grid of tickets is ten to a row; the report's scrolling is not on this screen.
    {{Screen::Statistics}, Qt::Key_Up, Command::PreviousTicketRow, true},
    {{Screen::Statistics}, Qt::Key_Down, Command::NextTicketRow, true},

    {{Screen::Review}, Qt::Key_Left, Command::PreviousMistake, true},
    {{Screen::Review}, Qt::Key_PageUp, Command::PreviousMistake, true},
    {{Screen::Review}, Qt::Key_Right, Command::NextMistake, true},
    {{Screen::Review}, Qt::Key_PageDown, Command::NextMistake, true},
    {{Screen::Review}, Qt::Key_Home, Command::FirstMistake, true},
    {{Screen::Review}, Qt::Key_End, Command::LastMistake, true},
    {{Screen::Review}, Qt::Key_Escape, Command::CloseReview, true},
    {{Screen::Review}, Qt::Key_F3, Command::CloseReview, true},
    {{Screen::Review}, Qt::Key_F4, Command::ToggleDrill, true},
    {{Screen::Review}, Qt::Key_Return, Command::None, true},
    {{Screen::Review}, Qt::Key_Enter, Command::None, true},
    {{Screen::Review}, Qt::Key_1, Command::None, true},
    {{Screen::Review}, Qt::Key_2, Command::None, true},
    {{Screen::Review}, Qt::Key_3, Command::None, true},
    {{Screen::Review}, Qt::Key_4, Command::None, true},
    {{Screen::Review}, Qt::Key_5, Command::None, true},
    {{Screen::Review}, Qt::Key_6, Command::None, true},

    {{Screen::WholeQuestion}, Qt::Key_F11, Command::CloseOverlay},
    {{Screen::WholeQuestion}, Qt::Key_Escape, Command::CloseOverlay},
    {{Screen::WholeQuestion}, Qt::Key_Return, Command::None},
    {{Screen::WholeQuestion}, Qt::Key_Enter, Command::None},
    {{Screen::WholeQuestion}, Qt::Key_Left, Command::None},
    {{Screen::WholeQuestion}, Qt::Key_Right, Command::None},
    {{Screen::WholeQuestion}, Qt::Key_1, Command::None},
    {{Screen::WholeQuestion}, Qt::Key_2, Command::None},
    {{Screen::WholeQuestion}, Qt::Key_3, Command::None},
    {{Screen::WholeQuestion}, Qt::Key_4, Command::None},
    {{Screen::WholeQuestion}, Qt::Key_5, Command::None},
    {{Screen::WholeQuestion}, Qt::Key_6, Command::None},

    {Questioned, Qt::Key_F11, Command::ShowWholeQuestion},
    {Questioned, Qt::Key_Space, Command::EnlargePicture},
    // The search field takes the letters, digits and ← →; these come through it.
    {{Screen::Search}, Qt::Key_Escape, Command::CloseSearch},
    {{Screen::Search}, Qt::Key_Up, Command::PreviousFound, true},
    {{Screen::Search}, Qt::Key_Down, Command::NextFound, true},
    {{Screen::Search}, Qt::Key_Return, Command::OpenFound},
    {{Screen::Search}, Qt::Key_Enter, Command::OpenFound},

    {{Screen::Learning}, Qt::Key_Escape, Command::StopLearning},
    {{Screen::Learning}, Qt::Key_Left, Command::None},
    {{Screen::Learning}, Qt::Key_Right, Command::None},

    {{Screen::Drill}, Qt::Key_Escape, Command::LeaveDrill},
    {{Screen::Drill}, Qt::Key_F4, Command::LeaveDrill, true},
    {{Screen::Drill}, Qt::Key_Left, Command::None},
    {{Screen::Drill}, Qt::Key_Right, Command::None},

    {Exam, Qt::Key_Left, Command::PreviousTicket, true},
    {Exam, Qt::Key_Right, Command::NextTicket, true},
    {Exam, Qt::Key_Escape, Command::CloseWindow, true},
    {Exam, Qt::Key_F3, Command::ToggleReview, true},
    {Exam, Qt::Key_F4, Command::ToggleDrill, true},
    {Exam, Qt::Key_F5, Command::ToggleStatistics},
    {Exam, Qt::Key_F6, Command::RandomTicket, true},
    {Exam, Qt::Key_F7, Command::StartMarathon},
    {Exam, Qt::Key_F8, Command::StartHardest},
    {BetweenTests, Qt::Key_O, Command::OpenBank, false, Qt::ControlModifier},
    {BetweenTests, Qt::Key_F10, Command::StartLearning},
    {BetweenTests, Qt::Key_F10, Command::StartFavourites, false, Qt::ControlModifier},
    {BetweenTests, Qt::Key_F, Command::OpenSearch, false, Qt::ControlModifier},
    {QuestionShown, Qt::Key_D, Command::ToggleFavourite, false, Qt::ControlModifier},

    {Answering, Qt::Key_Return, Command::StartOrAnswer},
    {Answering, Qt::Key_Enter, Command::StartOrAnswer},
    {Answering, Qt::Key_1, Command::Tick1},
    {Answering, Qt::Key_2, Command::Tick2},
    {Answering, Qt::Key_3, Command::Tick3},
    {Answering, Qt::Key_4, Command::Tick4},
    {Answering, Qt::Key_5, Command::Tick5},
    {Answering, Qt::Key_6, Command::Tick6},

    {EvenInSearch, Qt::Key_F1, Command::OpenTheory},
    {EvenInSearch, Qt::Key_F2, Command::OpenForum},
    {EvenInSearch, Qt::Key_F9, Command::OpenSettings},
    // Screen readers say the time on their own key with F12; desktops leave F12 alone.
    {EvenInSearch, Qt::Key_F12, Command::TellTime},
    {Everywhere, Qt::Key_Up, Command::ScrollLineUp, true},
    {Everywhere, Qt::Key_Down, Command::ScrollLineDown, true},
    {Everywhere, Qt::Key_PageUp, Command::ScrollPageUp, true},
    {Everywhere, Qt::Key_PageDown, Command::ScrollPageDown, true},
    {Everywhere, Qt::Key_Home, Command::ScrollToTop, true},
    {Everywhere, Qt::Key_End, Command::ScrollToBottom, true},
    {Everywhere, Qt::Key_C, Command::CopyReport, true, Qt::ControlModifier},
    {Everywhere, Qt::Key_Insert, Command::CopyReport, true, Qt::ControlModifier},
    {Everywhere, Qt::Key_A, Command::SelectWholeReport, true, Qt::ControlModifier},
    // A held key would open one dialog after another.
    {Everywhere, Qt::Key_P, Command::PrintReport, false, Qt::ControlModifier},
    {Everywhere, Qt::Key_S, Command::SaveReport, false, Qt::ControlModifier},
};

// Used for the enlarged picture, where Ctrl or Shift alone must not close the view. Key_unknown, a
// key Qt has no code for, is passed over the same way.
bool isModifier(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
        || key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_unknown;
}

// Modifiers that choose another command; the keypad's is kept apart below.
constexpr Qt::KeyboardModifiers CommandModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// Finds the row for a press in one pass, or null. A row with exactly the held modifiers wins at
// once; the first unmodified row is only remembered as a fallback. On the start screen Ctrl+F10
// passes the F10 row, then meets its own and gives StartFavourites, whereas Alt+F10 has no row and
// falls back to StartLearning.
const KeyBinding *bindingFor(int key, Qt::KeyboardModifiers modifiers, Screen screen)
{
    // Shift+F3 counts as F3 and Ctrl+Shift+C as Ctrl+C. Alt and Meta stay in, which is why
    // Ctrl+Alt+C matches no chord.
    const Qt::KeyboardModifiers held = modifiers & CommandModifiers;
    const KeyBinding *plain = nullptr;
    for (const KeyBinding &binding : Bindings) {
        if (!binding.on.contains(screen) || binding.key != key)
            continue;
        // With no modifier held this takes the first unmodified row, which is how the table's
        // order decides: Esc in a marathon meets StopMarathon before CloseWindow.
        if (binding.modifiers == held)
            return &binding;
        // A plain key's command stays under Ctrl or Alt, unless that chord is bound itself.
        if (!plain && binding.modifiers == Qt::NoModifier)
            plain = &binding;
    }
    // A key bound only as a chord has no fallback: a bare O ends here with null, as its one row
    // asks for Ctrl.
    return plain;
}

// Spells a row's key for the help. An empty result means another row already names the key, and
// callers leave it out. Keys without a case fall to QKeySequence, whose portable text does not
// change with the user's language.
QString keyName(const KeyBinding &binding)
{
    QString name;
    switch (binding.key) {
    case Qt::Key_Left: name = QStringLiteral("←"); break;
    case Qt::Key_Right: name = QStringLiteral("→"); break;
    case Qt::Key_Up: name = QStringLiteral("↑"); break;
    case Qt::Key_Down: name = QStringLiteral("↓"); break;
    case Qt::Key_Return: name = QStringLiteral("Enter"); break;
    case Qt::Key_Enter: return {}; // the keypad's Enter, named with the main one
    case Qt::Key_Escape: name = QStringLiteral("Esc"); break;
    case Qt::Key_PageUp: name = QStringLiteral("PgUp"); break;
    case Qt::Key_PageDown: name = QStringLiteral("PgDn"); break;
    case Qt::Key_Insert: return {}; // Ctrl+Insert, the old copy, named by Ctrl+C
    case Qt::Key_Space: name = QStringLiteral("Пробел"); break;
    default:
        // The six digits share one name, so the help needs only Tick1 to show the whole range.
        if (binding.key >= Qt::Key_1 && binding.key <= Qt::Key_6)
            name = QStringLiteral("1 … 6");
        else
            name = QKeySequence(binding.key).toString(QKeySequence::PortableText);
    }
    // Ctrl is the one modifier the table uses; a row with Alt or Meta would be named by its bare
    // key unless it is spelled out here.
    return binding.modifiers.testFlag(Qt::ControlModifier) ? QStringLiteral("Ctrl+") + name : name;
}

// The keys of these commands, in the table's order, each named once.
QString keysOf(std::initializer_list<Command> commands)
{
    // The walk is over the table, so the order of the arguments has no effect. For CopyReport and
    // SelectWholeReport the rows give Ctrl+C, an empty name for Ctrl+Insert, and Ctrl+A, joined as
    // "Ctrl+C, Ctrl+A".
    QStringList names;
    for (const KeyBinding &binding : Bindings) {
        if (std::find(commands.begin(), commands.end(), binding.command) == commands.end())
            continue;
        const QString name = keyName(binding);
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    return names.join(QStringLiteral(", "));
}

// Drops the commas for keys that read as one group: "←, →" becomes "← →". The parameter is a copy,
// so replace may change it in place.
QString spaced(QString keys)
{
    return keys.replace(QStringLiteral(", "), QStringLiteral(" "));
}

} // namespace

// Three outcomes must be kept apart: nullopt for a key the window does not own, Command::None for
// one that is taken but does nothing, and a command to carry out. The keypad test comes before the
// lookup because bindingFor ignores the keypad flag and would turn the keypad's 3 into Tick3.
std::optional<Command> commandForKey(int key, Qt::KeyboardModifiers modifiers, Screen screen, bool repeated)
{
    // Over the enlarged picture any key returns; a modifier alone is no key.
    if (screen == Screen::Picture)
        return isModifier(key) ? std::nullopt : std::optional(Command::CloseOverlay);
    // The keypad's digits are no answer numbers.
    if (key >= Qt::Key_1 && key <= Qt::Key_6 && modifiers.testFlag(Qt::KeypadModifier))
        return std::nullopt;
    const KeyBinding *binding = bindingFor(key, modifiers, screen);
    if (!binding)
        return std::nullopt;
    // A held key repeats: it would answer questions nobody read, tick and
    // untick a box many times, or open the same page again and again.
    if (repeated && !binding->repeats)
        return Command::None;
    // The row may itself hold None, as for Enter in the review, so a found row does not mean there
    // is work to do.
    return binding->command;
}

std::optional<Command> commandForKey(const QKeyEvent &event, Screen screen)
{
    return commandForKey(event.key(), event.modifiers(), screen, event.isAutoRepeat());
}

// Builds the help anew at each call, in reading order. The left column follows the table, but the
// right one is plain text: keys written there, such as Esc or F11, must be changed by hand when
// their rows change.
QList<KeyHelpLine> keyHelp()
{
    // A command missing from this list stays bound but goes unmentioned. The six scroll commands
    // come out as one group, "↑ ↓ PgUp PgDn Home End".
    return {
        {spaced(keysOf({Command::PreviousTicket, Command::NextTicket})), QStringLiteral("выбрать билет")},
        {keysOf({Command::StartOrAnswer}), QStringLiteral("начать тест, ответить на вопрос")},
        {keysOf({Command::Tick1}), QStringLiteral("отметить ответ или снять отметку")},
        {keysOf({Command::OpenTheory, Command::OpenForum}), QStringLiteral("теория, форум")},
        {keysOf({Command::ToggleReview, Command::ToggleDrill}), QStringLiteral("разбор ошибок, работа над ошибками")},
        {keysOf({Command::ToggleStatistics}), QStringLiteral("статистика (Esc — назад)")},
        {spaced(keysOf({Command::PreviousTicketRow, Command::NextTicketRow})),
            QStringLiteral("в статистике: билет рядом выше или ниже")},
        {keysOf({Command::RandomTicket}), QStringLiteral("случайный билет")},
        {keysOf({Command::StartMarathon}), QStringLiteral("марафон по всему банку (Esc — закончить)")},
        {keysOf({Command::StartHardest}), QStringLiteral("трудные вопросы")},
        {keysOf({Command::OpenClass}), QStringLiteral("класс на сервере, для учителя (из статистики; Esc — назад)")},
        {keysOf({Command::SaveClassCsv}), QStringLiteral("сохранить отчёт класса в CSV (в «Классе»)")},
        {keysOf({Command::StartLearning}),
            QStringLiteral("повторение: ошибки, забытое и новые вопросы, с объяснением сразу (Esc — закончить)")},
        {keysOf({Command::ToggleFavourite}), QStringLiteral("отметить вопрос как избранный или снять отметку")},
        {keysOf({Command::StartFavourites}), QStringLiteral("повторить избранные вопросы (Esc — закончить)")},
        {keysOf({Command::OpenSearch}), QStringLiteral("поиск по вопросам (↑ ↓ — выбрать, Enter — открыть, Esc — назад)")},
        {keysOf({Command::OpenSettings}), QStringLiteral("настройки")},
        {keysOf({Command::OpenBank}), QStringLiteral("открыть другой банк вопросов (между тестами)")},
        {keysOf({Command::ShowWholeQuestion}), QStringLiteral("вопрос целиком: формулировка, ответы, пояснение (F11 или Esc — назад)")},
        {keysOf({Command::EnlargePicture}), QStringLiteral("рисунок к вопросу крупно (любая клавиша — назад)")},
        {keysOf({Command::TellTime}),
            QStringLiteral("сказать оставшееся время и номер вопроса (для программы экранного доступа)")},
        {spaced(keysOf({Command::ScrollLineUp, Command::ScrollLineDown, Command::ScrollPageUp,
             Command::ScrollPageDown, Command::ScrollToTop, Command::ScrollToBottom})),
            QStringLiteral("прокрутить отчёт")},
        {keysOf({Command::CopyReport, Command::SelectWholeReport}),
            QStringLiteral("копировать отчёт, выделить его весь")},
        {keysOf({Command::PrintReport, Command::SaveReport}),
            QStringLiteral("напечатать отчёт, сохранить его в PDF (после теста)")},
        // The zoom takes its keys before the table: they are its own.
        {QStringLiteral("Ctrl+плюс, Ctrl+минус, Ctrl+0"), QStringLiteral("масштаб окна")},
        {keysOf({Command::CloseWindow}), QStringLiteral("закрыть тренажёр")},
    };
}

QString keyHelpText()
{
    // Keys are padded to 23 characters and one space follows, so "F5" gets 21 spaces of padding.
    // leftJustified does not cut here: the zoom line, with 29 characters of keys, stays whole and
    // pushes its own description to the right.
    constexpr qsizetype Column = 24;
    QStringList lines;
    for (const KeyHelpLine &line : keyHelp())
        lines << QStringLiteral("  ") + line.keys.leftJustified(Column - 1) + u' ' + line.does;
    return lines.join(u'\n');
}

// Reads the table itself, not keyHelp, so it also names a key the help does not list, and leaves
// out the zoom's keys, which have no row. The names begin "Esc", "Ctrl+K", "Ctrl+S".
QStringList boundKeyNames()
{
    QStringList names;
    for (const KeyBinding &binding : Bindings) {
        const QString name = keyName(binding);
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    return names;
}
