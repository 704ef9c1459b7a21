// Page "User A": triggering, exposure, gain, white balance and black level on the left, image
// format, video output and temperature on the right.

#include "model/UserAControls.h"
#include "resources/DialogTables.h"
#include "resources/TemplateWriter.h"

namespace tx::tables {

// Four columns: trigger, acquisition and exposure; gain, white balance, black level and ALC
// reference; image format, clock and binning gain; bypass, send mode, test image and temperature.
DialogTemplate UserATemplate() {
    TemplateWriter w(userA::kPage, "User A");

    w.Column(0);
    // Each drop-down carries its entries in template order. The template holds no item values, so
    // code that attaches them must follow this order.
    w.Group(kStaticId, "Trigger control Operation")
        .List(userA::kTriggerMode, "Mode", {"Off", "On"})
        .List(userA::kTriggerSource, "Trigger Source",
              {"Low", "High", "SoftTrigger", "PulseGenerator0", "UserOutput0", "UserOutput1",
               "CL_CC1_In", "NAND0", "NAND1", "TTL In"})
        .List(userA::kTriggerActivation, "Trigger Activation",
              {"Rising edge", "Falling edge", "Level High", "Level Low"})
        .List(userA::kTriggerOverlap, "Trigger Overlap", {"OFF", "Read Out"})
        .Button(userA::kSoftTrigger, "Soft Trigger")
        .EndGroup();
    // kDisabled on the Framerate Min Limit EditSpin disables both the field and its spin. The Read
    // button beside them is added without that style, so it is not disabled.
    w.Group(kStaticId, "Acquisition control Operation")
        .EditSpin(userA::kFramePeriod, userA::kFramePeriodSpin, "Total Frame  Period")
        .EditSpin(userA::kFrameRateMinLimit, userA::kFrameRateMinLimitSpin, "Framerate Min Limit",
                  kDisabled)
        .Button(userA::kReadFrameRateMinLimit, "Read", kSameLine)
        .EndGroup();
    // The nested Manual box holds only the exposure time. After its EndGroup, the auto controls
    // fall back into the outer exposure box.
    w.Group(kStaticId, "Exposure Control Operation")
        .List(userA::kExposureMode, "Exposure Mode", {"OFF", "Timed", "Trigger width"})
        .Group(kStaticId, "Manual")
        .EditSpin(userA::kExposureTime, userA::kExposureTimeSpin, "Exposure Time")
        .EndGroup()
        .List(userA::kExposureAuto, "Exposure time auto", {"Off", "Continuous"})
        .EditSpin(userA::kExposureAutoMax, userA::kExposureAutoMaxSpin, "Exposure time auto Max")
        .EditSpin(userA::kExposureAutoMin, userA::kExposureAutoMinSpin, "Exposure time auto Min")
        .EditSpin(userA::kExposureMinLimit, userA::kExposureMinLimitSpin, "Exposure Min Limit",
                  kDisabled)
        .Button(userA::kReadExposureMinLimit, "Read", kSameLine)
        .EndGroup();

    w.Column(1);
    // The Manual and Continuous boxes nest inside Gain, and the Digital Red and Blue rows after
    // them belong to Gain again. The two "Manual" boxes on this page have the same caption and are
    // told apart only by position.
    w.Group(kStaticId, "Gain")
        .List(userA::kGainAuto, "Gain Auto", {"Off", "Continuous"})
        .Group(kStaticId, "Manual")
        .EditSpin(userA::kAnalogGain, userA::kAnalogGainSpin, "Analog All")
        .EndGroup()
        .Group(kStaticId, "Continuous")
        .EditSpin(userA::kMaximumGain, userA::kMaximumGainSpin, "Maximum Gain")
        .EditSpin(userA::kMinimumGain, userA::kMinimumGainSpin, "Minimum Gain")
        .EndGroup()
        .EditSpin(userA::kDigitalRed, userA::kDigitalRedSpin, "Digital Red")
        .LabelId(userA::kDigitalRedLabel)
        .EditSpin(userA::kDigitalBlue, userA::kDigitalBlueSpin, "Digital Blue")
        .LabelId(userA::kDigitalBlueLabel)
        .EndGroup();
    // Here LabelId finds the list itself, since it is the latest Edit or List, and gives Auto
    // Switch's static an id.
    w.Group(kStaticId, "Balance White Auto")
        .List(userA::kWhiteBalanceAuto, "Auto Switch",
              {"Off", "Once", "Continuous", "4600K", "5600K", "6500K"})
        .LabelId(userA::kWhiteBalanceLabel)
        .EndGroup();
    w.Group(kStaticId, "Black Level")
        .EditSpin(userA::kBlackLevel, userA::kBlackLevelSpin, "All")
        .EditSpin(userA::kBlackLevelRed, userA::kBlackLevelRedSpin, "Red")
        .LabelId(userA::kBlackLevelRedLabel)
        .EditSpin(userA::kBlackLevelBlue, userA::kBlackLevelBlueSpin, "Blue")
        .LabelId(userA::kBlackLevelBlueLabel)
        .EndGroup();
    // The label is empty, so the group caption is the only text naming this field.
    w.Group(kStaticId, "Alc Reference")
        .EditSpin(userA::kAlcReference, userA::kAlcReferenceSpin, "")
        .EndGroup();

    w.Column(2);
    // ShownText turns the line break in "Device\nTap Geometry" into a space. The LabelId after
    // each binning list names that list's static.
    w.Group(kStaticId, "Image format Operation")
        .List(userA::kTapGeometry, "Device\nTap Geometry", {"1X2-1Y", "1X3-1Y", "1X4-1Y"})
        .List(userA::kBitAllocation, "Bit Allocation", {"8bit", "10bit", "12bit"})
        .List(userA::kSensorTaps, "Sensor Digitization Taps", {"8 bit", "10 bit", "12 bit"})
        .EditSpin(userA::kOffsetY, userA::kOffsetYSpin, "Offset Y")
        .EditSpin(userA::kHeight, userA::kHeightSpin, "Height")
        .EditSpin(userA::kOffsetX, userA::kOffsetXSpin, "Offset X")
        .EditSpin(userA::kWidth, userA::kWidthSpin, "Width")
        .List(userA::kBinningH, "Binning Horizontal", {"Off", "x2"})
        .LabelId(userA::kBinningHLabel)
        .List(userA::kBinningV, "Binning Vertical", {"Off", "x2"})
        .LabelId(userA::kBinningVLabel)
        .EndGroup();
    w.Group(kStaticId, "CL Clock Frequency")
        .List(userA::kClock, "", {"84.85MHz", "74.25MHz", "37.12MHz"})
        .EndGroup();
    // The only group box on this page with an id of its own, so code can address it.
    w.Group(userA::kBinningGainGroup, "H Binning Gain Enable")
        .List(userA::kBinningGain, "", {"Off", "On"})
        .EndGroup();

    w.Column(3);
    w.Group(kStaticId, "Video Process Bypass").List(userA::kBypass, "", {"Off", "On"}).EndGroup();
    w.Group(kStaticId, "Video Send Mode")
        .List(userA::kVideoSendMode, "", {"Normal", "Trigger Sequence", "Command Sequence"})
        .EditSpin(userA::kCommandSequenceIndex, userA::kCommandSequenceIndexSpin,
                  "Command Sequence Index")
        .EndGroup();
    w.Group(kStaticId, "Test Image Selector")
        .List(userA::kTestImage, "",
              {"Off", "Grey Horizontal Ramp", "Grey Vertical Ramp", "Grey Horizontal Ramp Moving",
               "Horizontal Colorbar", "Vertical Colorbar", "Moving Colorbar"})
        .EndGroup();
    // The field, the "C" static and the Get button form one line, because the last two carry
    // kSameLine.
    w.Group(kStaticId, "Temperature")
        .Edit(userA::kTemperature, "", kReadOnly)
        .Label(kStaticId, "C", kSameLine)
        .Button(userA::kGetTemperature, "Get", kSameLine)
        .EndGroup();

    // Every Group above is matched by an EndGroup, so Finish does not throw.
    return w.Finish();
}

}  // namespace tx::tables
