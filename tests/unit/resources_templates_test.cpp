// The dialog templates as data: ids, kinds, texts, groups, list entries, spin pairing and the
// main menu, checked against the parameter database and the ids the code addresses.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/FactoryAControls.h"
#include "model/ParamTable.h"
#include "model/UserAControls.h"
#include "model/UserBControls.h"
#include "model/UserCControls.h"
#include "model/UserDControls.h"
#include "model/UserEControls.h"
#include "resources/AboutControls.h"
#include "resources/CameraIdControls.h"
#include "resources/CommunicationControls.h"
#include "resources/DialogTemplate.h"
#include "resources/FlashAreaControls.h"
#include "resources/LutEditorControls.h"
#include "resources/MainDialogControls.h"
#include "resources/MenuIds.h"
#include "resources/ProgressControls.h"
#include "resources/TerminalControls.h"
#include "resources/UserIdControls.h"

namespace tx {
namespace {

using K = ControlKind;

// The pages in the order the main dialog creates them; lookups by id take the first page.
const std::vector<int> kPages = {userA::kPage, userB::kPage, userC::kPage,
                                 userD::kPage, userE::kPage, factoryA::kPage};

// Returns the template for a resource id. A missing one is recorded as a failure that does not end
// the test, and a static empty template is returned in its place, so the caller's own checks fail
// instead of reading through a null pointer.
const DialogTemplate& T(int resourceId) {
    const DialogTemplate* t = FindDialogTemplate(resourceId);
    if (t == nullptr) {
        ADD_FAILURE() << "no template " << resourceId;
        static const DialogTemplate empty;
        return empty;
    }
    return *t;
}

// DialogTemplateIds lists the templates in ascending resource-id order; comparing the whole vector
// shows that none is missing or extra.
TEST(ResourcesTemplates, EveryDialogResourceHasATemplate) {
    // In the order of their numbers.
    const std::vector<int> expected = {
        about::kDialog,      cameraId::kDialog,  communication::kDialog,
        mainDialog::kDialog, lutEditor::kDialog, progress::kDialog,
        flashArea::kDialog,  factoryA::kPage,    userA::kPage,
        userB::kPage,        userC::kPage,       userD::kPage,
        terminal::kDialog,   userId::kDialog,    userE::kPage};
    EXPECT_EQ(DialogTemplateIds(), expected);
    for (int id : expected) {
        ASSERT_NE(FindDialogTemplate(id), nullptr) << id;
        // Each template found carries the very id it was found by.
        EXPECT_EQ(FindDialogTemplate(id)->resourceId, id);
    }
    // Neither 120 nor 0 finds a template.
    EXPECT_EQ(FindDialogTemplate(120), nullptr);  // no dialog of the tool
    EXPECT_EQ(FindDialogTemplate(0), nullptr);
}

// Each dialog with its caption and status strip id. The progress dialog has no strip, which
// kStaticId marks.
TEST(ResourcesTemplates, CaptionsStatusStripsAndMenu) {
    struct Case {
        int dialog;
        const char* caption;
        int strip;
    };
    const Case cases[] = {
        {about::kDialog, "About This Control", about::kStatusStrip},
        {cameraId::kDialog, "Camera Id", cameraId::kStatusStrip},
        {communication::kDialog, "Communication", communication::kStatusStrip},
        {mainDialog::kDialog, "Control Tool Body", mainDialog::kStatusStrip},
        {lutEditor::kDialog, "LUT Setting", lutEditor::kStatusStrip},
        {progress::kDialog, "", kStaticId},
        {flashArea::kDialog, "Parameter Flash Area Select", flashArea::kStatusStrip},
        {terminal::kDialog, "RS-232C TERMINAL", terminal::kStatusStrip},
        {userId::kDialog, "User Id", userId::kStatusStrip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        EXPECT_EQ(T(c.dialog).caption, c.caption);
        EXPECT_EQ(T(c.dialog).statusStripId, c.strip);
        // HasStatusStrip must be true exactly when the strip id is not kStaticId.
        EXPECT_EQ(T(c.dialog).HasStatusStrip(), c.strip != kStaticId);
    }
    // None of the six pages has a strip or a menu.
    for (int page : kPages) {
        EXPECT_FALSE(T(page).HasStatusStrip()) << page;
        EXPECT_EQ(T(page).menuId, 0) << page;
    }
    // Only the main dialog names the main menu, and its tab control is found by id and is of the
    // Tab kind.
    EXPECT_EQ(T(mainDialog::kDialog).menuId, kMainMenuId);
    ASSERT_NE(T(mainDialog::kDialog).Find(mainDialog::kTabs), nullptr);
    EXPECT_EQ(T(mainDialog::kDialog).Find(mainDialog::kTabs)->kind, K::Tab);
}

// Structure that every template keeps: unique ids, spins right after their edit field, group
// captions that name a group box before them, entries only on lists.
TEST(ResourcesTemplates, EveryTemplateIsWellFormed) {
    // For every template, ids collects each id in use, starting with the status strip's; a control
    // that reuses the strip's id or another control's id is reported.
    for (int id : DialogTemplateIds()) {
        const DialogTemplate& t = T(id);
        SCOPED_TRACE(id);
        std::set<int> ids;
        if (t.HasStatusStrip()) {
            ids.insert(t.statusStripId);
        }
        for (std::size_t i = 0; i < t.controls.size(); ++i) {
            const ControlTemplate& c = t.controls[i];
            SCOPED_TRACE(c.id);
            // Both the control's own id and its label's id must be new; kStaticId marks a control
            // or label with no id of its own and may repeat.
            for (int own : {c.id, c.labelId}) {
                if (own != kStaticId) {
                    EXPECT_TRUE(ids.insert(own).second) << "id " << own << " stands twice";
                }
            }
            // A spin must have an id, directly follow its edit field, name that field as its
            // buddy, and be the spin SpinOf gives for the field.
            if (c.kind == K::Spin) {
                EXPECT_NE(c.id, kStaticId);
                // Guards the look back at the previous control; a spin at index 0 would have no
                // field before it.
                ASSERT_GT(i, 0u);
                EXPECT_EQ(t.controls[i - 1].kind, K::Edit);
                EXPECT_EQ(t.controls[i - 1].id, c.buddyId);
                EXPECT_EQ(t.SpinOf(c.buddyId), c.id);
            } else {
                // Any control other than a spin must leave buddyId at kStaticId.
                EXPECT_EQ(c.buddyId, kStaticId);
            }
            // A control that names a group needs a group box whose label is that name;
            // ParentGroupIndex returns the box's index, or a negative value when it finds none.
            if (!c.group.empty()) {
                const int g = t.ParentGroupIndex(i);
                ASSERT_GE(g, 0) << "group \"" << c.group << "\" not found";
                EXPECT_EQ(t.controls[static_cast<std::size_t>(g)].label, c.group);
            }
            // Only lists may carry entries.
            if (c.kind != K::List) {
                EXPECT_TRUE(c.entries.empty());
            }
            // Only edit fields and lists carry a separate label with an id, and that label must
            // have text.
            if (c.labelId != kStaticId) {
                EXPECT_TRUE(c.kind == K::Edit || c.kind == K::List);
                EXPECT_FALSE(c.label.empty());
            }
            // A group box needs a label, since controls name their group by that text.
            if (c.kind == K::Group) {
                EXPECT_FALSE(c.label.empty());
            }
            // Either style bit makes the control depend on the one before it, so it cannot stand
            // at index 0.
            if (c.Has(kSameCell) || c.Has(kStacked)) {
                // Shares the cell of the control before it, in the same group box.
                ASSERT_GT(i, 0u);
                EXPECT_NE(t.controls[i - 1].kind, K::Group);
                EXPECT_EQ(t.controls[i - 1].group, c.group);
            }
        }
    }
}

// Every control that the parameter database binds to a page is on that page with its kind.
TEST(ResourcesTemplates, DatabaseRowsFindTheirControlsOnTheirPages) {
    // The counter rows use the list kind for their buttons and value fields.
    const std::map<int, K> counterRows = {
        {userC::kCounterReset[0], K::PushButton}, {userC::kCounterRead[0], K::PushButton},
        {userC::kCounterReset[1], K::PushButton}, {userC::kCounterRead[1], K::PushButton},
        {userC::kCounterReset[2], K::PushButton}, {userC::kCounterRead[2], K::PushButton},
        {userC::kCounterValue[0], K::Edit},       {userC::kCounterValue[1], K::Edit},
        {userC::kCounterValue[2], K::Edit}};
    // Counts the rows bound to a page; the total is checked at the end, so a row that is dropped
    // or added shows.
    int bound = 0;
    for (const ParamRowDef& row : kParamRows) {
        // A row with kNoPage has no control on any page to check.
        if (row.page == kNoPage) {
            continue;
        }
        SCOPED_TRACE(row.ctrl);
        ++bound;
        // The row's page must have a template, and the row's control must stand on it.
        const DialogTemplate& page = T(row.page);
        const ControlTemplate* c = page.Find(row.ctrl);
        ASSERT_NE(c, nullptr) << "not on page " << row.page;
        // The nine counter rows are checked against their own kinds, since their database kind
        // does not give their control kind.
        if (auto it = counterRows.find(row.ctrl); it != counterRows.end()) {
            EXPECT_EQ(c->kind, it->second);
            continue;
        }
        // Database kinds map to control kinds: check to check box, list to list, spin to an edit
        // field with a spin, and button to push button. Any other kind is a failure.
        switch (row.kind) {
            case KindCheck:
                EXPECT_EQ(c->kind, K::Check);
                break;
            case KindList:
                EXPECT_EQ(c->kind, K::List);
                break;
            case KindSpin:
                EXPECT_EQ(c->kind, K::Edit);
                EXPECT_NE(page.SpinOf(row.ctrl), kStaticId) << "edit without spin";
                break;
            case KindButton:
                EXPECT_EQ(c->kind, K::PushButton);
                break;
            default:
                ADD_FAILURE() << "kind " << row.kind;
        }
        // The page named in the database is the first page that holds the id.
        for (int earlier : kPages) {
            // The walk stops at the row's own page, so only pages created before it are checked.
            // Since lookups take the first page, a copy there would be found in its place.
            if (earlier == row.page) {
                break;
            }
            EXPECT_EQ(T(earlier).Find(row.ctrl), nullptr) << "also on " << earlier;
        }
    }
    // 219 rows name a page.
    EXPECT_EQ(bound, 219);
}

// Spins the code addresses, on the page where the code expects them.
TEST(ResourcesTemplates, SpinIdsAndTheirFields) {
    // Each spin the code addresses by id must be on its page, be of kind Spin and have the
    // expected field as buddy, and SpinOf must give it back for that field. The LUT editor dialog
    // holds one such pair too.
    struct Case {
        int page, spin, edit;
    };
    const Case cases[] = {
        {userA::kPage, userA::kExposureAutoMaxSpin, userA::kExposureAutoMax},
        {userA::kPage, userA::kExposureAutoMinSpin, userA::kExposureAutoMin},
        {userA::kPage, userA::kMaximumGainSpin, userA::kMaximumGain},
        {userA::kPage, userA::kMinimumGainSpin, userA::kMinimumGain},
        {userA::kPage, userA::kDigitalRedSpin, userA::kDigitalRed},
        {userA::kPage, userA::kDigitalBlueSpin, userA::kDigitalBlue},
        {userA::kPage, userA::kBlackLevelRedSpin, userA::kBlackLevelRed},
        {userA::kPage, userA::kBlackLevelBlueSpin, userA::kBlackLevelBlue},
        {userB::kPage, userB::kLutRIndexSpin, userB::kLutRIndex},
        {userB::kPage, userB::kLutGIndexSpin, userB::kLutGIndex},
        {userB::kPage, userB::kLutBIndexSpin, userB::kLutBIndex},
        {userB::kPage, userB::kAwbSpeedSpin, userB::kAwbSpeed},
        {userB::kPage, userB::kLutRDataSpin, userB::kLutRData},
        {userB::kPage, userB::kLutGDataSpin, userB::kLutGData},
        {userB::kPage, userB::kLutBDataSpin, userB::kLutBData},
        {userD::kPage, userD::kEntrySpin, userD::kEntryNumber},
        {userD::kPage, userD::kGainRedSpin, userD::kGainRed},
        {userD::kPage, userD::kGainBlueSpin, userD::kGainBlue},
        {factoryA::kPage, factoryA::kGainDigitalRedSpin, factoryA::kGainDigitalRed},
        {factoryA::kPage, factoryA::kGainDigitalBlueSpin, factoryA::kGainDigitalBlue},
        {factoryA::kPage, factoryA::kGainDigitalGrSpin, factoryA::kGainDigitalGr},
        {factoryA::kPage, factoryA::kGainDigitalGbSpin, factoryA::kGainDigitalGb},
        {factoryA::kPage, factoryA::kBlackLevelRedSpin, factoryA::kBlackLevelRed},
        {factoryA::kPage, factoryA::kBlackLevelBlueSpin, factoryA::kBlackLevelBlue},
        {factoryA::kPage, factoryA::kBlackLevelGrSpin, factoryA::kBlackLevelGr},
        {factoryA::kPage, factoryA::kBlackLevelGbSpin, factoryA::kBlackLevelGb},
        {lutEditor::kDialog, lutEditor::kPointCountSpin, lutEditor::kPointCountField},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spin);
        const ControlTemplate* spin = T(c.page).Find(c.spin);
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(spin->kind, K::Spin);
        EXPECT_EQ(spin->buddyId, c.edit);
        EXPECT_EQ(T(c.page).SpinOf(c.edit), c.spin);
    }
}

// Counts, for each id, the pages that hold it. own records the ids already met on the current
// page, so an id that stands both as a control and as a label on one page counts once for that
// page.
TEST(ResourcesTemplates, OnlyKnownIdsStandOnTwoPages) {
    std::map<int, int> pagesOf;
    for (int page : kPages) {
        std::set<int> own;
        for (const ControlTemplate& c : T(page).controls) {
            for (int id : {c.id, c.labelId}) {
                // kStaticId is skipped; insert's second is true only the first time an id is met
                // on this page.
                if (id != kStaticId && own.insert(id).second) {
                    ++pagesOf[id];
                }
            }
        }
    }
    // The ids that stand on more than one page.
    std::set<int> twice;
    for (const auto& [id, count] : pagesOf) {
        if (count > 1) {
            twice.insert(id);
        }
    }
    // "Camera Reset" stands on "User D" and "Factory A"; the others on "User E" and on an
    // earlier page.
    EXPECT_EQ(twice, (std::set<int>{factoryA::kCameraReset, userE::kLensControlLabel,
                                    userE::kLensTypeLabel, userE::kAutoTrackingLabel,
                                    userE::kLensGroup, userE::kIrisGroup}));
    // The main dialog's own controls are found after the pages'; none of them is on a page.
    for (const ControlTemplate& c : T(mainDialog::kDialog).controls) {
        // pagesOf holds only ids met on pages, so a count of 0 means no page holds the id.
        EXPECT_EQ(pagesOf.count(c.id), 0u) << c.id;
    }
    EXPECT_EQ(pagesOf.count(mainDialog::kStatusStrip), 0u);
}

// One expected control: its dialog, id, kind and label text, and the group it stands in. A null
// group is not checked, while an empty one requires that the control stand in no group.
struct Named {
    int dialog;
    int id;
    ControlKind kind;
    const char* label;
    const char* group;
};

// Checks one Named case. The ASSERT returns from this helper only, so a missing control ends its
// own check, and the caller's loop goes on to the next case.
void ExpectNamed(const Named& n) {
    SCOPED_TRACE(std::to_string(n.dialog) + "/" + std::to_string(n.id));
    const ControlTemplate* c = T(n.dialog).Find(n.id);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->kind, n.kind);
    EXPECT_EQ(c->label, n.label);
    if (n.group != nullptr) {
        EXPECT_EQ(c->group, n.group);
    }
}

// Buttons the page binding dispatches by id.
TEST(ResourcesTemplates, PageButtonsCarryTheirTexts) {
    // Buttons with their label and group. factoryA::kCameraReset stands on both userD::kPage and
    // factoryA::kPage with the same text.
    const Named cases[] = {
        {userA::kPage, userA::kSoftTrigger, K::PushButton, "Soft Trigger",
         "Trigger control Operation"},
        {userA::kPage, userA::kReadExposureMinLimit, K::PushButton, "Read", nullptr},
        {userA::kPage, userA::kReadFrameRateMinLimit, K::PushButton, "Read", nullptr},
        {userA::kPage, userA::kGetTemperature, K::PushButton, "Get", "Temperature"},
        {userB::kPage, userB::kRecalibrateShading, K::PushButton, "Recalibrate Shading", nullptr},
        {userB::kPage, userB::kRecalibrateWhite, K::PushButton, "ReCalibrate White", nullptr},
        {userB::kPage, userB::kWhiteHRead, K::PushButton, "Read", "White Horizontal Address"},
        {userB::kPage, userB::kWhiteHWrite, K::PushButton, "Write", "White Horizontal Address"},
        {userB::kPage, userB::kWhiteVRead, K::PushButton, "Read", "White Vertical Address"},
        {userB::kPage, userB::kWhiteVWrite, K::PushButton, "Write", "White Vertical Address"},
        {userB::kPage, userB::kReadCompensation, K::PushButton, "Read", "Compensation number"},
        {userB::kPage, userB::kLutRRead, K::PushButton, "Read", "LUT"},
        {userB::kPage, userB::kLutRWrite, K::PushButton, "Write", "LUT"},
        {userB::kPage, userB::kLutGRead, K::PushButton, "Read", "LUT"},
        {userB::kPage, userB::kLutGWrite, K::PushButton, "Write", "LUT"},
        {userB::kPage, userB::kLutBRead, K::PushButton, "Read", "LUT"},
        {userB::kPage, userB::kLutBWrite, K::PushButton, "Write", "LUT"},
        {userB::kPage, userB::kOpenLutTable, K::PushButton, "Open LUT Table", "LUT"},
        {userB::kPage, userB::kReadAlcStatus, K::PushButton, "Read", "ALC Status"},
        {userC::kPage, userC::kCounterReset[0], K::PushButton, "Reset", "Counter 1"},
        {userC::kPage, userC::kCounterReset[1], K::PushButton, "Reset", "Counter 2"},
        {userC::kPage, userC::kCounterReset[2], K::PushButton, "Reset", "Counter 3"},
        {userC::kPage, userC::kCounterRead[0], K::PushButton, "Read", "Counter 1"},
        {userC::kPage, userC::kCounterRead[1], K::PushButton, "Read", "Counter 2"},
        {userC::kPage, userC::kCounterRead[2], K::PushButton, "Read", "Counter 3"},
        {userD::kPage, userD::kReadIndex, K::PushButton, "Read Index", nullptr},
        {userD::kPage, userD::kReset, K::PushButton, "Reset", nullptr},
        {userD::kPage, userD::kWrite, K::PushButton, "Write", "Sequence mode settings"},
        {userD::kPage, factoryA::kCameraReset, K::PushButton, "Camera Reset", nullptr},
        {factoryA::kPage, factoryA::kCameraReset, K::PushButton, "Camera Reset", nullptr},
        {factoryA::kPage, factoryA::kStoreAll, K::PushButton, "Store All", nullptr},
        {factoryA::kPage, factoryA::kTerminal, K::PushButton, "Terminal", nullptr},
        {factoryA::kPage, factoryA::kSetModel, K::PushButton, "Set", "Camera Model"},
        {factoryA::kPage, factoryA::kRecalibrateBlack, K::PushButton, "ReCalibrate",
         "Blemish Black"},
        {factoryA::kPage, factoryA::kRecalibrateWhite, K::PushButton, "ReCalibrate",
         "Blemish White"},
        {factoryA::kPage, factoryA::kBlackHWrite, K::PushButton, "Write", "Horizontal"},
        {factoryA::kPage, factoryA::kBlackHRead, K::PushButton, "Read", "Horizontal"},
        {factoryA::kPage, factoryA::kBlackVWrite, K::PushButton, "Write", "Vertical"},
        {factoryA::kPage, factoryA::kBlackVRead, K::PushButton, "Read", "Vertical"},
        {factoryA::kPage, factoryA::kWhiteHWrite, K::PushButton, "Write", "Horizontal"},
        {factoryA::kPage, factoryA::kWhiteHRead, K::PushButton, "Read", "Horizontal"},
        {factoryA::kPage, factoryA::kWhiteVWrite, K::PushButton, "Write", "Vertical"},
        {factoryA::kPage, factoryA::kWhiteVRead, K::PushButton, "Read", "Vertical"},
        {factoryA::kPage, factoryA::kReadCompensationWhite, K::PushButton, "Read",
         "Compensation number"},
        {factoryA::kPage, factoryA::kReadCompensationBlack, K::PushButton, "Read",
         "Compensation number"},
        {factoryA::kPage, factoryA::kReadXmlVersion, K::PushButton, "Read", "XML Version"},
        {factoryA::kPage, factoryA::kWriteXmlVersion, K::PushButton, "Write", "XML Version"},
    };
    for (const Named& n : cases) {
        ExpectNamed(n);
    }
}

TEST(ResourcesTemplates, FieldsCarryTheirLabelsAndGroups) {
    // Labels and groups are compared character for character, line breaks and runs of spaces
    // included. An empty label means the control has no text of its own. A group box carries its
    // caption as label and an empty group. The flash-area and progress controls stand in no group,
    // and OK and Cancel use the shared ids kIdOk and kIdCancel.
    const Named cases[] = {
        {userA::kPage, userA::kTriggerMode, K::List, "Mode", "Trigger control Operation"},
        {userA::kPage, userA::kFramePeriod, K::Edit, "Total Frame  Period",
         "Acquisition control Operation"},
        {userA::kPage, userA::kExposureTime, K::Edit, "Exposure Time", "Manual"},
        {userA::kPage, userA::kAnalogGain, K::Edit, "Analog All", "Manual"},
        {userA::kPage, userA::kMaximumGain, K::Edit, "Maximum Gain", "Continuous"},
        {userA::kPage, userA::kWhiteBalanceAuto, K::List, "Auto Switch", "Balance White Auto"},
        {userA::kPage, userA::kBlackLevel, K::Edit, "All", "Black Level"},
        {userA::kPage, userA::kAlcReference, K::Edit, "", "Alc Reference"},
        {userA::kPage, userA::kTapGeometry, K::List, "Device\nTap Geometry",
         "Image format Operation"},
        {userA::kPage, userA::kClock, K::List, "", "CL Clock Frequency"},
        {userA::kPage, userA::kBinningGain, K::List, "", "H Binning Gain Enable"},
        {userA::kPage, userA::kBypass, K::List, "", "Video Process Bypass"},
        {userA::kPage, userA::kVideoSendMode, K::List, "", "Video Send Mode"},
        {userA::kPage, userA::kTestImage, K::List, "", "Test Image Selector"},
        {userA::kPage, userA::kTemperature, K::Edit, "", "Temperature"},
        {userA::kPage, userA::kBinningGainGroup, K::Group, "H Binning Gain Enable", ""},
        {userB::kPage, userB::kLutSelector, K::List, "LUT selector", "LUT"},
        {userB::kPage, userB::kBlemishWhiteEnable, K::List, "Blemish White Enable", "Blemish"},
        {userB::kPage, userB::kThresholdWhite, K::Edit, "", "Threshold White"},
        {userB::kPage, userB::kAlcSelectAll, K::Check, "Select all", "ALC Channel Area"},
        {userB::kPage, userB::kAwbSelectAll, K::Check, "Select all", "AWB Channel Area"},
        {userB::kPage, userB::kAwbAreaGroup, K::Group, "AWB Channel Area", ""},
        {userB::kPage, userB::kWhiteHPosition, K::Edit, "H Position", "White Horizontal Address"},
        {userB::kPage, userB::kWhiteVPosition, K::Edit, "V Position", "White Vertical Address"},
        {userB::kPage, userB::kCompensationNumber, K::Edit, "", "Compensation number"},
        {userB::kPage, userB::kAlcStatus, K::Edit, "", "ALC Status"},
        {userC::kPage, userC::kPulseLength, K::Edit, "Length", "Pulse Generator 0"},
        {userC::kPage, userC::kPulseDivide, K::Edit, "Divide Value", "Pulse Generator 0"},
        {userC::kPage, userC::kNand0Source1, K::List, "Source1", "NAND0 Input"},
        {userC::kPage, userC::kNand1Invert1, K::List, "Invert1", "NAND1 Input"},
        {userC::kPage, userC::kTtlSource, K::List, "TTL", "TTL Output"},
        {userC::kPage, userC::kUserOutput0, K::List, "UserOputput0", "UserOutput"},
        {userC::kPage, userC::kUserOutput1, K::List, "UserOputput1", "UserOutput"},
        {userC::kPage, userC::kCounterEventSource[2], K::List, "Event Source", "Counter 3"},
        {userD::kPage, userD::kFrameCount, K::Edit, "Frame Count", "Sequence mode settings"},
        {userD::kPage, userD::kOffsetX, K::Edit, "OffsetX", "Sequence mode settings"},
        {userD::kPage, userD::kExposureTime, K::Edit, "Exp Time", "Sequence mode settings"},
        {userD::kPage, userD::kLutEnable, K::List, "Lut Enable", "Sequence mode settings"},
        {userD::kPage, userD::kRepetition, K::Edit, "Repetition", "Sequence mode settings"},
        {userD::kPage, userD::kSetStart, K::Edit, "Set Start", nullptr},
        {userD::kPage, userD::Roi(userD::RoiVEnable, 3), K::Edit, "", "Multi ROI"},
        {factoryA::kPage, factoryA::kGainAnalogAll, K::Edit, "Factory Gain Analog All",
         "Factory Gain"},
        {factoryA::kPage, factoryA::kBlackOffsetAll, K::Edit, "Factroy Black Offset All",
         "Black Level for Factory"},
        {factoryA::kPage, factoryA::kBlackLevelGb, K::Edit, "Factroy Black Level Raw GB",
         "Black Level for Factory"},
        {factoryA::kPage, factoryA::kWhiteThreshold, K::Edit, "Threshold", "Blemish White"},
        {factoryA::kPage, factoryA::kBlackThreshold, K::Edit, "Threshold", "Blemish Black"},
        {factoryA::kPage, factoryA::kBlackHPosition, K::Edit, "H Position", "Horizontal"},
        {factoryA::kPage, factoryA::kWhiteVPosition, K::Edit, "V Position", "Vertical"},
        {factoryA::kPage, factoryA::kBootArea, K::List, "", "Boot Area Set"},
        {factoryA::kPage, factoryA::kBaudRate, K::List, "Baud Rate", nullptr},
        {factoryA::kPage, factoryA::kModelList, K::List, "", "Camera Model"},
        {factoryA::kPage, factoryA::kTemperatureFactor, K::Edit, "", "Temperature Factor"},
        {factoryA::kPage, factoryA::kCompensationWhite, K::Edit, "", "Compensation number"},
        {flashArea::kDialog, flashArea::kList, K::List, "", ""},
        {flashArea::kDialog, flashArea::kText, K::Label, "", ""},
        {flashArea::kDialog, kIdOk, K::PushButton, "OK", ""},
        {flashArea::kDialog, kIdCancel, K::PushButton, "Cancel", ""},
        {progress::kDialog, progress::kBar, K::Progress, "", ""},
        {progress::kDialog, progress::kText, K::Label, "", ""},
    };
    for (const Named& n : cases) {
        ExpectNamed(n);
    }
}

// Statics whose ids the model layout and the page rules address.
TEST(ResourcesTemplates, AddressedLabelsAndGroups) {
    // Each addressed static is found through the field beside it: the field's labelId must be the
    // static's id, and its label the static's text.
    struct Case {
        int page, labelId;
        const char* text;
        int field;  // the field the static stands beside, kStaticId for a free static
    };
    const Case cases[] = {
        {userA::kPage, userA::kWhiteBalanceLabel, "Auto Switch", userA::kWhiteBalanceAuto},
        {userA::kPage, userA::kDigitalRedLabel, "Digital Red", userA::kDigitalRed},
        {userA::kPage, userA::kDigitalBlueLabel, "Digital Blue", userA::kDigitalBlue},
        {userA::kPage, userA::kBlackLevelRedLabel, "Red", userA::kBlackLevelRed},
        {userA::kPage, userA::kBlackLevelBlueLabel, "Blue", userA::kBlackLevelBlue},
        {userA::kPage, userA::kBinningHLabel, "Binning Horizontal", userA::kBinningH},
        {userA::kPage, userA::kBinningVLabel, "Binning Vertical", userA::kBinningV},
        {userB::kPage, userB::kLutRLabel, "R", userB::kLutRIndex},
        {userB::kPage, userB::kLutBLabel, "B", userB::kLutBIndex},
        {userB::kPage, userB::kLutGLabel, "G", userB::kLutGIndex},
        {userB::kPage, userB::kAwbSpeedLabel, "AWB Speed", userB::kAwbSpeed},
        {userB::kPage, userB::kGammaLabel, "Gamma Selector", userB::kGamma},
        {userD::kPage, userD::kGainRedLabel, "Gain Red", userD::kGainRed},
        {userD::kPage, userD::kGainBlueLabel, "Gain Blue", userD::kGainBlue},
        {userD::kPage, userD::kHBinningLabel, "H binning", userD::kHBinning},
        {userD::kPage, userD::kVBinningLabel, "V binning", userD::kVBinning},
        {factoryA::kPage, factoryA::kGainDigitalRedLabel, "Factory Gain Digital Red",
         factoryA::kGainDigitalRed},
        {factoryA::kPage, factoryA::kGainDigitalGbLabel, "Factory Gain Digital GB",
         factoryA::kGainDigitalGb},
        {factoryA::kPage, factoryA::kBlackLevelRedLabel, "Factroy Black Level Raw Red",
         factoryA::kBlackLevelRed},
        {factoryA::kPage, factoryA::kBlackLevelGbLabel, "Factroy Black Level Raw GB",
         factoryA::kBlackLevelGb},
        {communication::kDialog, communication::kBaudLabel, "Baud Rate", communication::kBaud},
        {about::kDialog, about::kDeviceVersionLabel, "Device Version", about::kDeviceVersion[0]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.labelId);
        const ControlTemplate* field = T(c.page).Find(c.field);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->labelId, c.labelId);
        EXPECT_EQ(field->label, c.text);
    }
    // The AWB grid's position labels.
    for (int id : userB::kAwbAreaLabels) {
        const ControlTemplate* l = T(userB::kPage).Find(id);
        ASSERT_NE(l, nullptr) << id;
        EXPECT_EQ(l->kind, K::Label);
        EXPECT_EQ(l->group, "AWB Channel Area");
    }
}

