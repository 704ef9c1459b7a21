#pragma once
// The core wired to the simulated camera's engine in the same process: every line the core
// sends is answered by the engine at once, on a fake clock. What the camera received is the
// transport's record of written texts.

#include <string>
#include <vector>

#include "camera/CameraModel.h"
#include "engine/CameraEngine.h"
#include "files/core/FileContext.h"
#include "model/ParamDatabase.h"
#include "support/ScriptedCore.h"

namespace txtest {

struct SimCore : ScriptedCore {
    explicit SimCore(const std::string& modelName = "TX-7340C-NRLX") : engine(modelName) {
        com.responder = [this](const std::string& sent) -> std::string {
            std::string line = sent;
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
                line.pop_back();
            }
            if (silent) {
                return {};
            }
            const txsim::Reply reply = engine.Handle(line);
            return reply.answered ? reply.line + "\r\n" : std::string();
        };
    }

    tx::FileContext Context(int controlMode = 0) {
        return tx::FileContext{command, link, status, params, model, platform, clock, controlMode};
    }

    // Each text the core sent, without its line end.
    std::vector<std::string> Sent() const {
        std::vector<std::string> lines;
        for (std::string text : com.written) {
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
                text.pop_back();
            }
            lines.push_back(text);
        }
        return lines;
    }

    txsim::CameraEngine engine;
    tx::ParamDatabase params{platform};
    tx::CameraModel model{command, platform};
    bool silent = false;  // the camera takes every line and answers none
};

}  // namespace txtest
