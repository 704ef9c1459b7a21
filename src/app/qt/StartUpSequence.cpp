#include "app/qt/StartUpSequence.h"

#include <string>

#include "app/qt/ControlModes.h"
#include "camera/CameraOperations.h"
#include "dialogs/CCommunicationDialog.h"
#include "pages/PageBinding.h"
#include "ui/qt/ToolServices.h"

namespace tx {

StartUpSequence::StartUpSequence(ToolServices& services, CameraOperations& operations,
                                 PageBinding& binding, ControlModes& modes,
                                 CCommunicationDialog* communication)
    : services_(services),
      operations_(operations),
      binding_(binding),
      modes_(modes),
      communication_(communication) {}

void StartUpSequence::Run() {
    portSearchSucceeded_ = false;
    linkGood_ = OpenLinkAndIdentify();
    if (linkGood_) {
        operations_.ReloadAll();
        // Answered, then fell silent: the camera is not reached after all.
        linkGood_ = !operations_.ReadFellSilent();
    }
    if (portSearchSucceeded_) {
        linkGood_ = true;
    }
    modes_.Apply();
    if (linkGood_) {
        InitPageContents();
    }
}

bool StartUpSequence::OpenLinkAndIdentify() {
    LinkManager& link = services_.core.link;
    if (!link.Reopen()) {
        // The same advice as the communication dialog gives: whose the port is, or what this
        // user lacks to open it.
        std::string text = "Failed to initialize!";
        const std::string advice = communication_ != nullptr
                                       ? communication_->OpenFailureAdvice(link.GetPortIndex())
                                       : std::string();
        if (!advice.empty()) {
            text += "\n\n" + advice;
        }
        services_.platform.MessageBox(text, {}, MsgIcon::Exclamation, MsgButtons::Ok);
        return false;
    }
    return services_.core.model.Identify();
}

void StartUpSequence::InitPageContents() {
    // The pages' own start-up queries would only wait out one time-out after another.
    if (operations_.ReadFellSilent()) {
        return;
    }
    binding_.InitPageContents();
}

}  // namespace tx
