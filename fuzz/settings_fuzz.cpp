// The saved-settings reader: whatever the settings file holds (edited by hand, left by another
// program, cut short), the values read are in range and nothing overflows.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "SilentPlatform.h"
#include "camera/CoreServices.h"
#include "platform/Clock.h"
#include "settings/SettingsRegistry.h"
#include "support/MemorySettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One "key=value" a line; a key that is a number picks the saved value of that index.
    txtest::MemorySettingsStore store;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string line = text.substr(start, end - start);
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos) {
            std::string key = line.substr(0, eq);
            if (!key.empty() && key.size() < 3 &&
                key.find_first_not_of("0123456789") == std::string::npos) {
                key = tx::SettingsRegistry::ValueName(std::atoi(key.c_str()));
            }
            store.values[key] = line.substr(eq + 1);
        }
        start = end + 1;
    }

    txfuzz::SilentPlatform platform;
    tx::FakeClock clock;
    tx::CoreServices core(platform, clock, store);
    core.BeginRun();
    const tx::LinkSettings link = core.link.Settings();
    if (link.baudRate <= 0 || link.comPortIndex < 0 || link.comPortIndex > 15 ||
        link.cl2000Index < 0 || link.cl2001Index < 0 || link.clV11Index < 0) {
        std::abort();
    }
    const int mode = core.ControlMode();
    if (mode != 0 && mode != 1) {
        std::abort();
    }
    core.link.GetBaudRateIndex();
    core.link.GetPortIndex();
    for (int index = -1; index <= tx::kSettingCount; ++index) {
        int value = 0;
        core.settings.ReadInt(index, 7, value);
    }
    core.settings.SerialDevicePath("COM" + std::to_string(link.comPortIndex + 1));
    core.settings.PreviousShutdownWasClean();
    core.EndRun();
    return 0;
}
