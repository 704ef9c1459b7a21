#pragma once
// Queries that the page rules compose as their own lines: the answer's value is taken whatever
// name it carries, and a time-out marks the link offline.

#include <string>

namespace tx {

class PageContext;

// Sends `line` (CR LF included); false when no line came back in time.
bool QueryLiteral(PageContext& context, const std::string& line, int& value);
// The query of the command bound to the control's database row.
bool QueryRowValue(PageContext& context, int ctrlId, int& value);

}  // namespace tx
