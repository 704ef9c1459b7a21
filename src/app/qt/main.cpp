// tx-control-tool: the window tool. It takes no arguments of its own and starts with the saved
// settings.

#include <QApplication>

#include "app/qt/CCtrlToolApp.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    tx::CCtrlToolApp app;
    app.InitInstance();
    return 0;
}
