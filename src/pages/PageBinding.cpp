/*
 * Turns raw control notifications into edit, list, button, check and spin events and runs each one
 * through the pages' rules and the generic store, write and show steps. HandleControlMessage
 * classifies a message and dispatches it to one On handler. That handler lets every page, in
 * PageSet::All order, take over, veto, adjust or defer the change. WriteValue then stores the
 * value in the parameter database, writes the changed parameters to the camera and commits.
 * InitPageContents is the fixed sequence run after a connection.
 */
#include "pages/PageBinding.h"

#include <algorithm>
#include <string>

#include "model/ParamDatabase.h"
#include "pages/ModelLayout.h"
#include "pages/PageContext.h"
#include "pages/PageControls.h"

namespace tx {

// pages is declared before context_, so it is constructed first; both are given the same
// PageContext.
PageBinding::PageBinding(PageContext& context) : pages(context), context_(context) {}

PageControls& PageBinding::Controls() const {
    return context_.Controls();
}

// One page claiming the control is enough.
bool PageBinding::IsDeferredControl(int ctrlId) {
    for (PageRules* page : pages.All()) {
        if (page->IsDeferred(ctrlId)) {
            return true;
        }
    }
    return false;
}

// Any one page that says the list sends item values decides; otherwise the list is read as item
// value or position.
ListValue PageBinding::ListValueOf(int ctrlId) {
    for (PageRules* page : pages.All()) {
        if (page->SendsItemValue(ctrlId)) {
            return ListValue::Item;
        }
    }
    return ListValue::ItemOrPosition;
}

void PageBinding::HandleControlMessage(const ControlMessage& message) {
    // A message that fits no event comes back as ControlEvent::None and falls through the switch
    // with nothing done.
    const ClassifiedEvent e = ClassifyControlMessage(message);
    switch (e.event) {
        case ControlEvent::EditCommit:
            OnEditCommit(e.ctrlId);
            break;
        case ControlEvent::ListChange:
            OnListChange(e.ctrlId);
            break;
        case ControlEvent::ButtonPress:
            OnButtonPress(e.ctrlId);
            break;
        case ControlEvent::CheckToggle:
            OnCheckToggle(e.ctrlId);
            break;
        case ControlEvent::SpinStep:
            OnSpinStep(e.ctrlId, e.position, e.step);
            break;
        case ControlEvent::RadioPress:  // no page has radio buttons
        case ControlEvent::None:
            break;
    }
}

// The notification code and the sender's class together choose the event. A code from an
// unexpected class leaves result.event at ClassifiedEvent's default.
ClassifiedEvent PageBinding::ClassifyControlMessage(const ControlMessage& message) const {
    ClassifiedEvent result;
    result.ctrlId = message.ctrlId;
    switch (message.code) {
        case NotifyCode::FocusLost:
            if (message.senderClass == ControlClass::Edit) {
                result.event = ControlEvent::EditCommit;
            }
            break;
        case NotifyCode::SelectionChanged:
            if (message.senderClass == ControlClass::List) {
                result.event = ControlEvent::ListChange;
            }
            break;
        case NotifyCode::Clicked: {
            const bool fromButton = message.senderClass == ControlClass::PushButton ||
                                    message.senderClass == ControlClass::CheckBox ||
                                    message.senderClass == ControlClass::RadioButton;
            if (!fromButton) {
                break;
            }
            // Ids used on two pages resolve to the earlier page's control, whose style decides.
            switch (Controls().ClassOf(message.ctrlId)) {
                case ControlClass::PushButton:
                    result.event = ControlEvent::ButtonPress;
                    break;
                case ControlClass::CheckBox:
                    result.event = ControlEvent::CheckToggle;
                    break;
                case ControlClass::RadioButton:
                    result.event = ControlEvent::RadioPress;
                    break;
                default:
                    break;
            }
            break;
        }
        // Only spin steps carry a position and a step; the other events leave them at their
        // defaults.
        case NotifyCode::SpinDelta:
            if (message.senderClass == ControlClass::Spin) {
                result.event = ControlEvent::SpinStep;
                result.position = message.spinPosition;
                result.step = message.delta;
            }
            break;
        case NotifyCode::Other:
            break;
    }
    return result;
}

// SetDataValue must come first so that WriteChangedParams finds the value as changed. The commit
// follows the write, and the exchange waits up to kExchangeTimeoutMs, which is 2500 ms.
void PageBinding::WriteValue(int ctrlId, int value) {
    context_.Params().SetDataValue(ctrlId, value);
    context_.WriteChangedParams(PageContext::kExchangeTimeoutMs);
    context_.Params().CommitDataValues();
}

void PageBinding::OnEditCommit(int ctrlId) {
    PageControls& controls = Controls();
    // The event came from the sender's class, but the id may resolve to another page's control of
    // a different class.
    if (controls.ClassOf(ctrlId) != ControlClass::Edit) {
        return;
    }
    // A page that handles the edit itself ends the whole step, including the range check and the
    // write.
    for (PageRules* page : pages.All()) {
        if (page->OnEditCommit(ctrlId)) {
            return;
        }
    }
    const int spinId = controls.SpinOf(ctrlId);
    if (spinId < 0) {
        return;  // a display that buttons write into
    }
    // These calls run before the range is read, so the check uses the range as the pages leave it.
    for (PageRules* page : pages.All()) {
        page->BeforeEditTaken(ctrlId);
    }
    int min = 0;
    int max = 0;
    if (!controls.SpinRange(spinId, min, max)) {
        return;
    }
    int typed = 0;
    // Empty text parses as 0. For example, with range 0..255, typing "300" is refused: the spin
    // keeps its old position, the field is rewritten with it, and the refusal is shown.
    const bool taken = ParseWholeInt(controls.Text(ctrlId), typed) && typed >= min && typed <= max;
    if (taken) {
        controls.SetSpinPosition(spinId, typed);
    }
    // The spin position is the value in both cases: the new one if taken, the previous one if
    // refused. A refused edit on a field that is not deferred therefore writes the old value
    // again.
    const int value = controls.SpinPosition(spinId);
    controls.SetText(ctrlId, std::to_string(value));
    if (!taken) {
        controls.ShowRefusedValue(ctrlId, min, max);
    }
    // Deferred fields stop here, with the display corrected and nothing written.
    if (IsDeferredControl(ctrlId)) {
        return;
    }
    WriteValue(ctrlId, value);
    for (PageRules* page : pages.All()) {
        page->AfterEditWritten(ctrlId);
    }
}

void PageBinding::OnSpinStep(int spinId, int position, int step) {
    PageControls& controls = Controls();
    int min = 0;
    int max = 0;
    if (!controls.SpinRange(spinId, min, max)) {
        return;
    }
    // The sum is taken in long long so position plus step cannot overflow int. The upper bound
    // max(min, max) pins an inverted range to min. For example, position 250, step 10 and range
    // 0..255 give 255.
    const long long wanted = static_cast<long long>(position) + step;
    const int value = static_cast<int>(std::clamp<long long>(wanted, min, std::max(min, max)));
    const int editId = controls.EditOf(spinId);
    // Only the pages that claim the buddy field get the value, and the camera is not written.
    if (IsDeferredControl(editId)) {
        for (PageRules* page : pages.All()) {
            if (page->IsDeferred(editId)) {
                page->OnDeferredSpin(spinId, value);
            }
        }
    } else if (editId > 0) {
        WriteValue(editId, value);
    }
    // The button then moves as it always does.
    controls.SetSpinPosition(spinId, value);
    if (editId > 0) {
        controls.SetText(editId, std::to_string(value));
    }
}

// The phases run in a fixed order over all pages. A page that ignores the change stops it before
// any hook. Every Before hook runs. A page that refuses stops the change after the Before hooks
// but before any adjusting, writing or After hooks.
void PageBinding::OnListChange(int ctrlId) {
    // The page list is fetched once, so every phase walks the same pages.
    const auto all = pages.All();
    for (PageRules* page : all) {
        if (page->IgnoresListChange(ctrlId)) {
            return;
        }
    }
    for (PageRules* page : all) {
        page->BeforeListChange(ctrlId);
    }
    for (PageRules* page : all) {
        if (!page->AcceptsListChange(ctrlId)) {
            return;
        }
    }
    for (PageRules* page : all) {
        page->AdjustForListChange(ctrlId);
    }
    ListChangeGenericSteps(ctrlId);
    for (PageRules* page : all) {
        page->AfterListChange(ctrlId);
    }
}

// Once one page holds the list back, && skips the later pages' HoldsListBack calls. The list's
// value is still stored and shown.
void PageBinding::ListChangeGenericSteps(int ctrlId) {
    bool write = true;
    for (PageRules* page : pages.All()) {
        write = write && !page->HoldsListBack(ctrlId);
    }
    StoreShowWrite(context_, ctrlId, write, ListValueOf(ctrlId));
}

// A check box sends 1 when checked and 0 otherwise. The write comes before the pages' After hooks.
void PageBinding::OnCheckToggle(int ctrlId) {
    WriteValue(ctrlId, Controls().IsChecked(ctrlId) ? 1 : 0);
    for (PageRules* page : pages.All()) {
        page->AfterCheckToggle(ctrlId);
    }
}

// Every page is offered the press, whatever OnButton returns.
void PageBinding::OnButtonPress(int ctrlId) {
    for (PageRules* page : pages.All()) {
        page->OnButton(ctrlId);
    }
}

int PageBinding::GetControlValue(int ctrlId) {
    return ControlValue(Controls(), ctrlId, ListValueOf(ctrlId));
}

// The tx:: qualification reaches the free function rather than this member of the same name.
void PageBinding::ApplySpinRanges() {
    tx::ApplySpinRanges(context_);
}

// The factory A page is passed in so its camera model list can be selected.
void PageBinding::ApplyModelLayout() {
    tx::ApplyModelLayout(context_, pages.factoryA);
}

void PageBinding::DerivePages() {
    pages.DeriveAll();
}

// SetupListValues runs before ShowAllParams because showing a list looks up its value among the
// item values first and only falls back to treating it as a position. DerivePages runs last, after
// every query.
void PageBinding::InitPageContents() {
    SetupListValues();
    context_.Params().CommitDataValues();
    context_.ShowAllParams();
    pages.userA.ReadExposureRange();
    ApplySpinRanges();
    pages.userAFormat.ReadBypassedValues();
    pages.userAFormat.ReadVerticalBinning();
    pages.userD.ShowFirstEntry();
    DerivePages();
}

}  // namespace tx
