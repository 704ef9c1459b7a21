// One camera state, one picture: whatever path brought a state into the tool (a reload, a flash
// area loaded, a settings file applied, the control mode toggled), every control of every page
// shows the text, the enabled and the checked state it shows after a fresh start against a
// camera in the same state.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ToolHarness.h"
#include "app/qt/CCtrlToolDlg.h"
#include "app/qt/ControlModes.h"
#include "dialogs/CCommunicationDialog.h"
#include "engine/CameraEngine.h"
#include "engine/PtyServer.h"
#include "files/qt/FileFlows.h"
#include "lut/qt/CLUTDlg.h"
#include "model/FactoryAControls.h"
#include "model/ParamDatabase.h"
#include "model/UserAControls.h"
#include "model/UserBControls.h"
#include "pages/qt/CTabSheetDialog.h"
#include "pages/qt/ControlAccess.h"
#include "protocol/Command.h"
#include "resources/CommunicationControls.h"
#include "resources/qt/TemplateBuilder.h"
#include "support/TempDir.h"
#include "ui/qt/ToolServices.h"

namespace {

using tx::CCtrlToolDlg;
using txtest::HarnessOptions;
using txtest::ToolHarness;
namespace userA = tx::userA;
namespace userB = tx::userB;

constexpr const char* kColour = "TX-7340C-NRLX";
constexpr const char* kMonochrome = "TX-7340M-NRLX";

// The camera's values that make a state, by mnemonic.
using Values = std::vector<std::pair<std::string, int>>;

struct State {
    const char* name;
    const char* model;
    Values values;
};

// Test names and failures name the state.
void PrintTo(const State& state, std::ostream* out) {
    *out << state.name;
}

// Every control of every page, by page and id: what it shows, whether it is enabled and
// checked, and whether it is there at all.
using Picture = std::map<std::pair<int, int>, std::string>;

std::string Describe(const QWidget* control, const QWidget* page) {
    std::ostringstream out;
    out << (control->isVisibleTo(page) ? "shown" : "hidden") << ' '
        << (control->isEnabledTo(page) ? "enabled" : "disabled");
    if (const auto* list = qobject_cast<const QComboBox*>(control)) {
        out << " \"" << list->currentText().toStdString() << "\" of";
        for (int i = 0; i < list->count(); ++i) {
            out << " [" << list->itemText(i).toStdString() << ']';
        }
    } else if (const auto* field = qobject_cast<const QLineEdit*>(control)) {
        out << " \"" << field->text().toStdString() << '"';
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        out << " \"" << button->text().toStdString() << '"'
            << (button->isCheckable() && button->isChecked() ? " checked" : "");
    } else if (const auto* label = qobject_cast<const QLabel*>(control)) {
        out << " \"" << label->text().toStdString() << '"';
    }
    return out.str();
}

Picture Capture(const CCtrlToolDlg& dialog) {
    Picture picture;
    for (int index = 0; index < CCtrlToolDlg::kPageCount; ++index) {
        const tx::CTabSheetDialog* page = dialog.Page(index);
        for (const QWidget* control : page->findChildren<QWidget*>()) {
            const int id = tx::CtrlIdOf(control);
            if (id >= 0 && page->Control(id) == control) {
                picture[{index, id}] = Describe(control, page);
            }
        }
    }
    return picture;
}

// The controls whose pictures differ, one line each.
std::string Differences(const Picture& fresh, const Picture& seen) {
    std::string lines;
    for (const auto& [key, shown] : fresh) {
        auto it = seen.find(key);
        const std::string other = it != seen.end() ? it->second : "missing";
        if (other != shown) {
            lines += "page " + std::to_string(key.first) + " control " +
                     std::to_string(key.second) + ": fresh start " + shown + ", path " + other +
                     "\n";
        }
    }
    return lines;
}

void SetValues(ToolHarness& harness, const Values& values) {
    harness.Camera().Port().WithEngine([&](txsim::CameraEngine& engine) {
        for (const auto& [mnemonic, value] : values) {
            ASSERT_TRUE(engine.SetValue(mnemonic, value)) << mnemonic;
        }
    });
}

void Handle(ToolHarness& harness, const std::string& line) {
    harness.Camera().Port().WithEngine([&](txsim::CameraEngine& engine) { engine.Handle(line); });
}

// A path that brings the camera's values `to` into the running tool.
struct Path {
    const char* name;
    std::function<void(ToolHarness&, const Values& to, txtest::TempDir* dir)> run;
};

const Path kPaths[] = {
    {"Reload",
     [](ToolHarness& harness, const Values& to, txtest::TempDir*) {
         SetValues(harness, to);
         harness.Dialog().Operations().Reload();
     }},
    {"the communication dialog's Load",
     [](ToolHarness& harness, const Values& to, txtest::TempDir*) {
         SetValues(harness, to);
         Handle(harness, "SA=3");
         tx::CCommunicationDialog& communication = *harness.Dialog().CommunicationDialog();
         communication.FlashAreaList()->setCurrentIndex(3);
         auto* load =
             communication.findChild<QPushButton*>(tx::ControlObjectName(tx::communication::kLoad));
         ASSERT_NE(load, nullptr);
         load->click();
     }},
    {"a settings file applied",
     [](ToolHarness& harness, const Values& to, txtest::TempDir* dir) {
         std::string lines;
         for (const auto& [mnemonic, value] : to) {
             lines += mnemonic + "=" + std::to_string(value) + "\n";
         }
         harness.prompter.files = {dir->Write("state.cam", lines)};
         harness.Dialog().Files().OpenSettingsFile();
     }},
    {"the control mode toggled",
     [](ToolHarness& harness, const Values& to, txtest::TempDir*) {
         SetValues(harness, to);
         harness.Dialog().Modes().Toggle();
     }},
};

// clang-format off
const State kStates[] = {
    {"BypassOn",                  kColour,     {{"VPB", 1}}},
    {"ExposureOffAutoContinuous", kColour,     {{"EM", 0}, {"ASC", 1}}},
    {"TriggerWidth",              kColour,     {{"EM", 2}}},
    {"TriggerSequence",           kColour,     {{"VSM", 1}}},
    {"CommandSequence",           kColour,     {{"VSM", 2}}},
    // In command sequence mode, where the simulated camera does not step through the entries.
    {"SequencerOn",               kColour,     {{"SQMD", 1}, {"SQSM", 1}}},
    {"AutosOn",                   kColour,     {{"AGC", 1}, {"AWB", 2}, {"LUTC", 2}}},
    {"MonochromeBinning",         kMonochrome, {{"HB", 2}, {"VB", 2}}},
    {"MonochromeBypassOn",        kMonochrome, {{"VPB", 1}}},
};
// clang-format on

class OnePicture : public ::testing::TestWithParam<State> {
  protected:
    // The picture of a fresh start against a camera of the model holding `values` in `mode`.
    Picture FreshStart(const std::string& model, int mode, const Values& values) {
        std::ostringstream key;
        key << model << ' ' << mode;
        for (const auto& [mnemonic, value] : values) {
            key << ' ' << mnemonic << '=' << value;
        }
        auto it = fresh_.find(key.str());
        if (it != fresh_.end()) {
            return it->second;
        }
        HarnessOptions options;
        options.model = model;
        options.controlMode = mode;
        ToolHarness harness(options);
        harness.Prepare();
        SetValues(harness, values);
        Picture picture = Capture(harness.Start());
        // Every page's controls, not some.
        EXPECT_GT(picture.size(), 300u);
        fresh_.emplace(key.str(), picture);
        return picture;
    }

