#pragma once
// The main dialog as the communication dialog sees it.

#include <memory>

#include "dialogs/CommunicationHost.h"

namespace tx {

class CCtrlToolDlg;

std::unique_ptr<CommunicationHost> MakeCommunicationHost(CCtrlToolDlg& dialog);

}  // namespace tx
