#pragma once
// What a page control reports and what the binding makes of it. A page forwards the Qt signals
// of its controls as ControlMessages; the main dialog classifies each into a ControlEvent.

class QWidget;

namespace tx {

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
    QWidget* sender = nullptr;  // nullptr for a menu command or an accelerator
    int delta = 0;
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

enum class ControlClass { Edit, Spin, List, PushButton, CheckBox, RadioButton, Other };

}  // namespace tx
