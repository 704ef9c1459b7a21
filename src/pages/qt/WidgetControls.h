#pragma once
// The page controls on Qt widgets: each id is looked up with the main dialog's FindControl
// (the pages in order, then the main dialog) and handled by its widget class.

#include <functional>

#include "pages/PageControls.h"

class QWidget;

namespace tx {

class WidgetControls final : public PageControls {
  public:
    using Finder = std::function<QWidget*(int ctrlId)>;

    explicit WidgetControls(Finder find) : find_(std::move(find)) {}

    bool Exists(int ctrlId) const override;
    ControlClass ClassOf(int ctrlId) const override;
    void Enable(int ctrlId, bool enabled) override;
    void Show(int ctrlId, bool shown) override;
    std::string Text(int ctrlId) const override;
    void SetText(int ctrlId, const std::string& text) override;
    bool IsChecked(int ctrlId) const override;
    void SetChecked(int ctrlId, bool checked) override;
    int SpinOf(int editId) const override;
    int EditOf(int spinId) const override;
    bool SpinRange(int spinId, int& min, int& max) const override;
    void SetSpinRange(int spinId, int min, int max) override;
    int SpinPosition(int spinId) const override;
    void SetSpinPosition(int spinId, int position) override;
    // A tool tip at the field, where the eye is.
    void ShowRefusedValue(int editId, int min, int max) override;
    int Count(int listId) const override;
    std::string Entry(int listId, int index) const override;
    int ItemValue(int listId, int index) const override;
    void SetItemValue(int listId, int index, int value) override;
    void Clear(int listId) override;
    void Insert(int listId, int index, const std::string& text, int itemValue) override;
    void Remove(int listId, int index) override;
    int Selection(int listId) const override;
    void Select(int listId, int index) override;

    // Puts a row's value into its control the pages' way (ShowControlValue); a radio button
    // stands for its group, whose button at position `value` is checked.
    bool ShowValue(int ctrlId, int value);

  private:
    Finder find_;
};

}  // namespace tx
