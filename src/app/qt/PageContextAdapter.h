#pragma once
// The main dialog's parts as the page rules see them: the core's services, the camera
// operations, the page controls and the companion windows.

#include <memory>

#include "pages/PageContext.h"

namespace tx {

class CCtrlToolDlg;

std::unique_ptr<PageContext> MakePageContext(CCtrlToolDlg& dialog);

}  // namespace tx
