#pragma once
// LUT data files ("*.csv"): the three look-up tables as comma-separated text. A header line
// "GammaData (R G B)", then one line per entry, red, green and blue. The reader is laxer than
// the writer: only digits and commas count.

#include <string>

#include "files/core/FileContext.h"
#include "lut/core/LutTable.h"

namespace tx {

class AtomicFileWriter;
class Platform;
struct TextSource;

// Writes the header and entries 0 to 255 of the three tables.
FileResult WriteLutDataFile(const std::string& path, const LutTables& tables, Platform& platform);
// The same into a writer that OpenForWriting has accepted, for a caller that checks the target
// before it reads the camera.
FileResult WriteLutDataFile(AtomicFileWriter& writer, const LutTables& tables, Platform& platform);

// Stores each data line's three values in entry L of the three tables; entries the file does
// not reach keep their values. Values above 4095 are stored as 4095 (the first such value of the
// file is reported). A format error ("Invaild line format", "Invaild data count format", "Too
// many data") ends the reading at once with FormatError; the lines before it stay stored.
// `dataLines`, when given, receives the number of data lines stored.
FileResult ReadLutData(const TextSource& source, LutTables& tables, Platform& platform,
                       int* dataLines = nullptr);
FileResult ReadLutDataFile(const std::string& path, LutTables& tables, Platform& platform,
                           int* dataLines = nullptr);
FileResult ReadLutDataText(const std::string& text, LutTables& tables, Platform& platform,
                           int* dataLines = nullptr);

}  // namespace tx
