#pragma once

// The window's keys, in one table: which command each key gives on which
// screen, and the help that lists them. A held key's repeats never answer,
// tick or open anything.

#include "command.h"
#include "screen.h"

#include <QList>
#include <QtCore/qnamespace.h>
#include <QString>

#include <optional>

class QKeyEvent;

// The command for the key on that screen; none when the key is not the window's.
std::optional<Command> commandForKey(const QKeyEvent &event, Screen screen);
// The same for a key as the table names it (a Qt::Key with its modifiers),
// pressed anew or repeated as it is held.
std::optional<Command> commandForKey(int key, Qt::KeyboardModifiers modifiers, Screen screen, bool repeated = false);

// One line of the key help: the keys, as a candidate reads them, and what they do.
struct KeyHelpLine
{
    QString keys; // "F3, F4"
    QString does;
};

// The help's lines, the keys of each taken from the table.
QList<KeyHelpLine> keyHelp();
// The help as --help prints it, one aligned line each.
QString keyHelpText();
// Every key the table binds, named as the help names it ("←", "F5", "Ctrl+P").
QStringList boundKeyNames();
