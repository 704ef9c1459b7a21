/*
 * Builds the compare dialog's widgets once in the constructor, then shows the comparison through
 * Fill, which rebuilds the summary and every table row from comparison_.differences. OnApply hands
 * the selected rows to the apply function, writes the camera values it returns back into those
 * differences, drops the ones that now match the file and calls Fill again, so row i of the table
 * always stands for differences[i]. OnSave writes the remaining differences, one DifferenceText
 * line each, through an AtomicFileWriter to a file the user chooses.
 */
#include "files/qt/CSettingsCompareDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "files/core/TextFile.h"
#include "resources/DialogTemplate.h"
#include "settings/SettingsRegistry.h"
#include "ui/qt/FileChoice.h"
#include "ui/qt/ToolServices.h"

namespace tx {
namespace {

// Order of the table's columns; kColumns counts them and sizes both the table and the cells array
// that Fill builds for each row.
enum Column { kName, kLabel, kPage, kFileValue, kCameraValue, kColumns };

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

// The button pointers must be set before Fill runs, because Fill enables and disables them; that
// is why Fill is the constructor's last step.
CSettingsCompareDialog::CSettingsCompareDialog(ToolServices& services, std::string path,
                                               SettingsComparison comparison, ApplyFunction apply,
                                               QWidget* parent)
    : QDialog(parent),
      services_(services),
      path_(std::move(path)),
      comparison_(std::move(comparison)),
      apply_(std::move(apply)) {
    setWindowTitle(QStringLiteral("Compare with file"));
    auto* layout = new QVBoxLayout(this);
    summary_ = new QLabel(this);
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(summary_);

    table_ = new QTableWidget(0, kColumns, this);
    table_->setAccessibleName(QStringLiteral("Differences"));
    table_->setHorizontalHeaderLabels({QStringLiteral("Parameter"), QStringLiteral("Label"),
                                       QStringLiteral("Page"), QStringLiteral("File value"),
                                       QStringLiteral("Camera value")});
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(kLabel, QHeaderView::Stretch);
    table_->setMinimumWidth(560);
    layout->addWidget(table_);

    auto* buttons = new QDialogButtonBox(this);
    applyButton_ =
        buttons->addButton(QStringLiteral("&Apply file values"), QDialogButtonBox::ActionRole);
    saveButton_ =
        buttons->addButton(QStringLiteral("&Save as\u2026"), QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    applyButton_->setAccessibleName(QStringLiteral("Apply file values to the selected rows"));
    saveButton_->setAccessibleName(QStringLiteral("Save the differences as a text file"));
    layout->addWidget(buttons);

    connect(applyButton_, &QPushButton::clicked, this, &CSettingsCompareDialog::OnApply);
    connect(saveButton_, &QPushButton::clicked, this, &CSettingsCompareDialog::OnSave);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Apply is enabled only while at least one row is selected; Fill also disables it after
    // rebuilding the rows.
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { applyButton_->setEnabled(table_->selectionModel()->hasSelection()); });
    Fill();
}

int CSettingsCompareDialog::DoModal() {
    return exec();
}

// Uses the same label and page name that the table shows for the control, so the saved text names
// each parameter as the dialog does.
std::string CSettingsCompareDialog::DifferenceText(const SettingsDifference& difference) const {
    const ControlLabel label = LabelOfControl(difference.page, difference.ctrlId);
    return difference.Text(label.label, label.dialog);
}

void CSettingsCompareDialog::Fill() {
    const std::vector<SettingsDifference>& differences = comparison_.differences;
    QString summary = Text(path_) + QLatin1Char('\n');
    if (differences.empty()) {
        summary += QStringLiteral("The camera holds every value of the file (%1 compared).")
                       .arg(comparison_.compared);
    } else {
        summary += QStringLiteral("%1 of %2 values differ from the camera's.")
                       .arg(differences.size())
                       .arg(comparison_.compared);
    }
    // Skipped and malformed lines are counted together: 2 skipped and 1 malformed give "3 lines of
    // the file were not compared"; with none, the sentence is left out.
    if (const int notCompared = comparison_.skipped + comparison_.malformed; notCompared > 0) {
        summary += QStringLiteral(
                       " %1 lines of the file were not compared: they are not "
                       "applied in this mode or to this model, or hold no value.")
                       .arg(notCompared);
    }
    summary_->setText(summary);

    // The selection is cleared before the rows are rebuilt, since after OnApply removes rows an
    // old row number would point at another difference.
    table_->clearSelection();
    table_->setRowCount(static_cast<int>(differences.size()));
    for (int row = 0; row < table_->rowCount(); ++row) {
        const SettingsDifference& d = differences[static_cast<std::size_t>(row)];
        const ControlLabel label = LabelOfControl(d.page, d.ctrlId);
        const std::string cells[kColumns] = {d.name, label.label, label.dialog, d.FileValue(),
                                             d.CameraValue()};
        for (int c = 0; c < kColumns; ++c) {
            auto* item = new QTableWidgetItem(Text(cells[c]));
            // Every cell of a row gets the same tooltip with the file's line number and text, so
            // hovering anywhere on the row shows where it came from.
            item->setToolTip(
                QStringLiteral("Line %1 of the file: %2").arg(d.line).arg(Text(d.FileLine())));
            table_->setItem(row, c, item);
        }
    }
    table_->resizeColumnsToContents();
    applyButton_->setEnabled(false);
    // Saving is offered only when there is at least one difference to write.
    saveButton_->setEnabled(!differences.empty());
}

void CSettingsCompareDialog::OnApply() {
    std::vector<SettingsDifference>& differences = comparison_.differences;
    // A std::set orders the selected row numbers ascending, so the lines go to the apply function
    // in table order and each row still indexes differences.
    std::set<std::size_t> chosen;
    for (const QModelIndex& index : table_->selectionModel()->selectedRows()) {
        chosen.insert(static_cast<std::size_t>(index.row()));
    }
    std::vector<SettingsDifference> lines;
    for (std::size_t row : chosen) {
        lines.push_back(differences[row]);
    }
    // With nothing selected, the apply function is not called and the list is left as it is.
    if (lines.empty()) {
        return;
    }
    const AfterApply after = apply_(lines);
    // What the camera took now matches the file and leaves the list; the rest shows what it
    // holds now.
    for (std::size_t row : chosen) {
        SettingsDifference& d = differences[row];
        // A non-numeric difference compares the model name, so it takes the model reported after
        // applying; a numeric one is updated only when its control was read back, otherwise it
        // keeps its earlier camera value.
        if (!d.numeric) {
            d.cameraText = after.model;
        } else if (const auto value = after.values.find(d.ctrlId); value != after.values.end()) {
            d.cameraNumber = value->second;
            d.cameraRead = true;
        }
    }
    // A row leaves the list when the camera now holds the file's value; a numeric one also needs a
    // successful read. With file value 5, a read-back 5 removes the row, while a read-back 4 or an
    // unread control keeps it.
    differences.erase(std::remove_if(differences.begin(), differences.end(),
                                     [](const SettingsDifference& d) {
                                         return d.numeric
                                                    ? d.cameraRead && d.cameraNumber == d.fileNumber
                                                    : d.cameraText == d.fileText;
                                     }),
                      differences.end());
    // Rebuilds the table from the shortened list, which also clears the selection and disables
    // Apply.
    Fill();
}

void CSettingsCompareDialog::OnSave() {
    FileRequest request;
    request.kind = FileRequest::Kind::Save;
    request.caption = "Save As";
    // The save dialog starts in the folder remembered under kCameraFilePath; this save does not
    // store the chosen folder back.
    services_.core.settings.ReadFolder(kCameraFilePath, request.folder);
    request.filter = "Text file (*.txt)";
    request.defaultSuffix = "txt";
    const std::optional<std::string> path =
        ChooseFile(services_.platform.GetPrompter(), services_.platform, this, request);
    if (!path) {
        return;
    }
    AtomicFileWriter writer(*path);
    // The target is checked before any text is collected; when it cannot be written, nothing is
    // written and the writer is discarded on return.
    if (!OpenForWriting(writer, services_.platform, FileKind::CameraFile)) {
        return;
    }
    for (const SettingsDifference& d : comparison_.differences) {
        writer.WriteLine(DifferenceText(d));
    }
    // Commit puts the whole file in place or leaves the target untouched.
    CommitWriting(writer, services_.platform, FileKind::CameraFile);
}

}  // namespace tx
