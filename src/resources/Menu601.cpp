// Menu 601, the main dialog's menu bar. "Utility(&U)" must stay the third popup: the main
// dialog enables and grays it by position. Beside each text: the desktop's usual key for the
// command, and whether the command opens a dialog before or instead of acting (a file, a flash
// area, an id, the link, the about box): the desktop marks those with "…".

#include <string>
#include <utility>
#include <vector>

#include "resources/DialogTables.h"

namespace tx::tables {

namespace {

// A command: its id and text, the desktop's usual key for it, and whether it opens a dialog.
MenuItemTemplate Command(int id, std::string text, std::string key = {}, bool asks = false) {
    MenuItemTemplate item;
    item.commandId = id;
    item.text = std::move(text);
    item.shortcut = std::move(key);
    item.asks = asks;
    return item;
}

MenuItemTemplate Asks(int id, std::string text, std::string key = {}) {
    return Command(id, std::move(text), std::move(key), true);
}

MenuItemTemplate Popup(std::string text, std::vector<MenuItemTemplate> items) {
    MenuItemTemplate popup;
    popup.text = std::move(text);
    popup.items = std::move(items);
    return popup;
}

}  // namespace

MenuTemplate Menu601() {
    MenuTemplate m;
    m.resourceId = kMainMenuId;
    m.popups = {
        Popup("File(&F)",
              {
                  Asks(32781, "&Open", "Ctrl+O"),
                  Popup("&Save as",
                        {Asks(32786, "All Data", "Ctrl+S"), Asks(32787, "Shipping Data")}),
                  Command(32794, "Compare with file\u2026"),
                  Command(kIdCancel, "E&xit", "Ctrl+Q"),
              }),
        Popup("Settings(&S)",
              {
                  Command(32775, "&Reload", "F5"),
                  Asks(32777, "&Load settings"),
                  Asks(32776, "&Store settings"),
              }),
        Popup("Utility(&U)",
              {
                  Asks(32773, "Edit user id"),
                  Asks(32778, "Edit camera id"),
              }),
        Popup("LUT(&L)",
              {
                  Asks(32779, "&Open LUT file"),
                  Asks(32780, "&Save LUT file"),
                  Command(32784, "&Load all LUT table"),
              }),
        Popup("Help(&H)",
              {
                  Asks(32774, "&About this application"),
                  Asks(32785, "&Open Communication Dialog"),
              }),
        Popup("Sequence(&Q)",
              {
                  Asks(32793, "&Open Sequence File"),
                  Asks(32792, "&Save Sequence File"),
              }),
    };
    return m;
}

}  // namespace tx::tables
