/*
 * Sends a query line through the exchange and reads one integer back. The row form first maps the
 * control to its command and formats that command's query.
 */
#include "pages/PageQueries.h"

#include "model/ParamDatabase.h"
#include "pages/PageContext.h"
#include "protocol/Command.h"

namespace tx {

bool QueryLiteral(PageContext& context, const std::string& line, int& value) {
    return context.Exchange().QueryLine(line, value, PageContext::kExchangeTimeoutMs, true);
}

bool QueryRowValue(PageContext& context, int ctrlId, int& value) {
    const int cmdId = context.Params().ToCmdId(ctrlId);
    // A control with no command row sends nothing.
    if (cmdId < 0) {
        return false;
    }
    return QueryLiteral(context, Command::FormatQuery(cmdId, true), value);
}

}  // namespace tx
