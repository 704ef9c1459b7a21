#pragma once
// Which camera is at the other end of the link: its model name as reported and the model index
// that the pages, files and LUT editor ask about.

#include <string>

namespace tx {

class Command;
class Platform;

class CameraModel {
  public:
    static constexpr int kUnknownModel = 6;
    static constexpr unsigned kQueryTimeoutMs = 1000;

    CameraModel(Command& command, Platform& platform) : command_(command), platform_(platform) {}

    // Asks the camera for its model name. False, changing nothing, when no valid reply came;
    // an unsupported name still counts as an answer.
    bool Identify(unsigned timeoutMs = kQueryTimeoutMs);

    bool IsColorModel() const { return modelIndex == 1 || modelIndex == 3 || modelIndex == 5; }
    bool IsMonochromeModel() const { return modelIndex == 0 || modelIndex == 2 || modelIndex == 4; }
    // "colour", "monochrome" or "unknown".
    const char* KindText() const;

    int modelIndex = kUnknownModel;
    std::string modelName;

  private:
    Command& command_;
    Platform& platform_;
};

}  // namespace tx
