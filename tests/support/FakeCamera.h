#pragma once
// The camera of the unit tests that need one without the simulator's rules: it completes every
// write and keeps what it was sent, and answers a query with what it keeps. "NAME=v" answers
// "NAME?", "NAME=i,v" answers "NAME?i"; what it was never sent reads 0. A test may have it
// refuse a name (the answer is "NAME refused") or give a query answers of its own, one per
// query, where an empty answer is silence.

#include <deque>
#include <map>
#include <set>
#include <string>

#include "support/ScriptedCore.h"

namespace txtest {

class FakeCamera {
  public:
    // Answers every line the core sends from now on, until the test sets another responder. The
    // core keeps a reference: a test declares the camera before the core or context it serves.
    void Attach(ScriptedCore& core) {
        core.com.responder = [this](const std::string& sent) { return Answer(sent); };
    }

    std::string Answer(const std::string& sent) {
        const std::string line = sent.substr(0, sent.find('\r'));
        const auto sep = line.find_first_of("=?");
        const std::string name = line.substr(0, sep);
        if (refused.count(name) != 0) {
            return name + " refused\r\n";
        }
        const std::string arg = sep == std::string::npos ? std::string() : line.substr(sep + 1);
        if (sep != std::string::npos && line[sep] == '=') {
            const auto comma = arg.find(',');
            if (comma == std::string::npos) {
                values[name] = arg;
            } else {
                values[name + "?" + arg.substr(0, comma)] = arg.substr(comma + 1);
            }
            return "COMPLETE\r\n";
        }
        const auto scripted = queued.find(name);
        if (scripted != queued.end() && !scripted->second.empty()) {
            const std::string reply = scripted->second.front();
            scripted->second.pop_front();
            return reply.empty() ? std::string() : name + "=" + reply + "\r\n";
        }
        const auto value = values.find(arg.empty() ? name : name + "?" + arg);
        return name + "=" + (value != values.end() ? value->second : "0") + "\r\n";
    }

    std::map<std::string, std::string> values;
    std::set<std::string> refused;
    std::map<std::string, std::deque<std::string>> queued;
};

}  // namespace txtest
