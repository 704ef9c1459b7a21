/*
 * Lists where a camera may be found, without opening anything. It gathers the serial devices found
 * by probing the system and the COM port names of services.comPort, each with the device path the
 * settings give for it. It also gathers the ports of each of the three Camera Link transport
 * generations. All of this is printed either as text or as one JSON document.
 */
#include "PortsCommand.h"

#include <cstdio>
#include <string>
#include <vector>

#include "CamCtl.h"
#include "Json.h"
#include "camera/CoreServices.h"
#include "link/ClLibrary.h"
#include "link/qt/SerialDevices.h"

namespace tx {
namespace {

// `mode` is the link mode constant of the generation. `ports` are in the transport's own index
// order, which is the number the text output prints.
struct CameraLinkPorts {
    int mode;
    std::vector<std::string> ports;
};

// Each generation lists its ports anew, as the communication dialog's port list does.
std::vector<CameraLinkPorts> CameraLinkLibraries(CoreServices& services) {
    std::vector<CameraLinkPorts> found;
    const struct {
        int mode;
        Transport* transport;
    } generations[] = {{ModeCameraLink2000, services.cameraLink2000.get()},
                       {ModeCameraLink2001, services.cameraLink2001.get()},
                       {ModeCameraLinkV11, services.cameraLinkV11.get()}};
    // Every generation gets an entry even when it has no ports. The text then says "none found"
    // and the JSON has an empty array.
    for (const auto& generation : generations) {
        CameraLinkPorts entry{generation.mode, {}};
        const int count = generation.transport->PortCount();
        for (int i = 0; i < count; ++i) {
            entry.ports.push_back(generation.transport->PortName(i));
        }
        found.push_back(std::move(entry));
    }
    return found;
}

std::string OrDash(const std::string& text) {
    return text.empty() ? "-" : text;
}

void PrintText(const std::vector<SerialDeviceInfo>& devices,
               const std::vector<std::pair<std::string, std::string>>& comPorts,
               const std::vector<CameraLinkPorts>& libraries) {
    std::printf("Serial devices:\n");
    if (devices.empty()) {
        std::printf("  none found\n");
    }
    for (const SerialDeviceInfo& d : devices) {
        std::string about = OrDash(d.description);
        // The parentheses appear only when a manufacturer or a serial number is known, and the
        // comma only when both are. For example, an empty manufacturer with serial "42" gives "
        // (serial 42)".
        if (!d.manufacturer.empty() || !d.serialNumber.empty()) {
            about += " (" + d.manufacturer +
                     (d.manufacturer.empty() || d.serialNumber.empty() ? "" : ", ") +
                     (d.serialNumber.empty() ? "" : "serial " + d.serialNumber) + ")";
        }
        // Each line shows the path, then the stable name or "-", then the description with its
        // details.
        std::printf("  %s  %s  %s\n", d.path.c_str(), OrDash(d.stableName).c_str(), about.c_str());
    }
    std::printf("COM ports:\n");
    for (const auto& [name, device] : comPorts) {
        // The name is left-aligned in five columns, so the device paths line up.
        std::printf("  %-5s  %s\n", name.c_str(), device.c_str());
    }
    std::printf("Camera Link libraries in %s:\n", ClLibrary::Directory().c_str());
    for (const CameraLinkPorts& library : libraries) {
        std::printf("  %s:", LinkManager::ModeText(library.mode));
        if (library.ports.empty()) {
            std::printf(" none found");
        }
        std::printf("\n");
        for (std::size_t i = 0; i < library.ports.size(); ++i) {
            // The index printed is the port's position in the transport's list, counted from 0.
            std::printf("    %zu  %s\n", i, library.ports[i].c_str());
        }
    }
}

// Optional texts that are empty become null. Paths, COM names, devices and port names are always
// strings.
QJsonObject Json(const std::vector<SerialDeviceInfo>& devices,
                 const std::vector<std::pair<std::string, std::string>>& comPorts,
                 const std::vector<CameraLinkPorts>& libraries) {
    QJsonArray serial;
    for (const SerialDeviceInfo& d : devices) {
        serial.append(QJsonObject{{"path", JsonText(d.path)},
                                  {"stableName", JsonTextOrNull(d.stableName)},
                                  {"description", JsonTextOrNull(d.description)},
                                  {"manufacturer", JsonTextOrNull(d.manufacturer)},
                                  {"serialNumber", JsonTextOrNull(d.serialNumber)}});
    }
    QJsonArray com;
    for (const auto& [name, device] : comPorts) {
        com.append(QJsonObject{{"name", JsonText(name)}, {"device", JsonText(device)}});
    }
    QJsonArray cameraLink;
    for (const CameraLinkPorts& library : libraries) {
        QJsonArray ports;
        for (const std::string& port : library.ports) {
            ports.append(JsonText(port));
        }
        // The mode is given both as its number and as the category text that the text output
        // prints.
        cameraLink.append(QJsonObject{{"mode", library.mode},
                                      {"category", JsonText(LinkManager::ModeText(library.mode))},
                                      {"ports", ports}});
    }
    return QJsonObject{{"serialDevices", serial},
                       {"comPorts", com},
                       {"cameraLinkDirectory", JsonText(ClLibrary::Directory())},
                       {"cameraLink", cameraLink}};
}

}  // namespace

int RunPortsCommand(CoreServices& services, bool json) {
    SystemSerialDevices probe;
    const std::vector<SerialDeviceInfo> devices = probe.List();
    std::vector<std::pair<std::string, std::string>> comPorts;
    for (int i = 0; i < services.comPort.PortCount(); ++i) {
        const std::string name = services.comPort.PortName(i);
        // Each COM name is paired with the device path the settings hold for it.
        comPorts.emplace_back(name, services.settings.SerialDevicePath(name));
    }
    const std::vector<CameraLinkPorts> libraries = CameraLinkLibraries(services);
    if (json) {
        PrintJson(Json(devices, comPorts, libraries));
    } else {
        PrintText(devices, comPorts, libraries);
    }
    // Needed for the text path, because only PrintJson flushes by itself.
    std::fflush(stdout);
    return ExitOk;
}

}  // namespace tx
