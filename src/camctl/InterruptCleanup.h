#pragma once
// SIGINT, SIGTERM and SIGHUP end tx-camctl as they would without a handler, but first remove
// the temporary file of a save being put in place, so that none is left beside its target.

namespace tx {

// Holds the handlers for as long as it lives; the earlier ones come back afterwards.
class InterruptCleanup {
  public:
    InterruptCleanup();
    ~InterruptCleanup();
    InterruptCleanup(const InterruptCleanup&) = delete;
    InterruptCleanup& operator=(const InterruptCleanup&) = delete;
};

}  // namespace tx
