#pragma once
// The editor of which tty device stands behind each COM name (COM1 to COM16), kept in the saved
// settings' SerialDevices group. It lists the serial devices present on the machine, with their
// description, maker, serial number and stable /dev/serial/by-id/ name, so that nobody edits the
// settings file by hand. An empty choice means the COM name's default device.

#include <QDialog>
#include <array>
#include <string>
#include <vector>

#include "link/ComPortTransport.h"
#include "link/qt/SerialDevices.h"

class QComboBox;
class QTreeWidget;

namespace tx {

class ToolServices;

class CPortMappingDialog : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kComCount = ComPortTransport::kPortCount;

    CPortMappingDialog(ToolServices& services, SerialDeviceProbe& probe, QWidget* parent);

    // Runs the editor; the mapping is saved when the user confirms it.
    int DoModal();

    // The device field of COM1 (index 0) to COM16.
    QComboBox* DeviceField(int comIndex) const;
    QTreeWidget* DeviceTable() const { return table_; }

  public slots:
    void accept() override;

  private:
    ToolServices& services_;
    std::vector<SerialDeviceInfo> devices_;
    std::array<QComboBox*, kComCount> fields_{};
    // What each COM name's key held when the editor opened; only changed choices are written.
    std::array<std::string, kComCount> stored_;
    QTreeWidget* table_ = nullptr;
};

}  // namespace tx
