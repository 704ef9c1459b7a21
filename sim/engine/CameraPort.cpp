/*
 * Simulates the serial line in front of a CameraEngine: host bytes are gathered into lines, each
 * line becomes due once its last byte has crossed the wire at the current baud rate, and the
 * engine's reply is queued byte by byte with its own due times. Due lines are handled lazily
 * whenever Write, Read or NextDueInUs runs, and Read hands out only bytes whose time has come.
 * Faults can silence, delay, garble, trickle or cut off the replies.
 */
#include "engine/CameraPort.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

#include "engine/CameraEngine.h"
#include "engine/TrafficLog.h"

namespace txsim {
namespace {

using SteadyClock = std::chrono::steady_clock;
using Time = SteadyClock::time_point;
using Micros = std::chrono::microseconds;

// A line the host never ends is cut off here; the camera then answers with an error.
constexpr std::size_t kMaxLine = 4096;
// With the overlong fault, this many '~' characters go ahead of the reply text, on top of its own
// length.
constexpr std::size_t kOverlongPrefix = 1100;

// Ten bits a byte: start bit, eight data bits, stop bit.
Micros ByteTime(int baud) {
    // At 9600 baud a byte takes 10,000,000 / 9600 = 1041 microseconds; a baud of 0 or less gives
    // zero, so bytes cost no wire time.
    return Micros(baud > 0 ? 10'000'000 / baud : 0);
}

// Repeats the pattern to the requested length, but never to fewer than eight characters, so even a
// garbled empty reply has eight.
std::string Noise(std::size_t length) {
    static constexpr std::string_view kPattern = "#%~&*@!^";
    std::string noise;
    for (std::size_t i = 0; i < std::max<std::size_t>(length, 8); ++i) {
        noise.push_back(kPattern[i % kPattern.size()]);
    }
    return noise;
}

}  // namespace

struct CameraPort::Impl {
    explicit Impl(PortOptions opts)
        : options(std::move(opts)),
          engine(options.model),
          log(options.logPath),
          baud(options.baud) {}

    struct PendingLine {
        std::string text;
        bool overflowed;
        Time arrives;
    };
    struct OutByte {
        char byte;
        Time due;
    };

    PortOptions options;
    TimeSource timeSource;
    std::mutex mutex;
    std::condition_variable changed;
    CameraEngine engine;
    TrafficLog log;
    Faults faults;
    int baud;

    std::string partial;  // the line being received
    bool partialOverflowed = false;
    std::deque<PendingLine> pending;
    std::deque<OutByte> out;
    Time rxWireFree{};
    Time txWireFree{};
    std::optional<Time> hangupAt;  // when the hang-up fault strikes, once armed
    std::optional<Time> dripNext;  // when the next trickled byte is due, once started
    std::uint32_t answered = 0;    // lines answered since the faults were set

    bool HungUp(Time now) const { return hangupAt && now >= *hangupAt; }

    // Hands every line whose wire time is over to the engine and queues the replies.
    void ProcessDue(Time now) {
        while (!pending.empty() && pending.front().arrives <= now) {
            PendingLine line = std::move(pending.front());
            pending.pop_front();
            HandleLine(line);
        }
    }

    void HandleLine(const PendingLine& line) {
        log.Received(line.text);
        // The checks run in order: silence wins over drip, drip replaces any reply, and only lines
        // that get a reply count toward silentAfter, so with silentAfter 3 every line after the
        // third answered one goes unanswered.
        if (faults.noAnswer || (faults.silentAfter > 0 && answered >= faults.silentAfter)) {
            return;
        }
        if (faults.dripMs > 0) {
            if (!dripNext) {
                dripNext = line.arrives + std::chrono::milliseconds(faults.dripMs);
            }
            return;
        }
        Reply reply;
        if (line.overflowed) {
            reply.line = "ERROR: line too long";
        } else {
            reply = engine.Handle(line.text);
        }
        if (!reply.answered) {
            return;
        }
        ++answered;
        // The reply starts no earlier than arrival plus the port's fixed delay, the late fault and
        // the engine's own working time; e.g. 50 + 0 + 300 ms puts it 350 ms after the line
        // arrived.
        Time start = line.arrives + std::chrono::milliseconds(options.replyDelayMs) +
                     std::chrono::milliseconds(faults.lateMs) +
                     std::chrono::milliseconds(reply.delayMs);
        if (!faults.unsolicited.empty()) {
            SendLine(faults.unsolicited + "\r\n", start);
            faults.unsolicited.clear();
        }
        std::string text = faults.garble ? Noise(reply.line.size()) : reply.line;
        if (faults.overlong) {
            text = std::string(kOverlongPrefix, '~') + text;
        }
        SendLine(text + (faults.noLineFeed ? "\r" : "\r\n"), start);
        // The new rate takes effect only after the reply has been queued at the old one, and never
        // while the port runs at baud 0.
        if (reply.baudAfter > 0 && baud > 0) {
            baud = reply.baudAfter;
        }
    }

    void SendLine(const std::string& wire, Time start) {
        std::string shown = wire;
        while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r')) {
            shown.pop_back();
        }
        log.Sent(shown);
        // Replies leave in the order their lines came, one after the other on the wire.
        Time t = std::max(start, baud > 0 ? txWireFree : start);
        if (!out.empty()) {
            t = std::max(t, out.back().due);
        }
        for (char c : wire) {
            t += ByteTime(baud);
            out.push_back({c, t});
        }
        txWireFree = t;
    }

    Time Now() const { return timeSource ? timeSource() : SteadyClock::now(); }

