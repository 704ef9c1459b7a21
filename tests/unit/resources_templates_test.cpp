// The dialog templates as data: ids, kinds, texts, groups, list entries, spin pairing and the
// main menu, checked against the parameter database and the ids the code addresses.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/ParamTable.h"
#include "resources/DialogTemplate.h"
#include "resources/MenuIds.h"

namespace tx {
namespace {

using K = ControlKind;

// The pages in the order the main dialog creates them; lookups by id take the first page.
const std::vector<int> kPages = {112, 113, 114, 115, 123, 107};

const DialogTemplate& T(int resourceId) {
    const DialogTemplate* t = FindDialogTemplate(resourceId);
    if (t == nullptr) {
        ADD_FAILURE() << "no template " << resourceId;
        static const DialogTemplate empty;
        return empty;
    }
    return *t;
}

TEST(ResourcesTemplates, EveryDialogResourceHasATemplate) {
    const std::vector<int> expected = {100, 101, 102, 103, 104, 105, 106, 107,
                                       112, 113, 114, 115, 117, 118, 123};
    EXPECT_EQ(DialogTemplateIds(), expected);
    for (int id : expected) {
        ASSERT_NE(FindDialogTemplate(id), nullptr) << id;
        EXPECT_EQ(FindDialogTemplate(id)->resourceId, id);
    }
    EXPECT_EQ(FindDialogTemplate(120), nullptr);
    EXPECT_EQ(FindDialogTemplate(0), nullptr);
}

TEST(ResourcesTemplates, CaptionsStatusStripsAndMenu) {
    struct Case {
        int dialog;
        const char* caption;
        int strip;
    };
    const Case cases[] = {
        {100, "About This Control", 1690},
        {101, "Camera Id", 1691},
        {102, "Communication", 1692},
        {103, "Control Tool Body", 1695},
        {104, "LUT Setting", 1693},
        {105, "", kStaticId},
        {106, "Parameter Flash Area Select", 1714},
        {117, "RS-232C TERMINAL", 1696},
        {118, "User Id", 1694},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        EXPECT_EQ(T(c.dialog).caption, c.caption);
        EXPECT_EQ(T(c.dialog).statusStripId, c.strip);
        EXPECT_EQ(T(c.dialog).HasStatusStrip(), c.strip != kStaticId);
    }
    for (int page : kPages) {
        EXPECT_FALSE(T(page).HasStatusStrip()) << page;
        EXPECT_EQ(T(page).menuId, 0) << page;
    }
    EXPECT_EQ(T(103).menuId, kMainMenuId);
    ASSERT_NE(T(103).Find(1798), nullptr);
    EXPECT_EQ(T(103).Find(1798)->kind, K::Tab);
}

// Structure that every template keeps: unique ids, spins right after their edit field, group
// captions that name a group box before them, entries only on lists.
TEST(ResourcesTemplates, EveryTemplateIsWellFormed) {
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
            for (int own : {c.id, c.labelId}) {
                if (own != kStaticId) {
                    EXPECT_TRUE(ids.insert(own).second) << "id " << own << " stands twice";
                }
            }
            if (c.kind == K::Spin) {
                EXPECT_NE(c.id, kStaticId);
                ASSERT_GT(i, 0u);
                EXPECT_EQ(t.controls[i - 1].kind, K::Edit);
                EXPECT_EQ(t.controls[i - 1].id, c.buddyId);
                EXPECT_EQ(t.SpinOf(c.buddyId), c.id);
            } else {
                EXPECT_EQ(c.buddyId, kStaticId);
            }
            if (!c.group.empty()) {
                const int g = t.ParentGroupIndex(i);
                ASSERT_GE(g, 0) << "group \"" << c.group << "\" not found";
                EXPECT_EQ(t.controls[static_cast<std::size_t>(g)].label, c.group);
            }
            if (c.kind != K::List) {
                EXPECT_TRUE(c.entries.empty());
            }
            if (c.labelId != kStaticId) {
                EXPECT_TRUE(c.kind == K::Edit || c.kind == K::List);
                EXPECT_FALSE(c.label.empty());
            }
            if (c.kind == K::Group) {
                EXPECT_FALSE(c.label.empty());
            }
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
        {5116, K::PushButton}, {5119, K::PushButton}, {5121, K::PushButton},
        {5124, K::PushButton}, {5126, K::PushButton}, {5129, K::PushButton},
        {5117, K::Edit},       {5122, K::Edit},       {5127, K::Edit}};
    int bound = 0;
    for (const ParamRowDef& row : kParamRows) {
        if (row.page == kNoPage) {
            continue;
        }
        SCOPED_TRACE(row.ctrl);
        ++bound;
        const DialogTemplate& page = T(row.page);
        const ControlTemplate* c = page.Find(row.ctrl);
        ASSERT_NE(c, nullptr) << "not on page " << row.page;
        if (auto it = counterRows.find(row.ctrl); it != counterRows.end()) {
            EXPECT_EQ(c->kind, it->second);
            continue;
        }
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
            if (earlier == row.page) {
                break;
            }
            EXPECT_EQ(T(earlier).Find(row.ctrl), nullptr) << "also on " << earlier;
        }
    }
    EXPECT_EQ(bound, 219);
}

