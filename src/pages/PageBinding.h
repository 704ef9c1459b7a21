#pragma once
// The binding shared by all pages: a change of a page control is stored in the parameter
// database, written to the camera at once, read back and shown. Each page's own rules hook in
// before and after these generic steps, as the page says (PageRules).

#include "pages/ControlEvent.h"
#include "pages/PageSet.h"
#include "pages/PageSteps.h"

namespace tx {

class PageContext;
class PageControls;

class PageBinding {
  public:
    explicit PageBinding(PageContext& context);

    void HandleControlMessage(const ControlMessage& message);
    ClassifiedEvent ClassifyControlMessage(const ControlMessage& message) const;

    void OnEditCommit(int ctrlId);
    void OnSpinStep(int spinId, int position, int step);
    void OnListChange(int ctrlId);
    void OnCheckToggle(int ctrlId);
    void OnButtonPress(int ctrlId);
    int GetControlValue(int ctrlId);

    void SetupListValues();
    void ApplySpinRanges();
    void ApplyModelLayout();
    // Every page derived again from the database, the model and the control mode: what each
    // path that changes many values at once runs last (PageSet::DeriveAll gives the order).
    void DerivePages();
    // After a connection: the queries a fresh start makes, then every page derived.
    void InitPageContents();

    // A field some page holds until a button uses it.
    bool IsDeferredControl(int ctrlId);
    // How the list's value is read, as its page says.
    ListValue ListValueOf(int ctrlId);

    PageSet pages;

  private:
    PageControls& Controls() const;
    // Stores the list's value, shows what changed, writes (unless the list only holds part of
    // a sequence entry) and commits.
    void ListChangeGenericSteps(int ctrlId);
    // Stores the value, writes what changed and commits.
    void WriteValue(int ctrlId, int value);

    PageContext& context_;
};

}  // namespace tx