    std::optional<Time> NextEvent() const {
        std::optional<Time> next;
        if (!out.empty()) {
            next = out.front().due;
        }
        for (const std::optional<Time>& event :
             {pending.empty() ? std::optional<Time>() : pending.front().arrives, dripNext,
              hangupAt}) {
            if (event && (!next || *event < *next)) {
                next = event;
            }
        }
        return next;
    }
};

CameraPort::CameraPort(PortOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

CameraPort::~CameraPort() = default;

void CameraPort::Write(const char* data, std::size_t size) {
    std::lock_guard lock(impl_->mutex);
    Impl& p = *impl_;
    Time now = p.Now();
    if (p.HungUp(now)) {
        return;
    }
    // The hang-up clock starts with the first non-empty write after the fault is set, not when
    // SetFaults is called.
    if (p.faults.hangupMs > 0 && !p.hangupAt && size > 0) {
        p.hangupAt = now + std::chrono::milliseconds(p.faults.hangupMs);
    }
    for (std::size_t i = 0; i < size; ++i) {
        const char c = data[i];
        if (p.baud > 0) {
            // Bytes follow one another on the wire, each starting at the later of now and the end
            // of the previous one; e.g. EB? with CR LF (5 bytes) at 9600 baud on an idle line ends
            // 5 x 1041 = 5205 microseconds after now.
            p.rxWireFree = std::max(p.rxWireFree, now) + ByteTime(p.baud);
        }
        if (c != '\n') {
            // Bytes past kMaxLine are dropped, but the next LF still ends the line, which is then
            // answered with an error; a CR stays in the text until the LF arrives.
            if (p.partial.size() < kMaxLine) {
                p.partial.push_back(c);
            } else {
                p.partialOverflowed = true;
            }
            continue;
        }
        std::string text = std::move(p.partial);
        p.partial.clear();
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
        }
        p.pending.push_back(
            {std::move(text), p.partialOverflowed, p.baud > 0 ? p.rxWireFree : now});
        p.partialOverflowed = false;
    }
    p.ProcessDue(now);
    p.changed.notify_all();
}

std::size_t CameraPort::Read(char* dest, std::size_t size, std::uint32_t timeoutMs) {
    std::unique_lock lock(impl_->mutex);
    Impl& p = *impl_;
    const Time deadline = p.Now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        Time now = p.Now();
        if (p.HungUp(now)) {
            return 0;
        }
        p.ProcessDue(now);
        std::size_t count = 0;
        while (count < size && !p.out.empty() && p.out.front().due <= now) {
            dest[count++] = p.out.front().byte;
            p.out.pop_front();
        }
        while (count < size && p.dripNext && *p.dripNext <= now) {
            dest[count++] = '.';
            *p.dripNext += std::chrono::milliseconds(p.faults.dripMs);
        }
        // With an injected time source the call never blocks, because waiting could not move that
        // clock; it returns after one pass even when nothing was read.
        if (count > 0 || size == 0 || now >= deadline || p.timeSource) {
            return count;
        }
        std::optional<Time> next = p.NextEvent();
        // Sleeps until the next scheduled event or the deadline, whichever is first; Write,
        // SetFaults and WithEngine also wake it.
        p.changed.wait_until(lock, next ? std::min(*next, deadline) : deadline);
    }
}

int CameraPort::NextDueInMs() {
    const long long us = NextDueInUs();
    if (us < 0) {
        return -1;
    }
    // Microseconds are rounded up, so 1500 becomes 2 and 1 becomes 1; -1 means nothing is
    // scheduled.
    return static_cast<int>(std::min<long long>((us + 999) / 1000, INT32_MAX));
}

long long CameraPort::NextDueInUs() {
    std::lock_guard lock(impl_->mutex);
    Time now = impl_->Now();
    impl_->ProcessDue(now);
    std::optional<Time> next = impl_->NextEvent();
    if (!next) {
        return -1;
    }
    if (*next <= now) {
        return 0;
    }
    return std::chrono::ceil<std::chrono::microseconds>(*next - now).count();
}

void CameraPort::SetFaults(const Faults& faults) {
    std::lock_guard lock(impl_->mutex);
    impl_->faults = faults;
    // answered restarts at zero so silentAfter counts from the new faults; a hang-up or trickle
    // already armed stays armed unless its new setting is zero.
    impl_->answered = 0;
    if (faults.hangupMs == 0) {
        impl_->hangupAt.reset();
    }
    if (faults.dripMs == 0) {
        impl_->dripNext.reset();
    }
    impl_->changed.notify_all();
}

bool CameraPort::HungUp() {
    std::lock_guard lock(impl_->mutex);
    return impl_->HungUp(impl_->Now());
}

Faults CameraPort::CurrentFaults() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->faults;
}

int CameraPort::BaudRate() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->baud;
}

void CameraPort::SetBaudRate(int baud) {
    std::lock_guard lock(impl_->mutex);
    impl_->baud = std::max(baud, 0);
}

CameraEngine& CameraPort::Engine() {
    return impl_->engine;
}

void CameraPort::SetTimeSource(TimeSource now) {
    std::lock_guard lock(impl_->mutex);
    impl_->timeSource = std::move(now);
}

// The action runs under the port's lock, so it cannot interleave with Write or Read, and waiting
// readers are woken afterwards.
void CameraPort::WithEngine(const std::function<void(CameraEngine&)>& action) {
    std::lock_guard lock(impl_->mutex);
    action(impl_->engine);
    impl_->changed.notify_all();
}

}  // namespace txsim
