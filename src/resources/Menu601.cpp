// Menu 601, the main dialog's menu bar. "Utility(&U)" must stay the third popup: the main
// dialog enables and grays it by position.

#include "resources/DialogTables.h"

namespace tx::tables {

MenuTemplate Menu601() {
    MenuTemplate m;
    m.resourceId = kMainMenuId;
    m.popups = {
        {0,
         "File(&F)",
         {
             {32781, "&Open", {}},
             {0, "&Save as", {{32786, "All Data", {}}, {32787, "Shipping Data", {}}}},
             {32794, "Compare with file\u2026", {}},
             {kIdCancel, "E&xit", {}},
         }},
        {0,
         "Settings(&S)",
         {
             {32775, "&Reload", {}},
             {32777, "&Load settings", {}},
             {32776, "&Store settings", {}},
         }},
        {0,
         "Utility(&U)",
         {
             {32773, "Edit user id", {}},
             {32778, "Edit camera id", {}},
         }},
        {0,
         "LUT(&L)",
         {
             {32779, "&Open LUT file", {}},
             {32780, "&Save LUT file", {}},
             {32784, "&Load all LUT table", {}},
         }},
        {0,
         "Help(&H)",
         {
             {32774, "&About this application", {}},
             {32785, "&Open Communication Dialog", {}},
         }},
        {0,
         "Sequence(&Q)",
         {
             {32793, "&Open Sequence File", {}},
             {32792, "&Save Sequence File", {}},
         }},
    };
    return m;
}

}  // namespace tx::tables
