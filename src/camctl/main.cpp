#include <string>
#include <vector>

#include "CamCtl.h"

int main(int argc, char** argv) {
    return tx::RunCamCtl(std::vector<std::string>(argv + 1, argv + argc));
}
