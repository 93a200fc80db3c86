#include "qt_application.h"

#include <QApplication>
#include <QStyleFactory>

namespace win32qt {

void ensure_application() {
    if (QApplication::instance() != nullptr) return;
    // Qt keeps references to the arguments for the life of the application.
    static int argc = 1;
    static char name[] = "win32qt";
    static char* argv[] = {name, nullptr};
    static QApplication* const application = new QApplication(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    // A dialog that closes must not end the application.
    application->setQuitOnLastWindowClosed(false);
}

}  // namespace win32qt
