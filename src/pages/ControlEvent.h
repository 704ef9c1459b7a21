#pragma once
// What a page control reports and what the binding makes of it. A page forwards the signals of
// its controls as ControlMessages; the binding classifies each into a ControlEvent.

namespace tx {

enum class ControlClass { Edit, Spin, List, PushButton, CheckBox, RadioButton, Other };

// How a control announced itself, in the terms of the window system's notifications.
enum class NotifyCode {
    FocusLost,         // an edit field lost the keyboard focus
    SelectionChanged,  // the user chose an entry of a drop-down list
    Clicked,           // a button was clicked, or a menu command without a sender
    SpinDelta,         // an up-down button is about to move by `delta`
    Other,
};

struct ControlMessage {
    NotifyCode code = NotifyCode::Other;
    int ctrlId = -1;
    // Other also for a menu command or an accelerator, which has no sender.
    ControlClass senderClass = ControlClass::Other;
    int delta = 0;         // spin: the step
    int spinPosition = 0;  // spin: its position before the step
};

enum class ControlEvent {
    None,
    EditCommit,
    ListChange,
    ButtonPress,
    CheckToggle,
    RadioPress,
    SpinStep
};

struct ClassifiedEvent {
    ControlEvent event = ControlEvent::None;
    int ctrlId = -1;
    int position = 0;  // spin step: the spin's current position
    int step = 0;      // spin step: the step
};

// Where a page sends the messages of its controls: the main dialog.
class ControlMessageSink {
  public:
    virtual ~ControlMessageSink() = default;
    virtual void HandleControlMessage(const ControlMessage& message) = 0;
};

}  // namespace tx
