#pragma once
// Sequence files ("*.cam"): the parameters of all 128 sequencer entries, one per line as the
// camera takes them (SQW12=640). Saving asks the camera for every parameter of every entry;
// opening sends the file's lines to the camera as they stand.

#include <cstdint>
#include <string>

#include "files/core/FileContext.h"

namespace tx {

class AtomicFileWriter;
struct TextSource;

inline constexpr int kSequenceEntryCount = 128;
// Each query of a save waits this long.
inline constexpr std::uint32_t kSequenceQueryTimeoutMs = 2500;

// Writes entries 1 to 128 with the parameters the model has. A parameter the camera does not
// answer stops the save with a message, and no file is written; so does a stopped transfer.
FileResult WriteSequenceFile(const std::string& path, FileContext& context);
// The same into a writer that OpenForWriting has accepted, for a caller that checks the target
// before it reads the camera.
// `unanswered`, when given, receives the query a silent camera left unanswered.
FileResult WriteSequenceFile(AtomicFileWriter& writer, FileContext& context,
                             std::string* unanswered = nullptr);

// What sending a sequence file did: `skipped` counts the lines too long to be a command.
using SequenceSendSummary = LineSendSummary;

// Sends each line as it stands, with a line feed, and waits for the camera's completion; then
// the sequence page shows entry 1 through `hooks` (may be nullptr).
FileResult ReadSequence(const TextSource& source, FileContext& context, FilePageHooks* hooks,
                        SequenceSendSummary* summary = nullptr);
FileResult ReadSequenceFile(const std::string& path, FileContext& context, FilePageHooks* hooks,
                            SequenceSendSummary* summary = nullptr);
FileResult ReadSequenceText(const std::string& text, FileContext& context, FilePageHooks* hooks,
                            SequenceSendSummary* summary = nullptr);

}  // namespace tx
