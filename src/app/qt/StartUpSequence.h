#pragma once
// The tool's start-up under the shown window: the link opened and the camera identified, the
// full read, the tabs and menu of the camera's mode, the pages' own start-up queries. It keeps
// what is known of the link since then, which the communication dialog's port search may also
// establish.

#include <QPointer>

namespace tx {

class CCommunicationDialog;
class CameraOperations;
class ControlModes;
class PageBinding;
class ToolServices;

class StartUpSequence {
  public:
    StartUpSequence(ToolServices& services, CameraOperations& operations, PageBinding& binding,
                    ControlModes& modes, CCommunicationDialog* communication);

    // Link, identification, full read, mode, page contents, in this order.
    void Run();
    // The pages' start-up queries, unless the last full read found the camera silent.
    void InitPageContents();

    // Whether the camera has answered since the link was opened.
    bool LinkGood() const { return linkGood_; }
    void SetLinkGood(bool good) { linkGood_ = good; }
    // The communication dialog's port search found the camera.
    bool PortSearchSucceeded() const { return portSearchSucceeded_; }
    void SetPortSearchSucceeded(bool succeeded) { portSearchSucceeded_ = succeeded; }

  private:
    bool OpenLinkAndIdentify();

    ToolServices& services_;
    CameraOperations& operations_;
    PageBinding& binding_;
    ControlModes& modes_;
    QPointer<CCommunicationDialog> communication_;
    bool linkGood_ = false;
    bool portSearchSucceeded_ = false;
};

}  // namespace tx
