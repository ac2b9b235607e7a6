// Linked into the programs run from the build tree, never into the trainer:
// they find the trainer's modules where the build puts them.

#include <QCoreApplication>

static void addBuildTreeModules()
{
    QCoreApplication::addLibraryPath(QStringLiteral(TAIGUS_BUILD_MODULE_DIR));
}
Q_COREAPP_STARTUP_FUNCTION(addBuildTreeModules)