// Ids the code addresses by number, on the page where the code expects them.
TEST(ResourcesTemplates, SpinIdsAndTheirFields) {
    struct Case {
        int page, spin, edit;
    };
    const Case cases[] = {
        {112, 2012, 2009}, {112, 2013, 2010}, {112, 2002, 1998}, {112, 2003, 1999},
        {112, 2473, 2470}, {112, 2481, 2477}, {112, 2442, 2439}, {112, 2521, 2444},
        {113, 4604, 4603}, {113, 4610, 4609}, {113, 4617, 4616}, {113, 5005, 5004},
        {113, 4606, 4605}, {113, 4612, 4611}, {113, 4619, 4618}, {115, 5080, 5079},
        {115, 5103, 5102}, {115, 5105, 5104}, {107, 5135, 5134}, {107, 5137, 5136},
        {107, 5139, 5138}, {107, 5141, 5140}, {107, 5145, 5144}, {107, 5147, 5146},
        {107, 5149, 5148}, {107, 5151, 5150}, {104, 2220, 2219},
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

TEST(ResourcesTemplates, OnlyKnownIdsStandOnTwoPages) {
    std::map<int, int> pagesOf;
    for (int page : kPages) {
        std::set<int> own;
        for (const ControlTemplate& c : T(page).controls) {
            for (int id : {c.id, c.labelId}) {
                if (id != kStaticId && own.insert(id).second) {
                    ++pagesOf[id];
                }
            }
        }
    }
    std::set<int> twice;
    for (const auto& [id, count] : pagesOf) {
        if (count > 1) {
            twice.insert(id);
        }
    }
    EXPECT_EQ(twice, (std::set<int>{1018, 5003, 5004, 5005, 5006, 5012}));
    // The main dialog's own controls are found after the pages'; none of them is on a page.
    for (const ControlTemplate& c : T(103).controls) {
        EXPECT_EQ(pagesOf.count(c.id), 0u) << c.id;
    }
    EXPECT_EQ(pagesOf.count(1695), 0u);
}

struct Named {
    int dialog;
    int id;
    ControlKind kind;
    const char* label;
    const char* group;
};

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
    const Named cases[] = {
        {112, 2598, K::PushButton, "Soft Trigger", "Trigger control Operation"},
        {112, 5113, K::PushButton, "Read", nullptr},
        {112, 5114, K::PushButton, "Read", nullptr},
        {112, 2070, K::PushButton, "Get", "Temperature"},
        {113, 2047, K::PushButton, "Recalibrate Shading", nullptr},
        {113, 2051, K::PushButton, "ReCalibrate White", nullptr},
        {113, 2146, K::PushButton, "Read", "White Horizontal Address"},
        {113, 2068, K::PushButton, "Write", "White Horizontal Address"},
        {113, 2147, K::PushButton, "Read", "White Vertical Address"},
        {113, 2069, K::PushButton, "Write", "White Vertical Address"},
        {113, 4916, K::PushButton, "Read", "Compensation number"},
        {113, 4607, K::PushButton, "Read", "LUT"},
        {113, 4608, K::PushButton, "Write", "LUT"},
        {113, 4613, K::PushButton, "Read", "LUT"},
        {113, 4614, K::PushButton, "Write", "LUT"},
        {113, 4620, K::PushButton, "Read", "LUT"},
        {113, 4621, K::PushButton, "Write", "LUT"},
        {113, 2214, K::PushButton, "Open LUT Table", "LUT"},
        {113, 2564, K::PushButton, "Read", "ALC Status"},
        {114, 5116, K::PushButton, "Reset", "Counter 1"},
        {114, 5121, K::PushButton, "Reset", "Counter 2"},
        {114, 5126, K::PushButton, "Reset", "Counter 3"},
        {114, 5119, K::PushButton, "Read", "Counter 1"},
        {114, 5124, K::PushButton, "Read", "Counter 2"},
        {114, 5129, K::PushButton, "Read", "Counter 3"},
        {115, 4906, K::PushButton, "Read Index", nullptr},
        {115, 4908, K::PushButton, "Reset", nullptr},
        {115, 5106, K::PushButton, "Write", "Sequence mode settings"},
        {115, 1018, K::PushButton, "Camera Reset", nullptr},
        {107, 1018, K::PushButton, "Camera Reset", nullptr},
        {107, 1105, K::PushButton, "Store All", nullptr},
        {107, 1016, K::PushButton, "Terminal", nullptr},
        {107, 1020, K::PushButton, "Set", "Camera Model"},
        {107, 2299, K::PushButton, "ReCalibrate", "Blemish Black"},
        {107, 4891, K::PushButton, "ReCalibrate", "Blemish White"},
        {107, 2151, K::PushButton, "Write", "Horizontal"},
        {107, 2152, K::PushButton, "Read", "Horizontal"},
        {107, 2153, K::PushButton, "Write", "Vertical"},
        {107, 2154, K::PushButton, "Read", "Vertical"},
        {107, 4898, K::PushButton, "Write", "Horizontal"},
        {107, 4899, K::PushButton, "Read", "Horizontal"},
        {107, 4904, K::PushButton, "Write", "Vertical"},
        {107, 4905, K::PushButton, "Read", "Vertical"},
        {107, 4918, K::PushButton, "Read", "Compensation number"},
        {107, 4920, K::PushButton, "Read", "Compensation number"},
        {107, 4934, K::PushButton, "Read", "XML Version"},
        {107, 4935, K::PushButton, "Write", "XML Version"},
    };
    for (const Named& n : cases) {
        ExpectNamed(n);
    }
}

TEST(ResourcesTemplates, FieldsCarryTheirLabelsAndGroups) {
    const Named cases[] = {
        {112, 1974, K::List, "Mode", "Trigger control Operation"},
        {112, 1992, K::Edit, "Total Frame  Period", "Acquisition control Operation"},
        {112, 1943, K::Edit, "Exposure Time", "Manual"},
        {112, 1220, K::Edit, "Analog All", "Manual"},
        {112, 1998, K::Edit, "Maximum Gain", "Continuous"},
        {112, 2241, K::List, "Auto Switch", "Balance White Auto"},
        {112, 2484, K::Edit, "All", "Black Level"},
        {112, 1996, K::Edit, "", "Alc Reference"},
        {112, 2049, K::List, "Device\nTap Geometry", "Image format Operation"},
        {112, 4910, K::List, "", "CL Clock Frequency"},
        {112, 4970, K::List, "", "H Binning Gain Enable"},
        {112, 4923, K::List, "", "Video Process Bypass"},
        {112, 4602, K::List, "", "Video Send Mode"},
        {112, 2018, K::List, "", "Test Image Selector"},
        {112, 1440, K::Edit, "", "Temperature"},
        {112, 5006, K::Group, "H Binning Gain Enable", ""},
        {113, 2015, K::List, "LUT selector", "LUT"},
        {113, 2019, K::List, "Blemish White Enable", "Blemish"},
        {113, 2052, K::Edit, "", "Threshold White"},
        {113, 4626, K::Check, "Select all", "ALC Channel Area"},
        {113, 4627, K::Check, "Select all", "AWB Channel Area"},
        {113, 4978, K::Group, "AWB Channel Area", ""},
        {113, 2062, K::Edit, "H Position", "White Horizontal Address"},
        {113, 2074, K::Edit, "V Position", "White Vertical Address"},
        {113, 4917, K::Edit, "", "Compensation number"},
        {113, 2565, K::Edit, "", "ALC Status"},
        {114, 4378, K::Edit, "Length", "Pulse Generator 0"},
        {114, 4424, K::Edit, "Divide Value", "Pulse Generator 0"},
        {114, 4419, K::List, "Source1", "NAND0 Input"},
        {114, 4437, K::List, "Invert1", "NAND1 Input"},
        {114, 1981, K::List, "TTL", "TTL Output"},
        {114, 5173, K::List, "UserOputput0", "UserOutput"},
        {114, 5174, K::List, "UserOputput1", "UserOutput"},
        {114, 5125, K::List, "Event Source", "Counter 3"},
        {115, 5081, K::Edit, "Frame Count", "Sequence mode settings"},
        {115, 5089, K::Edit, "OffsetX", "Sequence mode settings"},
        {115, 5095, K::Edit, "Exp Time", "Sequence mode settings"},
        {115, 5099, K::List, "Lut Enable", "Sequence mode settings"},
        {115, 4649, K::Edit, "Repetition", "Sequence mode settings"},
        {115, 5178, K::Edit, "Set Start", nullptr},
        {115, 5058, K::Edit, "", "Multi ROI"},
        {107, 5130, K::Edit, "Factory Gain Analog All", "Factory Gain"},
        {107, 5142, K::Edit, "Factroy Black Offset All", "Black Level for Factory"},
        {107, 5150, K::Edit, "Factroy Black Level Raw GB", "Black Level for Factory"},
        {107, 4892, K::Edit, "Threshold", "Blemish White"},
        {107, 2092, K::Edit, "Threshold", "Blemish Black"},
        {107, 2096, K::Edit, "H Position", "Horizontal"},
        {107, 4902, K::Edit, "V Position", "Vertical"},
        {107, 2105, K::List, "", "Boot Area Set"},
        {107, 2061, K::List, "Baud Rate", nullptr},
        {107, 2548, K::List, "", "Camera Model"},
        {107, 5009, K::Edit, "", "Temperature Factor"},
        {107, 4919, K::Edit, "", "Compensation number"},
        {106, 1024, K::List, "", ""},
        {106, 1071, K::Label, "", ""},
        {106, kIdOk, K::PushButton, "OK", ""},
        {106, kIdCancel, K::PushButton, "Cancel", ""},
        {105, 1017, K::Progress, "", ""},
        {105, 1019, K::Label, "", ""},
    };
    for (const Named& n : cases) {
        ExpectNamed(n);
    }
}

// Statics whose ids the model layout and the page rules address.
TEST(ResourcesTemplates, AddressedLabelsAndGroups) {
    struct Case {
        int page, labelId;
        const char* text;
        int field;  // the field the static stands beside, kStaticId for a free static
    };
    const Case cases[] = {
        {112, 2488, "Auto Switch", 2241},
        {112, 2486, "Digital Red", 2470},
        {112, 2490, "Digital Blue", 2477},
        {112, 2489, "Red", 2439},
        {112, 2493, "Blue", 2444},
        {112, 2161, "Binning Horizontal", 2048},
        {112, 2162, "Binning Vertical", 2050},
        {113, 4976, "R", 4603},
        {113, 4977, "B", 4616},
        {113, 4993, "G", 4609},
        {113, 5003, "AWB Speed", 5004},
        {113, 2541, "Gamma Selector", 4911},
        {115, 4998, "Gain Red", 5102},
        {115, 4999, "Gain Blue", 5104},
        {115, 5001, "H binning", 5097},
        {115, 5002, "V binning", 5098},
        {107, 5152, "Factory Gain Digital Red", 5134},
        {107, 5155, "Factory Gain Digital GB", 5140},
        {107, 5156, "Factroy Black Level Raw Red", 5144},
        {107, 5159, "Factroy Black Level Raw GB", 5150},
        {102, 1061, "Baud Rate", 1165},
        {100, 1871, "Device Version", 4497},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.labelId);
        const ControlTemplate* field = T(c.page).Find(c.field);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->labelId, c.labelId);
        EXPECT_EQ(field->label, c.text);
    }
    // The AWB grid's position labels.
    for (int id = 4979; id <= 4986; ++id) {
        const ControlTemplate* l = T(113).Find(id);
        ASSERT_NE(l, nullptr) << id;
        EXPECT_EQ(l->kind, K::Label);
        EXPECT_EQ(l->group, "AWB Channel Area");
    }
}

