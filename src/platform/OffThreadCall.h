#pragma once
// A call into code that may block for long, such as a grabber maker's library opening its port:
// it runs on a thread of its own while the calling thread waits for its end, letting the window
// system in meanwhile. A tool that is ending waits no longer: the call is left to end by itself,
// so it may touch only what it owns.

#include <functional>

namespace tx {

class Platform;

// Runs `call` on a thread of its own and waits for its end, with the window system's turns
// (Platform::KeepWindowsAlive); true once it has ended. False when the tool began to end first:
// `call` goes on alone, and `orphaned` runs after it on its thread, to release what it got.
// Where no thread can be had, `call` runs on this one.
bool CallOffThread(Platform& platform, std::function<void()> call,
                   std::function<void()> orphaned = {});

}  // namespace tx
