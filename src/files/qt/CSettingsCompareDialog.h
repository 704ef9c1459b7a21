#pragma once
// The differences between a settings file and the camera, one row each: the parameter, what the
// window tool calls it and on which page, the file's value and the camera's. The rows chosen
// get the file's values ("Apply file values"), and the list can be saved as a text file
// ("Save as…").

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "files/core/SettingsComparison.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace tx {

class ToolServices;

class CSettingsCompareDialog : public QDialog {
    Q_OBJECT

  public:
    // What the camera holds after the file's values were applied to it and read back.
    struct AfterApply {
        CameraValues values;
        std::string model;
    };
    // Sends the chosen file lines to the camera and reads their rows back.
    using ApplyFunction = std::function<AfterApply(const std::vector<SettingsDifference>&)>;

    CSettingsCompareDialog(ToolServices& services, std::string path, SettingsComparison comparison,
                           ApplyFunction apply, QWidget* parent);

    int DoModal();

    QTableWidget* Table() const { return table_; }
    QLabel* Summary() const { return summary_; }
    QPushButton* ApplyButton() const { return applyButton_; }
    QPushButton* SaveButton() const { return saveButton_; }
    const std::vector<SettingsDifference>& Differences() const { return comparison_.differences; }

  private:
    void Fill();
    void OnApply();
    void OnSave();
    // The differences as the file saved by "Save as…" and tx-camctl's verify write them.
    std::string DifferenceText(const SettingsDifference& difference) const;

    ToolServices& services_;
    std::string path_;
    SettingsComparison comparison_;
    ApplyFunction apply_;
    QLabel* summary_ = nullptr;
    QTableWidget* table_ = nullptr;
    QPushButton* applyButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
};

}  // namespace tx