// The area grids: High at the top, Left on the left; 4021 is Low/Right, 4036 High/Left.
TEST(ResourcesTemplates, AreaGridsRunFromHighLeftToLowRight) {
    for (int first : {4021, 4037}) {
        const DialogTemplate& t = T(113);
        std::vector<int> order;
        for (const ControlTemplate& c : t.controls) {
            if (c.kind == K::Check && c.id >= first && c.id < first + 16) {
                order.push_back(c.id);
            }
        }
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
        {112,
         1976,
         {"Low", "High", "SoftTrigger", "PulseGenerator0", "UserOutput0", "UserOutput1",
          "CL_CC1_In", "NAND0", "NAND1", "TTL In"}},
        {112, 1977, {"Rising edge", "Falling edge", "Level High", "Level Low"}},
        {112, 1975, {"OFF", "Read Out"}},
        {112, 1942, {"OFF", "Timed", "Trigger width"}},
        {112, 2241, {"Off", "Once", "Continuous", "4600K", "5600K", "6500K"}},
        {112, 2049, {"1X2-1Y", "1X3-1Y", "1X4-1Y"}},
        {112, 1980, {"8bit", "10bit", "12bit"}},
        {112, 5175, {"8 bit", "10 bit", "12 bit"}},
        {112, 4910, {"84.85MHz", "74.25MHz", "37.12MHz"}},
        {112, 4602, {"Normal", "Trigger Sequence", "Command Sequence"}},
        {112,
         2018,
         {"Off", "Grey Horizontal Ramp", "Grey Vertical Ramp", "Grey Horizontal Ramp Moving",
          "Horizontal Colorbar", "Vertical Colorbar", "Moving Colorbar"}},
        {113, 2015, {"Off", "Gamma", "UserLUT"}},
        {113, 4911, {"0.45", "0.60", "1.00"}},
        {113, 2046, {"Off", "User1", "User2", "User3"}},
        {113, 2561, {"Flat Shading", "Color Shading"}},
        {113, 2019, {"false", "true"}},
        {114, 4410, {"Off", "Level High", "Level Low", "Rising Edge", "Falling Edge"}},
        {114, 4415, {"Async Mode", "Sync Mode"}},
        {114,
         4427,
         {"Low", "High", "FrameTriggerWait", "FrameActive", "ExposureActive", "Fval", "Lval",
          "UserOutput0", "UserOutput1", "CL_CC1_In", "NAND0", "NAND1", "TTL In"}},
        {114,
         4421,
         {"Low", "High", "FrameTriggerWait", "FrameActive", "ExposureActive", "Fval",
          "PulseGenerator0", "UserOutput0", "UserOutput1", "CL_CC1_In", "Nand1_Out", "TTL In"}},
        {114,
         4422,
         {"Low", "High", "FrameTriggerWait", "FrameActive", "ExposureActive", "Fval",
          "PulseGenerator0", "UserOutput0", "UserOutput1", "CL_CC1_In", "Nand0_Out", "TTL In"}},
        {114,
         1981,
         {"Low", "High", "FrameTriggerWait", "FrameActive", "ExposureActive", "Fval", "Lval",
          "PulseGenerator", "UserOutput0", "UserOutput1", "CL_CC1_In", "Nand0_Out", "Nand1_Out",
          "TTL In"}},
        {114, 4438, {"Non-Inv", "Inv"}},
        {114, 1985, {"FALSE", "TRUE"}},
        {114,
         5120,
         {"Off", "Frame Trigger", "Frame Start", "Exposure Start", "Frame Transfer End"}},
        {115, 5097, {"Off", "x2"}},
        {115, 5099, {"Off", "ON"}},
        {115, 4909, {"Gamma", "LUT"}},
        {115, 5176, {"Off", "On"}},
        {115, 5177, {"Trigger Sequence", "Command Sequence"}},
        {107, 2105, {"Default Area", "Update Area"}},
        {107, 2061, {"9600bps", "19200bps", "38400bps", "57600bps", "115200bps"}},
        {102,
         1012,
         {"Com Port", "Camera Link spec. 2000", "Camera Link spec. 2001",
          "Camera Link spec. ver.1.1"}},
        {102, 1159, {"Factory Data", "User 1 Data", "User 2 Data", "User 3 Data"}},
        {104, 1635, {"Liner", "0.6", "0.45", "Gamma", "LUT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dialog) + "/" + std::to_string(c.id));
        const ControlTemplate* list = T(c.dialog).Find(c.id);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->kind, K::List);
        EXPECT_EQ(list->entries, c.entries);
    }
    const ControlTemplate* ports = T(102).Find(1005);
    ASSERT_NE(ports, nullptr);
    ASSERT_EQ(ports->entries.size(), 16u);
    EXPECT_EQ(ports->entries.front(), "COM1");
    EXPECT_EQ(ports->entries.back(), "COM16");
}

TEST(ResourcesTemplates, HiddenAndDisabledControls) {
    struct Case {
        int dialog, id;
        unsigned style;
    };
    const Case cases[] = {
        {112, 5109, kDisabled}, {112, 5112, kDisabled}, {112, 1440, kReadOnly},
        {113, 2565, kReadOnly}, {113, 4917, kReadOnly}, {114, 5117, kDisabled},
        {115, 4649, kHidden},   {115, 4907, kReadOnly}, {115, 5012, kDigitsOnly},
        {107, 4935, kDisabled}, {107, 5009, kHidden},   {107, 4931, kReadOnly},
        {102, 1701, kHidden},   {104, 1635, kHidden},   {104, 2219, kReadOnly},
        {100, 1170, kDisabled}, {100, 1710, kDisabled}, {117, 1003, kDefaultButton},
    };
    for (const Case& c : cases) {
        const ControlTemplate* ctl = T(c.dialog).Find(c.id);
        ASSERT_NE(ctl, nullptr) << c.id;
        EXPECT_TRUE((ctl->style & c.style) == c.style) << c.id;
    }
    // A display's spin is disabled with its field.
    EXPECT_TRUE(T(112).Find(T(112).SpinOf(5109))->Has(kDisabled));
    EXPECT_TRUE(T(112).Find(T(112).SpinOf(5112))->Has(kDisabled));
}

TEST(ResourcesTemplates, SecondaryDialogsHoldTheirControls) {
    struct Case {
        int dialog, id;
        ControlKind kind;
    };
    const Case cases[] = {
        {117, 1001, K::Edit},       {117, 1003, K::PushButton}, {117, 1004, K::ListBox},
        {117, 1006, K::PushButton}, {117, 1007, K::PushButton}, {117, 1008, K::PushButton},
        {117, 1009, K::PushButton}, {102, 1688, K::Label},      {102, 1697, K::Picture},
        {102, 1005, K::List},       {102, 1796, K::PushButton}, {102, 1165, K::List},
        {102, 1699, K::PushButton}, {102, 1700, K::PushButton}, {102, 1703, K::PushButton},
        {102, 1704, K::PushButton}, {102, 1705, K::ListBox},    {102, 1706, K::PushButton},
        {102, 1707, K::PushButton}, {102, 1702, K::Label},      {104, 1642, K::Picture},
        {104, 2215, K::PushButton}, {104, 1638, K::PushButton}, {104, 1641, K::PushButton},
        {104, 1643, K::PushButton}, {104, 1644, K::PushButton}, {104, 2221, K::Label},
        {100, 1000, K::Label},      {100, 1002, K::Label},      {100, 1302, K::Label},
        {100, 1708, K::Label},      {100, 1111, K::Edit},       {100, 1118, K::Edit},
        {100, 1114, K::Edit},       {100, 1709, K::Edit},       {100, 1170, K::Edit},
        {100, 4961, K::Edit},       {100, 4497, K::Edit},       {100, 4500, K::Edit},
        {100, 4501, K::PushButton}, {100, 1711, K::Radio},      {100, 1712, K::Radio},
        {100, 1793, K::ListBox},    {100, 1221, K::PushButton}, {101, 1172, K::Edit},
        {101, 1219, K::Edit},       {101, 1537, K::PushButton}, {118, 1193, K::Edit},
        {118, 1206, K::PushButton},
    };
    for (const Case& c : cases) {
        const ControlTemplate* ctl = T(c.dialog).Find(c.id);
        ASSERT_NE(ctl, nullptr) << c.dialog << "/" << c.id;
        EXPECT_EQ(ctl->kind, c.kind) << c.dialog << "/" << c.id;
    }
    // The camera id fields stand in one row, in this order.
    std::vector<int> fields;
    for (const ControlTemplate& c : T(101).controls) {
        if (c.kind == K::Edit) {
            fields.push_back(c.id);
        }
    }
    EXPECT_EQ(fields,
              (std::vector<int>{1172, 1176, 1178, 1180, 1184, 1191, 1196, 1202, 1209, 1219}));
    EXPECT_EQ(T(104).Find(2219)->label, "Edit Point\nCount To Add");
    EXPECT_EQ(T(104).Find(1644)->label, "Write This Setting To All Other Color Tables");
    EXPECT_EQ(T(102).Find(1700)->label, "Read To FIle....");
}

TEST(ResourcesTemplates, MainMenu) {
    const MenuTemplate& m = MainMenuTemplate();
    EXPECT_EQ(m.resourceId, 601);
    EXPECT_EQ(FindMenuTemplate(601), &m);
    EXPECT_EQ(FindMenuTemplate(602), nullptr);

    std::vector<std::string> popups;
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
    auto walk = [&items](auto& self, const MenuItemTemplate& p, const std::string& path) -> void {
        for (const MenuItemTemplate& i : p.items) {
            if (i.IsPopup()) {
                EXPECT_EQ(i.commandId, 0);
                self(self, i, path + " > " + i.text);
            } else {
                items.push_back({i.commandId, path + " > " + i.text});
            }
        }
    };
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
    ASSERT_EQ(items.size(), expected.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].command, expected[i].first);
        EXPECT_EQ(items[i].path, expected[i].second);
    }
}

}  // namespace
}  // namespace tx
