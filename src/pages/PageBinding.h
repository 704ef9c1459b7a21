#pragma once
// The binding shared by all pages: a change of a page control is stored in the parameter
// database, written to the camera at once, read back and shown. The pages' own rules hook in
// before and after these generic steps; the tables in PageBinding.cpp say where.

#include "pages/ControlEvent.h"
#include "pages/PageSet.h"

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
    int GetControlValue(int ctrlId) const;

    void SetupListValues();
    void ApplySpinRanges();
    void ApplyModelLayout();
    // Every page derived again from the database, the model and the control mode: what each
    // path that changes many values at once runs last (PageSet::DeriveAll gives the order).
    void DerivePages();
    // After a connection: the queries a fresh start makes, then every page derived.
    void InitPageContents();

    static bool IsDeferredControl(int ctrlId);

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

// The value a control shows, by its class; -1 when no control holds the id or a list has no
// selection.
int ControlValue(const PageControls& controls, int ctrlId);
// A list's change once its own rules have passed: stores the value the control shows, shows
// what changed, writes it unless `write` is false, and commits.
void StoreShowWrite(PageContext& context, int ctrlId, bool write = true);
// Sets every spin button's range from its row.
void ApplySpinRanges(PageContext& context);

}  // namespace tx