// The area grids: High at the top, Left on the left; 4021 is Low/Right, 4036 High/Left.
TEST(ResourcesTemplates, AreaGridsRunFromHighLeftToLowRight) {
    // For both grids, collects in template order the 16 check boxes with ids first to first + 15.
    // The ids fall as the template goes: with the ALC grid at 4021, 4036 comes first and 4021
    // last. The top row runs from first + 15 at High/Left to first + 12 at High/Right, and the
    // bottom row from first + 3 at Low/Left to first at Low/Right.
    for (int first : {userB::kAlcAreaFirst, userB::kAwbAreaFirst}) {
        const DialogTemplate& t = T(userB::kPage);
        std::vector<int> order;
        for (const ControlTemplate& c : t.controls) {
            // Only check boxes in the id range count, so the grid's labels and any other controls
            // are left out.
            if (c.kind == K::Check && c.id >= first && c.id < first + 16) {
                order.push_back(c.id);
            }
        }
        // All 16 must be there before positions are read from the vector.
        ASSERT_EQ(order.size(), 16u);
        EXPECT_EQ(order.front(), first + 15);
        EXPECT_EQ(order[3], first + 12);  // High/Right
        EXPECT_EQ(order[12], first + 3);  // Low/Left
        EXPECT_EQ(order.back(), first);
    }
}

