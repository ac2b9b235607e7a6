#pragma once

// The trainer's modules, each a Qt plugin loaded the first time it is needed
// (the journal, printing). Looked for beside the program (the build tree), in
// the folder they are installed in, found from the program's folder, and in
// Qt's library paths.

#include <QObject>
#include <QString>

// The plugin object of the module (its name as built, "taigus-journal"),
// loaded on the first call and kept loaded; null when it cannot be found or
// loaded, and why, in Russian, in *why.
QObject *loadModule(const QString &name, QString *why);

template <typename Interface> Interface *loadModule(const QString &name, QString *why)
{
    QObject *plugin = loadModule(name, why);
    auto *module = qobject_cast<Interface *>(plugin);
    if (plugin && !module)
        *why = QStringLiteral("модуль «%1» другой версии; переустановите тренажёр").arg(name);
    return module;
}
