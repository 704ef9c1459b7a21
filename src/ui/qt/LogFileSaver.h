#pragma once
// Saving the terminal's log or the message list to a text file of the user's choice: the save
// dialog starts in the folder of the last log written, an existing file is replaced only after
// the user says Yes, and the file is written whole or not at all.

#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace tx {

class ToolServices;

struct LogFileChoice {
    std::string filter;  // Qt form: "txt file (*.txt)"
    std::string defaultSuffix;
};

// The path written, or nothing when the user cancelled or declined, or the write failed (then
// a message names the file and the reason). Each line is followed by a line feed.
std::optional<std::string> SaveLinesToChosenFile(ToolServices& services, QWidget* parent,
                                                 const LogFileChoice& choice,
                                                 const std::vector<std::string>& lines);

}  // namespace tx