    std::map<std::string, Picture> fresh_;
};

// Every value of the camera that the tool reads, by mnemonic: what a fresh start is given.
Values CameraSettings(ToolHarness& harness) {
    Values values;
    const tx::ParamDatabase& params = harness.Services().core.params;
    for (int i = 0; i < params.RowCount(); ++i) {
        const std::string mnemonic = tx::Command::GetCommandName(params.Row(i).cmdId);
        if (const std::optional<std::int32_t> value = harness.CameraValue(mnemonic)) {
            values.emplace_back(mnemonic, *value);
        }
    }
    return values;
}

TEST_P(OnePicture, EveryPathShowsWhatAFreshStartShows) {
    const State& state = GetParam();
    HarnessOptions options;
    options.model = state.model;
    ToolHarness tool(options);
    tool.Start();
    txtest::TempDir dir;
    // The same values as the camera holds them before the state: each path goes there and back.
    Values before;
    for (const auto& [mnemonic, value] : state.values) {
        const std::optional<std::int32_t> held = tool.CameraValue(mnemonic);
        ASSERT_TRUE(held.has_value()) << mnemonic;
        before.emplace_back(mnemonic, *held);
    }
    for (const Path& path : kPaths) {
        for (const Values* to : {&state.values, static_cast<const Values*>(&before)}) {
            path.run(tool, *to, &dir);
            const int mode = tool.Services().core.ControlMode();
            const std::string differences = Differences(
                FreshStart(state.model, mode, CameraSettings(tool)), Capture(tool.Dialog()));
            EXPECT_EQ(differences, "")
                << path.name << (to == &before ? ", back from " : ", into ") << state.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(States, OnePicture, ::testing::ValuesIn(kStates),
                         [](const ::testing::TestParamInfo<State>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
