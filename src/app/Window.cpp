#include "app/Window.h"

#include <QApplication>
#include <QLabel>

namespace leafsmith {

int RunWindow(int argc, char** argv) {
    QApplication application(argc, argv);
    QLabel label("Leafsmith Version 2.0");
    label.show();
    return QApplication::exec();
}

} // namespace leafsmith
