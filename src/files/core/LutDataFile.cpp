/*
 * Reads and writes the three LUT tables as comma-separated text. ReadLutData opens a TextSource,
 * either a file or a string, and skips its header line unchecked. It then splits each later line
 * into three digit fields, clamps each value to kLutMaxLevel and stores it in the next entry,
 * stopping at the first format error. Writing goes through AtomicFileWriter: OpenForWriting checks
 * the target first, the header and all kLutEntries lines are written, and CommitWriting puts the
 * file in place.
 */
#include "files/core/LutDataFile.h"

#include <array>

#include "files/core/TextFile.h"
#include "platform/Platform.h"
#include "protocol/Command.h"

namespace tx {
namespace {

constexpr const char* kHeader = "GammaData (R G B)";
// A longer line cannot be a data line; it is refused whole.
constexpr std::size_t kLineLimit = 126;

void ShowError(Platform& platform, const std::string& text) {
    platform.MessageBox(text, {}, MsgIcon::Stop, MsgButtons::Ok);
}

// Fields means exactly two commas. LineFormat means fewer commas, or an overlong line. CountFormat
// means a third comma was met.
enum class LineVerdict { Fields, LineFormat, CountFormat };

// Digits build the current field, a comma ends it, anything else is ignored.
LineVerdict SplitFields(const std::string& line, std::array<std::string, 3>& fields) {
    // The comma count is also the index of the field being built, which is why the third comma
    // returns before index 3 could be used.
    int commas = 0;
    for (char c : line) {
        if (c >= '0' && c <= '9') {
            fields[static_cast<std::size_t>(commas)].push_back(c);
        } else if (c == ',') {
            if (++commas == 3) {
                return LineVerdict::CountFormat;
            }
        }
    }
    // For example, "12, a34 ,5" gives "12", "34" and "5", and "1 2 3" or an empty line gives
    // LineFormat, which ends the reading.
    return commas == 2 ? LineVerdict::Fields : LineVerdict::LineFormat;
}

}  // namespace

FileResult ReadLutData(const TextSource& source, LutTables& tables, Platform& platform,
                       int* dataLines) {
    LineReader reader(kLineLimit);
    if (!source.Open(reader)) {
        ShowCannotOpen(platform, FileKind::LutData, source.path, reader.Error());
        return FileResult::CannotOpen;
    }
    std::string line;
    // A source with nothing after the header stores no entries and returns Done with zero data
    // lines.
    reader.Next(line);  // the header, not checked
    int entry = 0;
    bool reportedRange = false;
    FileResult result = FileResult::Done;
    while (reader.Next(line)) {
        std::array<std::string, 3> fields;
        const LineVerdict verdict =
            reader.Overlong() ? LineVerdict::LineFormat : SplitFields(line, fields);
        if (verdict == LineVerdict::CountFormat) {
            ShowError(platform, "Invaild data count format");
            result = FileResult::FormatError;
            break;
        }
        if (verdict == LineVerdict::LineFormat) {
            ShowError(platform, "Invaild line format");
            result = FileResult::FormatError;
            break;
        }
        // One data line more than kLutEntries is an error, checked before anything of that line is
        // stored.
        if (entry >= kLutEntries) {
            ShowError(platform, "Too many data");
            result = FileResult::FormatError;
            break;
        }
        for (int colour = 0; colour < kLutColours; ++colour) {
            // Digits only, 0 for none; a long run saturates instead of wrapping.
            int value = TextToInt(fields[static_cast<std::size_t>(colour)]);
            if (value > kLutMaxLevel) {
                // Only the file's first out-of-range value is reported, with `entry` counted from
                // 0: 5000 on the second data line gives "Line(1) : Value(5000)". Every such value
                // is still clamped.
                if (!reportedRange) {
                    reportedRange = true;
                    ShowError(platform, "Invalid data value: Line(" + std::to_string(entry) +
                                            ") : Value(" + std::to_string(value) + ")");
                }
                value = kLutMaxLevel;
            }
            tables[static_cast<std::size_t>(colour)][static_cast<std::size_t>(entry)] = value;
        }
        ++entry;
    }
    // Set on every path after opening, so after a format error it counts the lines stored before
    // it.
    if (dataLines != nullptr) {
        *dataLines = entry;
    }
    return result;
}

FileResult WriteLutDataFile(const std::string& path, const LutTables& tables, Platform& platform) {
    // The target is checked and reported here, and the writing itself is shared with the overload
    // below.
    AtomicFileWriter writer(path);
    if (!OpenForWriting(writer, platform, FileKind::LutData)) {
        return FileResult::CannotOpen;
    }
    return WriteLutDataFile(writer, tables, platform);
}

FileResult WriteLutDataFile(AtomicFileWriter& writer, const LutTables& tables, Platform& platform) {
    writer.WriteLine(kHeader);
    for (int i = 0; i < kLutEntries; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Each entry is written as red,green,blue in decimal with no blanks, such as "0,0,0".
        writer.WriteLine(std::to_string(tables[0][at]) + "," + std::to_string(tables[1][at]) + "," +
                         std::to_string(tables[2][at]));
    }
    return CommitWriting(writer, platform, FileKind::LutData);
}

FileResult ReadLutDataFile(const std::string& path, LutTables& tables, Platform& platform,
                           int* dataLines) {
    return ReadLutData(TextSource::File(path), tables, platform, dataLines);
}

FileResult ReadLutDataText(const std::string& text, LutTables& tables, Platform& platform,
                           int* dataLines) {
    return ReadLutData(TextSource::Memory(text), tables, platform, dataLines);
}

}  // namespace tx
