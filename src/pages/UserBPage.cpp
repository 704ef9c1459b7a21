#include "pages/UserBPage.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "model/CommandTable.h"
#include "model/FactoryAControls.h"
#include "model/ParamDatabase.h"
#include "model/UserAControls.h"
#include "model/UserBControls.h"
#include "pages/PageContext.h"
#include "pages/PageControls.h"
#include "pages/PageRules.h"
#include "pages/PageSet.h"
#include "platform/Platform.h"
#include "protocol/Command.h"

namespace tx {
namespace {

// A row of an index field and a data field that address one entry of a camera table.
struct TableRow {
    int readButton;
    int writeButton;
    int indexField;
    int dataField;
    int cmdId;
    std::uint32_t writeTimeoutMs;
};

// clang-format off
constexpr TableRow kTableRows[] = {
    // page "User B": the look-up tables, the white blemish addresses
    {userB::kLutRRead,       userB::kLutRWrite,       userB::kLutRIndex,       userB::kLutRData,          cmd::LUTR,   1000},
    {userB::kLutGRead,       userB::kLutGWrite,       userB::kLutGIndex,       userB::kLutGData,          cmd::LUTG,   1000},
    {userB::kLutBRead,       userB::kLutBWrite,       userB::kLutBIndex,       userB::kLutBData,          cmd::LUTB,   1000},
    {userB::kWhiteHRead,     userB::kWhiteHWrite,     userB::kWhiteHIndex,     userB::kWhiteHPosition,    cmd::BMPXW,  4000},
    {userB::kWhiteVRead,     userB::kWhiteVWrite,     userB::kWhiteVIndex,     userB::kWhiteVPosition,    cmd::BMPYW,  4000},
    // page "Factory A": the factory blemish addresses, white and black
    {factoryA::kWhiteHRead,  factoryA::kWhiteHWrite,  factoryA::kWhiteHIndex,  factoryA::kWhiteHPosition, cmd::FBMPXW, 4000},
    {factoryA::kWhiteVRead,  factoryA::kWhiteVWrite,  factoryA::kWhiteVIndex,  factoryA::kWhiteVPosition, cmd::FBMPYW, 4000},
    {factoryA::kBlackHRead,  factoryA::kBlackHWrite,  factoryA::kBlackHIndex,  factoryA::kBlackHPosition, cmd::FBMPXB, 4000},
    {factoryA::kBlackVRead,  factoryA::kBlackVWrite,  factoryA::kBlackVIndex,  factoryA::kBlackVPosition, cmd::FBMPYB, 4000},
};
// clang-format on

// The camera counts the pixels its blemish correction compensates.
struct CompensationNumber {
    int button;
    int display;
    int cmdId;
};

constexpr CompensationNumber kCompensationNumbers[] = {
    {userB::kReadCompensation, userB::kCompensationNumber, cmd::BNUM},
    {factoryA::kReadCompensationWhite, factoryA::kCompensationWhite, cmd::FBNUM},
    {factoryA::kReadCompensationBlack, factoryA::kCompensationBlack, cmd::FBBNUM},
};
constexpr std::uint32_t kCompensationTimeoutMs = 500;

// What the LUT selector's choice leaves usable: the gamma list with its label, and the button
// that opens the LUT editors. Any other choice ("Off") disables both and hides the editors.
struct LutChoice {
    int position;
    bool gamma;
    bool openTable;
};

constexpr LutChoice kLutChoices[] = {
    {1, true, false},  // "Gamma"
    {2, false, true},  // "UserLUT"
};

struct AreaGrid {
    int selectAll;
    int first;
    int last;
};

constexpr AreaGrid kAreaGrids[] = {
    {userB::kAlcSelectAll, userB::kAlcAreaFirst, userB::kAlcAreaLast},
    {userB::kAwbSelectAll, userB::kAwbAreaFirst, userB::kAwbAreaLast},
};

constexpr int kShadingCode = 0;
constexpr std::uint32_t kShadingTimeoutMs = 20000;
constexpr std::uint32_t kRecalibrateWhiteTimeoutMs = 10000;
constexpr const char* kShadingResultTitle = "Recalibrate FFC (User)";

using Page = UserBPage;

void Read(Page& page, int id) {
    page.ReadTableEntry(id);
}
void Write(Page& page, int id) {
    page.WriteTableEntry(id);
}

constexpr Trigger<Page> kButtons[] = {
    {userB::kRecalibrateShading, [](Page& page, int) { page.RecalibrateShading(); }},
    {userB::kRecalibrateWhite, [](Page& page, int) { page.RecalibrateWhite(); }},
    {userB::kWhiteHRead, Read},
    {userB::kWhiteHWrite, Write},
    {userB::kWhiteVRead, Read},
    {userB::kWhiteVWrite, Write},
    {userB::kReadCompensation, [](Page& page, int id) { page.ReadCompensationNumber(id); }},
    {userB::kLutRRead, Read},
    {userB::kLutRWrite, Write},
    {userB::kLutGRead, Read},
    {userB::kLutGWrite, Write},
    {userB::kLutBRead, Read},
    {userB::kLutBWrite, Write},
    {userB::kOpenLutTable, [](Page& page, int) { page.OpenLutTable(); }},
    {userB::kReadAlcStatus, [](Page& page, int) { page.ReadAlcStatus(); }},
};

constexpr Trigger<Page> kBeforeListChange[] = {
    {userB::kLutSelector, [](Page& page, int) { page.ApplyLutSelectorRule(); }},
};

// The index and data fields of the LUT entries and the white blemish addresses: they hold what
// "Read" showed and "Write" sends.
constexpr int kHeldFields[] = {
    userB::kWhiteHIndex, userB::kWhiteHPosition, userB::kWhiteVIndex, userB::kWhiteVPosition,
    userB::kLutRIndex,   userB::kLutRData,       userB::kLutGIndex,   userB::kLutGData,
    userB::kLutBIndex,   userB::kLutBData,
};

}  // namespace

bool UserBPage::OnButton(int ctrlId) {
    return RunTriggers(kButtons, *this, ctrlId);
}

bool UserBPage::IsDeferred(int ctrlId) const {
    return Contains(kHeldFields, ctrlId);
}

void UserBPage::BeforeListChange(int ctrlId) {
    RunTriggers(kBeforeListChange, *this, ctrlId);
}

void UserBPage::AfterCheckToggle(int ctrlId) {
    for (std::size_t area = 0; area < std::size(kAreaGrids); ++area) {
        if (kAreaGrids[area].selectAll == ctrlId) {
            ApplyAreaSelectAll(static_cast<int>(area));
        }
    }
}

void UserBPage::ReadAlcStatus() {
    context_.ReadAlcStatus();
}

void UserBPage::ApplyLutSelectorRule() {
    PageControls& controls = context_.Controls();
    const int position = controls.Selection(userB::kLutSelector);
    const LutChoice* choice =
        FindRow(kLutChoices, [&](const LutChoice& c) { return c.position == position; });
    if (choice == nullptr) {
        context_.HideLutEditors();
    }
    const bool gamma = choice != nullptr && choice->gamma;
    controls.Enable(userB::kGamma, gamma);
    controls.Enable(userB::kGammaLabel, gamma);
    controls.Enable(userB::kOpenLutTable, choice != nullptr && choice->openTable);
}

void UserBPage::Derive() {
    ApplyLutSelectorRule();
    PageControls& controls = context_.Controls();
    const bool bypass = controls.Selection(userA::kBypass) > 0;
    for (const AreaGrid& grid : kAreaGrids) {
        controls.Enable(grid.selectAll, !bypass);
        EnableRange(controls, grid.first, grid.last,
                    !bypass && !controls.IsChecked(grid.selectAll));
    }
}

void UserBPage::ApplyAreaSelectAll(int area) {
    if (area < 0 || area >= static_cast<int>(std::size(kAreaGrids))) {
        return;
    }
    const AreaGrid& grid = kAreaGrids[area];
    PageControls& controls = context_.Controls();
    const bool all = controls.IsChecked(grid.selectAll);
    EnableRange(controls, grid.first, grid.last, !all);
    // While "Select all" is on the camera measures every cell; the boxes show what it holds.
    for (int id = grid.first; id <= grid.last; ++id) {
        context_.ReadParam(id);
    }
    // What was just read is the camera's own state. Left uncommitted, the next change of any
    // control would write it back, and the cells' answers under "Select all" (all on) would
    // replace the area the user had chosen.
    context_.Params().CommitDataValues();
}

void UserBPage::ReadTableEntry(int readButtonId) {
    const TableRow* row =
        FindRow(kTableRows, [&](const TableRow& r) { return r.readButton == readButtonId; });
    PageControls& controls = context_.Controls();
    if (row == nullptr || !controls.Exists(row->indexField) || !controls.Exists(row->dataField)) {
        return;
    }
    int value = 0;
    if (!context_.Exchange().QueryTableEntry(row->cmdId, controls.Text(row->indexField), value,
                                             PageContext::kExchangeTimeoutMs)) {
        return;
    }
    context_.ShowParam(row->dataField, value);
    context_.Params().SetDataValue(row->dataField, value);
    context_.Params().CommitDataValues();
}

void UserBPage::WriteTableEntry(int writeButtonId) {
    const TableRow* row =
        FindRow(kTableRows, [&](const TableRow& r) { return r.writeButton == writeButtonId; });
    PageControls& controls = context_.Controls();
    if (row == nullptr || !controls.Exists(row->indexField) || !controls.Exists(row->dataField)) {
        return;
    }
    const int index = LeadingInt(controls.Text(row->indexField));
    const int data = LeadingInt(controls.Text(row->dataField));
    // Written only: the camera reports a refusal, and the fields keep what they show.
    context_.Exchange().WriteString(row->cmdId, std::to_string(index) + "," + std::to_string(data),
                                    row->writeTimeoutMs);
}

void UserBPage::RecalibrateShading() {
    Command& exchange = context_.Exchange();
    // The result code says how it went even when the write itself was not confirmed.
    exchange.WriteValue(cmd::RS, kShadingCode, kShadingTimeoutMs);
    int result = 0;
    if (exchange.QueryValue(cmd::SDRS, result, PageContext::kExchangeTimeoutMs)) {
        pages_.userA.ShowAutoResult(result, kShadingResultTitle);
    }
}

void UserBPage::RecalibrateWhite() {
    if (context_.Exchange().WriteValue(cmd::BMRCW, 1, kRecalibrateWhiteTimeoutMs)) {
        context_.Ui().MessageBox("Completed", {}, MsgIcon::Information);
    }
}

void UserBPage::ReadCompensationNumber(int buttonId) {
    const CompensationNumber* number = FindRow(
        kCompensationNumbers, [&](const CompensationNumber& n) { return n.button == buttonId; });
    int value = 0;
    if (number != nullptr &&
        context_.Exchange().QueryValue(number->cmdId, value, kCompensationTimeoutMs)) {
        context_.Controls().SetText(number->display, std::to_string(value));
    }
}

void UserBPage::OpenLutTable() {
    context_.ShowLutEditors();
}

}  // namespace tx
