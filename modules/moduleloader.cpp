#include "moduleloader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace {

QStringList moduleFolders()
{
    const QString programs = QCoreApplication::applicationDirPath();
    QStringList folders {programs, QDir::cleanPath(programs + QStringLiteral("/" TAIGUS_MODULES_FROM_BINDIR))};
    for (const QString &folder : QCoreApplication::libraryPaths()) {
        if (!folders.contains(folder))
            folders << folder;
    }
    return folders;
}

} // namespace

QObject *loadModule(const QString &name, QString *why)
{
    const QString file = QStringLiteral("lib%1.so").arg(name);
    const QStringList folders = moduleFolders();
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(file);
        if (!QFileInfo::exists(path))
            continue;
        // Never unloaded: what it made may outlive any loader.
        QPluginLoader loader(path);
        if (QObject *plugin = loader.instance())
            return plugin;
        *why = QStringLiteral("модуль «%1» не загружается (%2); переустановите тренажёр")
                   .arg(QDir::toNativeSeparators(path), loader.errorString());
        return nullptr;
    }
    QStringList shown;
    for (const QString &folder : folders)
        shown << QDir::toNativeSeparators(folder);
    *why = QStringLiteral("не найден модуль «%1» (он ищется в папках: %2); переустановите тренажёр")
               .arg(file, shown.join(QStringLiteral(", ")));
    return nullptr;
}
