#pragma once
// Page "Factory A": factory gains and black levels, factory blemish correction, the XML
// version, the camera model id, and the terminal.

#include "pages/PageRules.h"

namespace tx {

class FactoryAPage : public PageRules {
  public:
    using PageRules::PageRules;

    bool OnButton(int ctrlId) override;
    bool IsDeferred(int ctrlId) const override;
    // The model is written with its own "Set" button, not when the list changes.
    bool IgnoresListChange(int ctrlId) const override;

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
