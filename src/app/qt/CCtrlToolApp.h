#pragma once
// The application: builds the program-wide services on the saved settings, runs the main
// dialog modally and writes the saved settings back when it ends. The tool has no command line.

namespace tx {

class CCtrlToolApp {
  public:
    // Runs the whole tool. Returns false, as no message loop of the application follows.
    bool InitInstance();
};

}  // namespace tx
