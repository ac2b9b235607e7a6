#pragma once

// The trainer's modules out of its reach while one is alive, as in an
// install that lost them. The build tree's folder of modules is one of Qt's
// library paths in the tests (modules/buildtreemodules.cpp).

#include <QCoreApplication>
#include <QDir>

class HiddenModules
{
public:
    HiddenModules()
        : m_paths(QCoreApplication::libraryPaths())
    {
        int hidden = 0;
        for (const QString &folder : m_paths) {
            if (!QDir(folder).entryList({QStringLiteral("libtaigus-*.so")}, QDir::Files).isEmpty()) {
                QCoreApplication::removeLibraryPath(folder);
                ++hidden;
            }
        }
        if (hidden == 0)
            qFatal("no folder of modules to hide");
    }
    ~HiddenModules() { QCoreApplication::setLibraryPaths(m_paths); }
    HiddenModules(const HiddenModules &) = delete;
    HiddenModules &operator=(const HiddenModules &) = delete;

private:
    QStringList m_paths;
};
