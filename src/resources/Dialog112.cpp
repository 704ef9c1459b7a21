// Page "User A": triggering, exposure, gain, white balance and black level on the left, image
// format, video output and temperature on the right.

#include "resources/DialogTables.h"
#include "resources/TemplateWriter.h"

namespace tx::tables {

DialogTemplate Dialog112() {
    TemplateWriter w(112, "User A");

    w.Column(0);
    w.Group(kStaticId, "Trigger control Operation")
        .List(1974, "Mode", {"Off", "On"})
        .List(1976, "Trigger Source",
              {"Low", "High", "SoftTrigger", "PulseGenerator0", "UserOutput0", "UserOutput1",
               "CL_CC1_In", "NAND0", "NAND1", "TTL In"})
        .List(1977, "Trigger Activation",
              {"Rising edge", "Falling edge", "Level High", "Level Low"})
        .List(1975, "Trigger Overlap", {"OFF", "Read Out"})
        .Button(2598, "Soft Trigger")
        .EndGroup();
    // Framerate Min Limit is written disabled with a Read button beside it, and Exposure Min Limit
    // below follows the same pattern.
    w.Group(kStaticId, "Acquisition control Operation")
        .EditSpin(1992, 6101, "Total Frame  Period")
        .EditSpin(5112, 6102, "Framerate Min Limit", kDisabled)
        .Button(5114, "Read", kSameLine)
        .EndGroup();
    // Exposure Time sits in its own nested Manual group, closed before the automatic settings. The
    // auto Max and Min spins use ids 2012 and 2013 rather than the 61xx run.
    w.Group(kStaticId, "Exposure Control Operation")
        .List(1942, "Exposure Mode", {"OFF", "Timed", "Trigger width"})
        .Group(kStaticId, "Manual")
        .EditSpin(1943, 6103, "Exposure Time")
        .EndGroup()
        .List(4624, "Exposure time auto", {"Off", "Continuous"})
        .EditSpin(2009, 2012, "Exposure time auto Max")
        .EditSpin(2010, 2013, "Exposure time auto Min")
        .EditSpin(5109, 6104, "Exposure Min Limit", kDisabled)
        .Button(5113, "Read", kSameLine)
        .EndGroup();

    w.Column(1);
    // Manual and Continuous are separate nested groups inside Gain, each closed before the digital
    // colour rows that follow.
    w.Group(kStaticId, "Gain")
        .List(4625, "Gain Auto", {"Off", "Continuous"})
        .Group(kStaticId, "Manual")
        .EditSpin(1220, 6105, "Analog All")
        .EndGroup()
        .Group(kStaticId, "Continuous")
        .EditSpin(1998, 2002, "Maximum Gain")
        .EditSpin(1999, 2003, "Minimum Gain")
        .EndGroup()
        .EditSpin(2470, 2473, "Digital Red")
        .LabelId(2486)
        .EditSpin(2477, 2481, "Digital Blue")
        .LabelId(2490)
        .EndGroup();
    // Auto Switch has six entries: three modes and three fixed colour temperatures.
    w.Group(kStaticId, "Balance White Auto")
        .List(2241, "Auto Switch", {"Off", "Once", "Continuous", "4600K", "5600K", "6500K"})
        .LabelId(2488)
        .EndGroup();
    w.Group(kStaticId, "Black Level")
        .EditSpin(2484, 6106, "All")
        .EditSpin(2439, 2442, "Red")
        .LabelId(2489)
        .EditSpin(2444, 2521, "Blue")
        .LabelId(2493)
        .EndGroup();
    // The edit has an empty label, so ShownName falls back to the group caption and names it Alc
    // Reference.
    w.Group(kStaticId, "Alc Reference").EditSpin(1996, 6107, "").EndGroup();

    w.Column(2);
    // The first list's label holds a line break, and ShownText turns "Device\nTap Geometry" into
    // "Device Tap Geometry" for its shown name.
    w.Group(kStaticId, "Image format Operation")
        .List(2049, "Device\nTap Geometry", {"1X2-1Y", "1X3-1Y", "1X4-1Y"})
        .List(1980, "Bit Allocation", {"8bit", "10bit", "12bit"})
        .List(5175, "Sensor Digitization Taps", {"8 bit", "10 bit", "12 bit"})
        .EditSpin(1982, 6108, "Offset Y")
        .EditSpin(1984, 6109, "Height")
        .EditSpin(4598, 6110, "Offset X")
        .EditSpin(4600, 6111, "Width")
        .List(2048, "Binning Horizontal", {"Off", "x2"})
        .LabelId(2161)
        .List(2050, "Binning Vertical", {"Off", "x2"})
        .LabelId(2162)
        .EndGroup();
    // The list label is empty, as in the single-list groups below, so each of these lists is named
    // by its group caption.
    w.Group(kStaticId, "CL Clock Frequency")
        .List(4910, "", {"84.85MHz", "74.25MHz", "37.12MHz"})
        .EndGroup();
    // This group box carries id 5006, the same id as the Iris Lens group on the User E page.
    // DialogTemplate::Find searches one template at a time, so within this template it finds this
    // group.
    w.Group(5006, "H Binning Gain Enable").List(4970, "", {"Off", "On"}).EndGroup();

    w.Column(3);
    w.Group(kStaticId, "Video Process Bypass").List(4923, "", {"Off", "On"}).EndGroup();
    w.Group(kStaticId, "Video Send Mode")
        .List(4602, "", {"Normal", "Trigger Sequence", "Command Sequence"})
        .EditSpin(5107, 6112, "Command Sequence Index")
        .EndGroup();
    w.Group(kStaticId, "Test Image Selector")
        .List(2018, "",
              {"Off", "Grey Horizontal Ramp", "Grey Vertical Ramp", "Grey Horizontal Ramp Moving",
               "Horizontal Colorbar", "Vertical Colorbar", "Moving Colorbar"})
        .EndGroup();
    // The read-only temperature field is followed on its line by a unit label and the Get button.
    w.Group(kStaticId, "Temperature")
        .Edit(1440, "", kReadOnly)
        .Label(kStaticId, "C", kSameLine)
        .Button(2070, "Get", kSameLine)
        .EndGroup();

    return w.Finish();
}

}  // namespace tx::tables
