/*
 * Lets the user bind each COM port name to a serial device path. The constructor lists the
 * machine's serial devices once through the probe and builds one editable list per COM name,
 * filled with every device's stable name and path. It preselects each name's stored device and
 * shows all devices in a table. On OK, accept writes only the entries that differ from what was
 * stored, in one settings batch; Cancel changes nothing.
 */
#include "dialogs/CPortMappingDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "settings/SettingsStore.h"
#include "ui/qt/ToolServices.h"

namespace tx {
namespace {

// Stored device choices are read under this prefix followed by the COM name.
constexpr const char* kDeviceKeyGroup = "SerialDevices/";
// Fields are laid out eight to a column pair: COM index 10 goes to row 2, with its label in grid
// column 2 and its field in column 3.
constexpr int kFieldsPerColumn = 8;

// Joins the non-empty description, manufacturer and serial number with commas, so a device with
// only a description shows just that.
QString Describe(const SerialDeviceInfo& device) {
    QStringList parts;
    for (const std::string& text : {device.description, device.manufacturer, device.serialNumber}) {
        if (!text.empty()) {
            parts << QString::fromStdString(text);
        }
    }
    return parts.join(QStringLiteral(", "));
}

}  // namespace

CPortMappingDialog::CPortMappingDialog(ToolServices& services, SerialDeviceProbe& probe,
                                       QWidget* parent)
    : QDialog(parent), services_(services), devices_(probe.List()) {
    setWindowTitle(QStringLiteral("COM Ports"));
    auto* root = new QVBoxLayout(this);

    auto* mapping = new QGroupBox(QStringLiteral("Device of each COM port"), this);
    auto* grid = new QGridLayout(mapping);
    for (int i = 0; i < kComCount; ++i) {
        const std::string comName = services_.core.comPort.PortName(i);
        const QString name = QString::fromStdString(comName);
        auto* label = new QLabel(name, mapping);
        auto* field = new QComboBox(mapping);
        field->setEditable(true);
        field->setObjectName(name);
        field->setAccessibleName(name);
        field->setMinimumContentsLength(24);
        field->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        label->setBuddy(field);
        // The stable name first: it still names the same adapter after it is plugged again.
        for (const SerialDeviceInfo& device : devices_) {
            for (const std::string& path : {device.stableName, device.path}) {
                if (!path.empty()) {
                    field->addItem(QString::fromStdString(path));
                    // Each entry carries the device's description as its tooltip, and a device
                    // with both names adds two entries.
                    field->setItemData(field->count() - 1, Describe(device), Qt::ToolTipRole);
                }
            }
        }
        std::string& stored = stored_[static_cast<std::size_t>(i)];
        // A COM name with no stored device shows an empty field.
        stored = services_.store.Read(kDeviceKeyGroup + comName).value_or(std::string());
        field->setCurrentText(QString::fromStdString(stored));
        // Left empty, the COM name keeps its default device.
        field->lineEdit()->setPlaceholderText(
            QStringLiteral("/dev/ttyS%1 (default)").arg(QString::number(i)));
        fields_[static_cast<std::size_t>(i)] = field;
        const int column = (i / kFieldsPerColumn) * 2;
        grid->addWidget(label, i % kFieldsPerColumn, column);
        grid->addWidget(field, i % kFieldsPerColumn, column + 1);
    }
    root->addWidget(mapping);

    auto* present = new QGroupBox(QStringLiteral("Serial devices on this computer"), this);
    auto* presentLayout = new QVBoxLayout(present);
    table_ = new QTreeWidget(present);
    table_->setAccessibleName(QStringLiteral("Serial devices on this computer"));
    table_->setRootIsDecorated(false);
    table_->setHeaderLabels({QStringLiteral("Device"), QStringLiteral("Stable name"),
                             QStringLiteral("Description"), QStringLiteral("Manufacturer"),
                             QStringLiteral("Serial number")});
    for (const SerialDeviceInfo& device : devices_) {
        auto* row = new QTreeWidgetItem(table_);
        const std::string columns[] = {device.path, device.stableName, device.description,
                                       device.manufacturer, device.serialNumber};
        for (int c = 0; c < 5; ++c) {
            row->setText(c, QString::fromStdString(columns[c]));
        }
    }
    // An empty device list still gets one row saying so, rather than a blank table.
    if (devices_.empty()) {
        auto* row = new QTreeWidgetItem(table_);
        row->setText(0, QStringLiteral("(no serial device found)"));
    }
    table_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    presentLayout->addWidget(table_);
    root->addWidget(present, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPortMappingDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    root->addWidget(buttons);
}

int CPortMappingDialog::DoModal() {
    return exec();
}

QComboBox* CPortMappingDialog::DeviceField(int comIndex) const {
    return comIndex >= 0 && comIndex < kComCount ? fields_[static_cast<std::size_t>(comIndex)]
                                                 : nullptr;
}

void CPortMappingDialog::accept() {
    // The changed names are saved together.
    const SettingsRegistry::Batch batch(services_.core.settings);
    for (int i = 0; i < kComCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        // Surrounding blanks are trimmed, so " /dev/ttyS0 " compares equal to a stored
        // "/dev/ttyS0".
        const std::string chosen = fields_[index]->currentText().trimmed().toStdString();
        if (chosen != stored_[index] && services_.core.settings.SetSerialDevicePath(
                                            services_.core.comPort.PortName(i), chosen)) {
            // stored_ changes only when the settings accepted the new path; a refused value leaves
            // it as it was.
            stored_[index] = chosen;
        }
    }
    // The dialog is accepted even when some path was refused.
    QDialog::accept();
}

}  // namespace tx
