// The class's module: the queue, its sender and the server's reads behind ClassModule.

#include "answerqueue.h"
#include "classerror.h"
#include "classmodule.h"
#include "serverclasslink.h"

#include <QObject>

// Opens a ServerClassLink on the given queue file, or on the default one when the path is empty,
// and returns it as a ClassLink the caller owns.
class ClassPlugin : public QObject, public ClassModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ClassModule_iid)
    Q_INTERFACES(ClassModule)

public:
    std::unique_ptr<ClassLink> open(const ClassOpening &opening, QString *why) override
    {
        try {
            return std::make_unique<ServerClassLink>(
                opening, opening.queuePath.isEmpty() ? AnswerQueue::defaultPath() : opening.queuePath);
        } catch (const ClassError &error) {
            *why = error.message();
            // Null tells the caller to read *why, which a successful open leaves untouched.
            return nullptr;
        }
    }
};

#include "classplugin.moc"
