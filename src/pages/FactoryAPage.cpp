#include "pages/FactoryAPage.h"

#include <string>

#include "camera/CameraModel.h"
#include "model/CommandTable.h"
#include "model/FactoryAControls.h"
#include "pages/PageContext.h"
#include "pages/PageControls.h"
#include "pages/PageSet.h"
#include "platform/Platform.h"
#include "protocol/Command.h"

namespace tx {
namespace {

constexpr std::uint32_t kModelIdTimeoutMs = 3000;
constexpr std::uint32_t kRecalibrateTimeoutMs = 10000;
constexpr const char* kModelIdFailed = "Failed writting camera model id.";

// The names a camera of each line may be given; a model index picks its line.
// Where the line has a name for each of its indexes, in index order, the index also picks the
// entry (a camera that reports an older alias of a name).
struct ModelLine {
    int firstIndex;
    int lastIndex;
    bool namedByIndex;
    const char* names[4];
};

// clang-format off
constexpr ModelLine kModelLines[] = {
    {0, 3, true, {"TX-3860M-NRLX", "TX-3860C-NRLX", "TX-7340M-NRLX", "TX-7340C-NRLX"}},
    {4, 5, true, {"TX-7340M-NRLX-1", "TX-7340C-NRLX-1"}},
};
// Any other index: a model the tool does not tell apart, or none identified yet.
constexpr ModelLine kOtherModels =
    {CameraModel::kUnknownModel, CameraModel::kUnknownModel, false,
     {"TX-3860M-NRLX-AUX1", "TX-3860C-NRLX-AUX1"}};
// clang-format on

const ModelLine& LineOf(int modelIndex) {
    for (const ModelLine& line : kModelLines) {
        if (modelIndex >= line.firstIndex && modelIndex <= line.lastIndex) {
            return line;
        }
    }
    return kOtherModels;
}

struct Recalibration {
    int buttonId;
    int cmdId;
};

constexpr Recalibration kRecalibrations[] = {
    {factoryA::kRecalibrateBlack, cmd::FBMRCB},
    {factoryA::kRecalibrateWhite, cmd::FBMRCW},
};

using Page = FactoryAPage;

void Recalibrate(Page& page, int id) {
    page.RecalibrateBlemish(id);
}
// The blemish tables and their counts are read and written by the image quality page's rules,
// which serve its own tables too.
void ReadEntry(Page& page, int id) {
    page.Pages().userB.ReadTableEntry(id);
}
void WriteEntry(Page& page, int id) {
    page.Pages().userB.WriteTableEntry(id);
}
void ReadCount(Page& page, int id) {
    page.Pages().userB.ReadCompensationNumber(id);
}

constexpr Trigger<Page> kButtons[] = {
    // the camera reset is on the sequence page too, with the same id
    {factoryA::kCameraReset, [](Page& page, int) { page.Context().CameraReset(); }},
    {factoryA::kStoreAll, [](Page& page, int) { page.Context().StoreAll(); }},
    {factoryA::kTerminal, [](Page& page, int) { page.ShowTerminal(); }},
    {factoryA::kSetModel, [](Page& page, int) { page.WriteCameraModelId(); }},
    {factoryA::kRecalibrateBlack, Recalibrate},
    {factoryA::kRecalibrateWhite, Recalibrate},
    {factoryA::kBlackHWrite, WriteEntry},
    {factoryA::kBlackHRead, ReadEntry},
    {factoryA::kBlackVWrite, WriteEntry},
    {factoryA::kBlackVRead, ReadEntry},
    {factoryA::kWhiteHWrite, WriteEntry},
    {factoryA::kWhiteHRead, ReadEntry},
    {factoryA::kWhiteVWrite, WriteEntry},
    {factoryA::kWhiteVRead, ReadEntry},
    {factoryA::kReadCompensationWhite, ReadCount},
    {factoryA::kReadCompensationBlack, ReadCount},
    {factoryA::kReadXmlVersion, [](Page& page, int) { page.ReadXmlVersion(); }},
};

// The blemish addresses hold what "Read" showed and "Write" sends.
constexpr int kHeldFields[] = {
    factoryA::kBlackHIndex,    factoryA::kBlackHPosition, factoryA::kBlackVIndex,
    factoryA::kBlackVPosition, factoryA::kWhiteHIndex,    factoryA::kWhiteHPosition,
    factoryA::kWhiteVIndex,    factoryA::kWhiteVPosition,
};

}  // namespace

bool FactoryAPage::OnButton(int ctrlId) {
    return RunTriggers(kButtons, *this, ctrlId);
}

bool FactoryAPage::IsDeferred(int ctrlId) const {
    return Contains(kHeldFields, ctrlId);
}

bool FactoryAPage::IgnoresListChange(int ctrlId) const {
    return ctrlId == factoryA::kModelList;
}

void FactoryAPage::ShowTerminal() {
    context_.ShowTerminal();
}

void FactoryAPage::FillCameraModelList() {
    PageControls& controls = context_.Controls();
    controls.Clear(factoryA::kModelList);
    for (const char* name : LineOf(context_.Model().modelIndex).names) {
        if (name != nullptr) {
            controls.Insert(factoryA::kModelList, -1, name);
        }
    }
}

void FactoryAPage::SelectCameraModel() {
    PageControls& controls = context_.Controls();
    const CameraModel& model = context_.Model();
    const ModelLine& line = LineOf(model.modelIndex);
    // The camera's own name where the list has it, else its index's place in its line.
    int position = FindEntryExact(controls, factoryA::kModelList, model.modelName);
    if (position < 0 && line.namedByIndex) {
        position = model.modelIndex - line.firstIndex;
    }
    controls.Select(factoryA::kModelList, position);
}

void FactoryAPage::WriteCameraModelId() {
    PageControls& controls = context_.Controls();
    Platform& ui = context_.Ui();
    const int position = controls.Selection(factoryA::kModelList);
    if (position < 0) {
        ui.MessageBox(kModelIdFailed, {}, MsgIcon::Stop, MsgButtons::Ok);
        return;
    }
    // Exactly the name the user chose.
    const std::string name = controls.Entry(factoryA::kModelList, position);
    if (!context_.Exchange().WriteString(cmd::MD00, name, kModelIdTimeoutMs)) {
        ui.MessageBox(kModelIdFailed, {}, MsgIcon::Stop, MsgButtons::Ok);
        return;
    }
    context_.Model().Identify();
    // Another model: its controls, its list of names and its LUT editors.
    FillCameraModelList();
    pages_.DeriveAll();
    ui.MessageBox("Succeeded in writting camera model id.", {}, MsgIcon::Information,
                  MsgButtons::Ok);
}

void FactoryAPage::RecalibrateBlemish(int buttonId) {
    for (const Recalibration& r : kRecalibrations) {
        if (r.buttonId == buttonId &&
            context_.Exchange().WriteValue(r.cmdId, 1, kRecalibrateTimeoutMs)) {
            context_.Ui().MessageBox("Completed", {}, MsgIcon::Information, MsgButtons::Ok);
        }
    }
}

void FactoryAPage::ReadXmlVersion() {
    int version = 0;
    if (!context_.Exchange().QueryValue(cmd::XMLVR, version, PageContext::kExchangeTimeoutMs)) {
        return;
    }
    // 123 is version 1.2.3.
    PageControls& controls = context_.Controls();
    controls.SetText(factoryA::kXmlVersionMajor, std::to_string(version / 100));
    controls.SetText(factoryA::kXmlVersionMinor, std::to_string(version % 100 / 10));
    controls.SetText(factoryA::kXmlVersionPatch, std::to_string(version % 10));
}

}  // namespace tx
