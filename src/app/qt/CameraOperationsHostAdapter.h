#pragma once
// The main dialog's windows as the camera operations see them.

#include <memory>

#include "camera/CameraOperations.h"

namespace tx {

class CCtrlToolDlg;
class PageBinding;
class ToolServices;
class WidgetControls;

std::unique_ptr<CameraOperationsHost> MakeCameraOperationsHost(CCtrlToolDlg& dialog,
                                                               ToolServices& services,
                                                               WidgetControls& controls,
                                                               PageBinding& binding);

}  // namespace tx
