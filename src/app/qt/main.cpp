// tx-control-tool: the window tool. It takes no arguments of its own and starts with the saved
// settings.

#include <QApplication>

#include "app/qt/CCtrlToolApp.h"
#include "platform/StandardDescriptors.h"

int main(int argc, char* argv[]) {
    if (!tx::EnsureStandardDescriptors()) {
        return tx::kExitNoStandardDescriptors;
    }
    QApplication application(argc, argv);
    tx::CCtrlToolApp app;
    app.InitInstance();
    return 0;
}
