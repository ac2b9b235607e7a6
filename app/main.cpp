#include "fontsubstitutes.h"
#include "tform1.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>

namespace {

void showFatal(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Тайгус 2012"), message, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    try {
        InstallFontSubstitutes();
        TForm1 Form1;
        Form1.show();
        QApplication::exec();
    } catch (const std::exception &error) {
        showFatal(QString::fromUtf8(error.what()));
    } catch (...) {
        showFatal(QString());
    }
    return 0;
}