TEST(ResourcesTemplates, ListEntriesAreTheResourceTexts) {
    struct Case {
        int dialog, id;
        std::vector<std::string> entries;
    };
    const std::vector<Case> cases = {
        {userA::kPage,
         userA::kTriggerSource,
         {"Low", "High", "SoftTrigger", "PulseGenerator0", "UserOutput0", "UserOutput1",
          "CL_CC1_In", "NAND0", "NAND1", "TTL In"}},
        {userA::kPage,
         userA::kTriggerActivation,
         {"Rising edge", "Falling edge", "Level High", "Level Low"}},
        {userA::kPage, userA::kTriggerOverlap, {"OFF", "Read Out"}},
        {userA::kPage, userA::kExposureMode, {"OFF", "Timed", "Trigger width"}},
        {userA::kPage,
         userA::kWhiteBalanceAuto,
         {"Off", "Once", "Continuous", "4600K", "5600K", "6500K"}},
        {userA::kPage, userA::kTapGeometry, {"1X2-1Y", "1X3-1Y", "1X4-1Y"}},
        {userA::kPage, userA::kBitAllocation, {"8bit", "10bit", "12bit"}},
        {userA::kPage, userA::kSensorTaps, {"8 bit", "10 bit", "12 bit"}},
        {userA::kPage, userA::kClock, {"84.85MHz", "74.25MHz", "37.12MHz"}},
        {userA::kPage, userA::kVideoSendMode, {"Normal", "Trigger Sequence", "Command Sequence"}},
        {userA::kPage,
         userA::kTestImage,
         {"Off", "Grey Horizontal Ramp", "Grey Vertical Ramp", "Grey Horizontal Ramp Moving",
          "Horizontal Colorbar", "Vertical Colorbar", "Moving Colorbar"}},
        {userB::kPage, userB::kLutSelector, {"Off", "Gamma", "UserLUT"}},
        {userB::kPage, userB::kGamma, {"0.45", "0.60", "1.00"}},
        {userB::kPage, userB::kShadingCorrection, {"Off", "User1", "User2", "User3"}},
        {userB::kPage, userB::kShadingMode, {"Flat Shading", "Color Shading"}},
        {userB::kPage, userB::kBlemishWhiteEnable, {"false", "true"}},
        {userC::kPage,
         userC::kPulseClear,
         {"Off", "Level High", "Level Low", "Rising Edge", "Falling Edge"}},
        {userC::kPage, userC::kPulseSync, {"Async Mode", "Sync Mode"}},
        {userC::kPage,
         userC::kPulseInput,
         {"Low", "High", "FrameTriggerWait", "FrameActive", "ExposureActive", "Fval", "Lval",
          "UserOutput0", "UserOutput1", "CL_CC1_In", "NAND0", "NAND1", "TTL In"}},
        {userC::kPage,
         userC::kNand0Source2,
         {"Low", "High", "FrameTriggerWait", "FrameActive", "ExposureActive", "Fval",
          "PulseGenerator0", "UserOutput0", "UserOutput1", "CL_CC1_In", "Nand1_Out", "TTL In"}},
        {userC::kPage,
         userC::kNand1Source1,
         {"Low", "High", "FrameTriggerWait", "FrameActive", "ExposureActive", "Fval",
          "PulseGenerator0", "UserOutput0", "UserOutput1", "CL_CC1_In", "Nand0_Out", "TTL In"}},
        {userC::kPage,
         userC::kTtlSource,
         {"Low", "High", "FrameTriggerWait", "FrameActive", "ExposureActive", "Fval", "Lval",
          "PulseGenerator", "UserOutput0", "UserOutput1", "CL_CC1_In", "Nand0_Out", "Nand1_Out",
          "TTL In"}},
        {userC::kPage, userC::kNand1Invert2, {"Non-Inv", "Inv"}},
        {userC::kPage, userC::kTtlInvert, {"FALSE", "TRUE"}},
        {userC::kPage,
         userC::kCounterEventSource[1],
         {"Off", "Frame Trigger", "Frame Start", "Exposure Start", "Frame Transfer End"}},
        {userD::kPage, userD::kHBinning, {"Off", "x2"}},
        {userD::kPage, userD::kLutEnable, {"Off", "ON"}},
        {userD::kPage, userD::kLutMode, {"Gamma", "LUT"}},
        {userD::kPage, userD::kOnOff, {"Off", "On"}},
        {userD::kPage, userD::kModeSelect, {"Trigger Sequence", "Command Sequence"}},
        {factoryA::kPage, factoryA::kBootArea, {"Default Area", "Update Area"}},
        {factoryA::kPage,
         factoryA::kBaudRate,
         {"9600bps", "19200bps", "38400bps", "57600bps", "115200bps"}},
        {communication::kDialog,
         communication::kCategory,
         {"Com Port", "Camera Link spec. 2000", "Camera Link spec. 2001",
          "Camera Link spec. ver.1.1"}},
        {communication::kDialog,
         communication::kArea,
         {"Factory Data", "User 1 Data", "User 2 Data", "User 3 Data"}},
        {lutEditor::kDialog, lutEditor::kTableType, {"Liner", "0.6", "0.45", "Gamma", "LUT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dialog) + "/" + std::to_string(c.id));
        // Each list must exist, be of the List kind, and hold exactly the given entries, in order
        // and with their exact text.
        const ControlTemplate* list = T(c.dialog).Find(c.id);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->kind, K::List);
        EXPECT_EQ(list->entries, c.entries);
    }
    // The port list has 16 entries; only the first and last are checked by name, COM1 and COM16.
    const ControlTemplate* ports = T(communication::kDialog).Find(communication::kPort);
    ASSERT_NE(ports, nullptr);
    ASSERT_EQ(ports->entries.size(), 16u);
    EXPECT_EQ(ports->entries.front(), "COM1");
    EXPECT_EQ(ports->entries.back(), "COM16");
}

TEST(ResourcesTemplates, HiddenAndDisabledControls) {
    // The style bits each control must carry; a control may carry other bits besides the one
    // listed.
    struct Case {
        int dialog, id;
        unsigned style;
    };
    const Case cases[] = {
        {userA::kPage, userA::kExposureMinLimit, kDisabled},
        {userA::kPage, userA::kFrameRateMinLimit, kDisabled},
        {userA::kPage, userA::kTemperature, kReadOnly},
        {userB::kPage, userB::kAlcStatus, kReadOnly},
        {userB::kPage, userB::kCompensationNumber, kReadOnly},
        {userC::kPage, userC::kCounterValue[0], kDisabled},
        {userD::kPage, userD::kRepetition, kHidden},
        {userD::kPage, userD::kIndexDisplay, kReadOnly},
        {userD::kPage, userD::kRoiFirst, kDigitsOnly},
        {factoryA::kPage, factoryA::kWriteXmlVersion, kDisabled},
        {factoryA::kPage, factoryA::kTemperatureFactor, kHidden},
        {factoryA::kPage, factoryA::kXmlVersionMajor, kReadOnly},
        {communication::kDialog, communication::kGetArea, kHidden},
        {lutEditor::kDialog, lutEditor::kTableType, kHidden},
        {lutEditor::kDialog, lutEditor::kPointCountField, kReadOnly},
        {about::kDialog, about::kUserId, kDisabled},
        {about::kDialog, about::kSaveUserId, kDisabled},
        {terminal::kDialog, terminal::kSend, kDefaultButton},
    };
    for (const Case& c : cases) {
        const ControlTemplate* ctl = T(c.dialog).Find(c.id);
        ASSERT_NE(ctl, nullptr) << c.id;
        // The mask test passes only when every bit of c.style is also set in the control's style.
        EXPECT_TRUE((ctl->style & c.style) == c.style) << c.id;
    }
    // A display's spin is disabled with its field.
    EXPECT_TRUE(
        T(userA::kPage).Find(T(userA::kPage).SpinOf(userA::kExposureMinLimit))->Has(kDisabled));
    EXPECT_TRUE(
        T(userA::kPage).Find(T(userA::kPage).SpinOf(userA::kFrameRateMinLimit))->Has(kDisabled));
}

// The kinds of the controls in the secondary dialogs, each looked up by dialog and id.
TEST(ResourcesTemplates, SecondaryDialogsHoldTheirControls) {
    struct Case {
        int dialog, id;
        ControlKind kind;
    };
    const Case cases[] = {
        {terminal::kDialog, terminal::kCommand, K::Edit},
        {terminal::kDialog, terminal::kSend, K::PushButton},
        {terminal::kDialog, terminal::kLog, K::ListBox},
        {terminal::kDialog, terminal::kClear, K::PushButton},
        {terminal::kDialog, terminal::kClose, K::PushButton},
        {terminal::kDialog, terminal::kSave, K::PushButton},
        {terminal::kDialog, terminal::kRead, K::PushButton},
        {communication::kDialog, communication::kStatusText, K::Label},
        {communication::kDialog, communication::kStatusIcon, K::Picture},
        {communication::kDialog, communication::kPort, K::List},
        {communication::kDialog, communication::kAuto, K::PushButton},
        {communication::kDialog, communication::kBaud, K::List},
        {communication::kDialog, communication::kWriteSettings, K::PushButton},
        {communication::kDialog, communication::kReadSettings, K::PushButton},
        {communication::kDialog, communication::kStore, K::PushButton},
        {communication::kDialog, communication::kLoad, K::PushButton},
        {communication::kDialog, communication::kMessages, K::ListBox},
        {communication::kDialog, communication::kWriteMessages, K::PushButton},
        {communication::kDialog, communication::kClearMessages, K::PushButton},
        {communication::kDialog, communication::kCurrentArea, K::Label},
        {lutEditor::kDialog, lutEditor::kPlot, K::Picture},
        {lutEditor::kDialog, lutEditor::kReadButton, K::PushButton},
        {lutEditor::kDialog, lutEditor::kWriteButton, K::PushButton},
        {lutEditor::kDialog, lutEditor::kClearButton, K::PushButton},
        {lutEditor::kDialog, lutEditor::kConvertButton, K::PushButton},
        {lutEditor::kDialog, lutEditor::kWriteAllButton, K::PushButton},
        {lutEditor::kDialog, lutEditor::kModeLabel, K::Label},
        {about::kDialog, about::kTitle, K::Label},
        {about::kDialog, about::kVersion, K::Label},
        {about::kDialog, about::kDescription, K::Label},
        {about::kDialog, about::kLink, K::Label},
        {about::kDialog, about::kFirmware, K::Edit},
        {about::kDialog, about::kModel, K::Edit},
        {about::kDialog, about::kCameraId, K::Edit},
        {about::kDialog, about::kFpga, K::Edit},
        {about::kDialog, about::kUserId, K::Edit},
        {about::kDialog, about::kXml, K::Edit},
        {about::kDialog, about::kDeviceVersion[0], K::Edit},
        {about::kDialog, about::kDeviceVersion[3], K::Edit},
        {about::kDialog, about::kSaveDeviceVersion, K::PushButton},
        {about::kDialog, about::kProtect, K::Radio},
        {about::kDialog, about::kEnableEdit, K::Radio},
        {about::kDialog, about::kHelpList, K::ListBox},
        {about::kDialog, about::kViewHelp, K::PushButton},
        {cameraId::kDialog, cameraId::kCharacters[0], K::Edit},
        {cameraId::kDialog, cameraId::kCharacters[9], K::Edit},
        {cameraId::kDialog, cameraId::kSave, K::PushButton},
        {userId::kDialog, userId::kField, K::Edit},
        {userId::kDialog, userId::kSave, K::PushButton},
    };
    for (const Case& c : cases) {
        // Each control must exist in its dialog and be of the given kind.
        const ControlTemplate* ctl = T(c.dialog).Find(c.id);
        ASSERT_NE(ctl, nullptr) << c.dialog << "/" << c.id;
        EXPECT_EQ(ctl->kind, c.kind) << c.dialog << "/" << c.id;
    }
    // The camera id fields stand in one row, in this order.
    std::vector<int> fields;
    // Collects the camera-id dialog's edit fields in template order. The result must be exactly
    // the ten character fields, so no other edit field stands in that dialog.
    for (const ControlTemplate& c : T(cameraId::kDialog).controls) {
        if (c.kind == K::Edit) {
            fields.push_back(c.id);
        }
    }
    EXPECT_EQ(fields, (std::vector<int>{cameraId::kCharacters[0], cameraId::kCharacters[1],
                                        cameraId::kCharacters[2], cameraId::kCharacters[3],
                                        cameraId::kCharacters[4], cameraId::kCharacters[5],
                                        cameraId::kCharacters[6], cameraId::kCharacters[7],
                                        cameraId::kCharacters[8], cameraId::kCharacters[9]}));
    // Labels compared whole, line break and punctuation included.
    EXPECT_EQ(T(lutEditor::kDialog).Find(lutEditor::kPointCountField)->label,
              "Edit Point\nCount To Add");
    EXPECT_EQ(T(lutEditor::kDialog).Find(lutEditor::kWriteAllButton)->label,
              "Write This Setting To All Other Color Tables");
    EXPECT_EQ(T(communication::kDialog).Find(communication::kReadSettings)->label,
              "Read To FIle....");
}

// The main menu must carry kMainMenuId, and 602 must find no menu.
TEST(ResourcesTemplates, MainMenu) {
    const MenuTemplate& m = MainMenuTemplate();
    EXPECT_EQ(m.resourceId, kMainMenuId);
    // Compared by address: the lookup must return the very template MainMenuTemplate gives.
    EXPECT_EQ(FindMenuTemplate(kMainMenuId), &m);
    EXPECT_EQ(FindMenuTemplate(602), nullptr);

    std::vector<std::string> popups;
    // Every top-level item is a popup, and its text keeps the ampersand that marks the access key.
    for (const MenuItemTemplate& p : m.popups) {
        EXPECT_TRUE(p.IsPopup()) << p.text;
        popups.push_back(p.text);
    }
    EXPECT_EQ(popups, (std::vector<std::string>{"File(&F)", "Settings(&S)", "Utility(&U)",
                                                "LUT(&L)", "Help(&H)", "Sequence(&Q)"}));

    // Every command with the path of popups it sits in.
    struct Item {
        int command;
        std::string path;
    };
    std::vector<Item> items;
    // A lambda cannot name itself, so walk takes itself as self in order to recurse. It descends
    // into popups and records every other item in the order met, depth first, with the path down
    // to it.
    auto walk = [&items](auto& self, const MenuItemTemplate& p, const std::string& path) -> void {
        for (const MenuItemTemplate& i : p.items) {
            if (i.IsPopup()) {
                // Popups only hold other items, so their command id must be 0.
                EXPECT_EQ(i.commandId, 0);
                self(self, i, path + " > " + i.text);
            } else {
                items.push_back({i.commandId, path + " > " + i.text});
            }
        }
    };
    // Each path starts at the top-level popup's text; an item two levels down reads, for example,
    // "File(&F) > &Save as > All Data".
    for (const MenuItemTemplate& p : m.popups) {
        walk(walk, p, p.text);
    }
    const std::vector<std::pair<int, std::string>> expected = {
        {tx::menu::kOpen, "File(&F) > &Open"},
        {tx::menu::kSaveAllData, "File(&F) > &Save as > All Data"},
        {tx::menu::kSaveShippingData, "File(&F) > &Save as > Shipping Data"},
        {tx::menu::kCompareWithFile, "File(&F) > Compare with file\u2026"},
        {tx::menu::kExit, "File(&F) > E&xit"},
        {tx::menu::kReload, "Settings(&S) > &Reload"},
        {tx::menu::kLoadSettings, "Settings(&S) > &Load settings"},
        {tx::menu::kStoreSettings, "Settings(&S) > &Store settings"},
        {tx::menu::kEditUserId, "Utility(&U) > Edit user id"},
        {tx::menu::kEditCameraId, "Utility(&U) > Edit camera id"},
        {tx::menu::kOpenLutFile, "LUT(&L) > &Open LUT file"},
        {tx::menu::kSaveLutFile, "LUT(&L) > &Save LUT file"},
        {tx::menu::kLoadAllLut, "LUT(&L) > &Load all LUT table"},
        {tx::menu::kAbout, "Help(&H) > &About this application"},
        {tx::menu::kOpenCommunication, "Help(&H) > &Open Communication Dialog"},
        {tx::menu::kOpenSequence, "Sequence(&Q) > &Open Sequence File"},
        {tx::menu::kSaveSequence, "Sequence(&Q) > &Save Sequence File"},
    };
    // Commands and paths are compared index by index, so the order of the items in the menu is
    // checked too.
    ASSERT_EQ(items.size(), expected.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].command, expected[i].first);
        EXPECT_EQ(items[i].path, expected[i].second);
    }
}

}  // namespace
}  // namespace tx
