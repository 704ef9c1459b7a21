/*
 * Constructs a LUT editor that remembers its colour index for Colour().
 */
#include "dialogs/CLUTDlg.h"

namespace tx {

CLUTDlg::CLUTDlg(int colour, ToolServices& services, QWidget* parent)
    : CompanionDialog(kTemplateId, services, parent), colour_(colour) {}

}  // namespace tx
