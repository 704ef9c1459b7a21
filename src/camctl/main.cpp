/*
 * Checks the standard descriptors first, then passes the arguments after the program name to
 * RunCamCtl.
 */
#include <string>
#include <vector>

#include "CamCtl.h"
#include "platform/StandardDescriptors.h"

int main(int argc, char** argv) {
    if (!tx::EnsureStandardDescriptors()) {
        return tx::kExitNoStandardDescriptors;
    }
    return tx::RunCamCtl(std::vector<std::string>(argv + 1, argv + argc));
}
