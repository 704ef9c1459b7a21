#pragma once
// Page "Factory A": factory gains and black levels, factory blemish correction, the XML
// version, the camera model id, and the terminal.

#include "pages/PageRules.h"

namespace tx {

class FactoryPage : public PageRules {
  public:
    using PageRules::PageRules;

    void ShowTerminal();
    // The camera model list holds the names of the identified model's line; "Set" writes the
    // chosen name exactly as the list shows it.
    void FillCameraModelList();
    void SelectCameraModel();
    void WriteCameraModelId();
    void RecalibrateBlemish(int buttonId);
    void ReadXmlVersion();
};

}  // namespace tx
