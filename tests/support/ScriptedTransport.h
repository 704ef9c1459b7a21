/*
 * Write records each text and, when a responder is set, feeds its answer into pending at once, so
 * the next Take finds it. Open, SetBaudRate and Close log each call, and the first two return
 * openResult and baudResult as the test sets them. With waitsInTake the transport offers no
 * arrival signal and reports -1 waiting, so a reader must poll Take; otherwise arrival_ is raised
 * when bytes come or the device goes away.
 */
#pragma once
// A transport whose camera is a function from a sent text to the bytes it answers; bytes are
// there at once. Records what was opened and written.

#include <functional>
#include <string>
#include <vector>

#include "link/Transport.h"
#include "platform/Clock.h"

namespace txtest {

class ScriptedTransport : public tx::Transport {
  public:
    using Responder = std::function<std::string(const std::string& sent)>;

    explicit ScriptedTransport(int portCount = 16, bool waitsInTake = false)
        : portCount_(portCount), waitsInTake_(waitsInTake) {}

    bool Open(int portIndex, int baudRate) override {
        opens.push_back({portIndex, baudRate});
        // Opening clears gone, so a test can bring the device back after GoAway.
        gone = false;
        isOpen = openResult;
        return openResult;
    }
    bool SetBaudRate(int baudRate) override {
        baudRates.push_back(baudRate);
        return baudResult;
    }
    void Close() override {
        ++closes;
        isOpen = false;
    }
    int Take(std::uint8_t* dest, int count, std::uint32_t timeoutMs) override {
        ++takes;
        takeTimeouts.push_back(timeoutMs);
        int copied = 0;
        // Never blocks: with nothing pending it returns 0 at once, and the time-out is only
        // recorded.
        while (copied < count && !pending.empty()) {
            dest[copied++] = static_cast<std::uint8_t>(pending.front());
            pending.erase(pending.begin());
        }
        return copied;
    }
    bool Write(const std::uint8_t* bytes, int count, std::uint32_t) override {
        // A gone device refuses the write before recording it, so written holds only texts the
        // camera took and the responder is not asked.
        if (gone) {
            return false;
        }
        std::string text(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(count));
        written.push_back(text);
        if (responder) {
            Feed(responder(text));
        }
        return true;
    }
    int PortCount() override { return portCount_; }
    std::string PortName(int index) override { return "port" + std::to_string(index); }
    tx::ArrivalSignal* Arrival() override { return waitsInTake_ ? nullptr : &arrival_; }
    int Waiting() override { return waitsInTake_ ? -1 : static_cast<int>(pending.size()); }
    bool Gone() const override { return gone; }
    std::string DeviceName() const override { return "scripted port"; }

    // The device goes away: what is pending can still be taken, nothing more comes.
    void GoAway() {
        gone = true;
        arrival_.Notify();
    }

    void Feed(const std::string& bytes) {
        pending += bytes;
        // An empty answer, as from a silent camera, raises no arrival.
        if (!bytes.empty()) {
            arrival_.Notify();
        }
    }

    struct OpenCall {
        int portIndex;
        int baudRate;
    };
    std::vector<OpenCall> opens;
    std::vector<int> baudRates;
    std::vector<std::string> written;
    std::string pending;
    Responder responder;
    bool openResult = true;
    bool baudResult = true;
    bool isOpen = false;
    bool gone = false;
    int closes = 0;
    int takes = 0;
    std::vector<std::uint32_t> takeTimeouts;

  private:
    int portCount_;
    bool waitsInTake_;
    tx::ArrivalSignal arrival_;
};

}  // namespace txtest
