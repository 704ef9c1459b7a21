#pragma once
// One of the three LUT editors (red, green, blue), hidden until the user opens the LUT table.

#include "dialogs/CompanionDialog.h"

namespace tx {

class CLUTDlg : public CompanionDialog {
    Q_OBJECT

  public:
    static constexpr int kTemplateId = 104;

    // colour: 0 red, 1 green, 2 blue.
    CLUTDlg(int colour, ToolServices& services, QWidget* parent);

    int Colour() const { return colour_; }

  private:
    const int colour_;
};

}  // namespace tx
