// Menu 601, the main dialog's menu bar. "Utility(&U)" must stay the third popup: the main
// dialog enables and grays it by position. Beside each text: the desktop's usual key for the
// command, and whether the command opens a dialog before or instead of acting (a file, a flash
// area, an id, the link, the about box): the desktop marks those with "…".

#include <string>
#include <utility>
#include <vector>

#include "resources/DialogTables.h"
#include "resources/MenuIds.h"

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
                  Asks(menu::kOpen, "&Open", "Ctrl+O"),
                  Popup("&Save as", {Asks(menu::kSaveAllData, "All Data", "Ctrl+S"),
                                     Asks(menu::kSaveShippingData, "Shipping Data")}),
                  Command(menu::kCompareWithFile, "Compare with file\u2026"),
                  Command(menu::kExit, "E&xit", "Ctrl+Q"),
              }),
        Popup("Settings(&S)",
              {
                  Command(menu::kReload, "&Reload", "F5"),
                  Asks(menu::kLoadSettings, "&Load settings"),
                  Asks(menu::kStoreSettings, "&Store settings"),
              }),
        Popup("Utility(&U)",
              {
                  Asks(menu::kEditUserId, "Edit user id"),
                  Asks(menu::kEditCameraId, "Edit camera id"),
              }),
        Popup("LUT(&L)",
              {
                  Asks(menu::kOpenLutFile, "&Open LUT file"),
                  Asks(menu::kSaveLutFile, "&Save LUT file"),
                  Command(menu::kLoadAllLut, "&Load all LUT table"),
              }),
        Popup("Help(&H)",
              {
                  Asks(menu::kAbout, "&About this application"),
                  Asks(menu::kOpenCommunication, "&Open Communication Dialog"),
              }),
        Popup("Sequence(&Q)",
              {
                  Asks(menu::kOpenSequence, "&Open Sequence File"),
                  Asks(menu::kSaveSequence, "&Save Sequence File"),
              }),
    };
    return m;
}

}  // namespace tx::tables
