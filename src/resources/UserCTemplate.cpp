// Page "User C": signal routing. Pulse generator, NAND gates, TTL and user outputs, counters.

#include "model/UserCControls.h"
#include "resources/DialogTables.h"
#include "resources/TemplateWriter.h"

namespace tx::tables {

namespace {

// Writes one counter as a group of its own: the event source list, a disabled value field, and
// Reset with Read on the same line. Callers write it between an open Group and its EndGroup, so
// each counter's group sits inside that outer group.
void Counter(TemplateWriter& w, const char* caption, int eventSource, int reset, int read,
             int value) {
    w.Group(kStaticId, caption)
        .List(eventSource, "Event Source",
              {"Off", "Frame Trigger", "Frame Start", "Exposure Start", "Frame Transfer End"})
        .Edit(value, "Value", kDisabled)
        .Button(reset, "Reset")
        .Button(read, "Read", kSameLine)
        .EndGroup();
}

}  // namespace

DialogTemplate UserCTemplate() {
    // Two-entry lists shared by several controls below, so each inverting or true/false choice
    // offers the same entries in the same order.
    const std::vector<std::string> nonInv = {"Non-Inv", "Inv"};
    const std::vector<std::string> falseTrue = {"FALSE", "TRUE"};

    TemplateWriter w(userC::kPage, "User C");

    // Each of columns 0 to 3 holds one stage: the pulse generator, the two NAND gates, the
    // outputs, then the counters.
    w.Column(0);
    w.Group(kStaticId, "Pulse Generator 0")
        .EditSpin(userC::kPulseLength, userC::kPulseLengthSpin, "Length")
        .EditSpin(userC::kPulseStart, userC::kPulseStartSpin, "Start")
        .EditSpin(userC::kPulseEnd, userC::kPulseEndSpin, "End")
        .EditSpin(userC::kPulseRepeat, userC::kPulseRepeatSpin, "Repeat")
        .List(userC::kPulseClear, "Clear",
              {"Off", "Level High", "Level Low", "Rising Edge", "Falling Edge"})
        .List(userC::kPulseSync, "Sync", {"Async Mode", "Sync Mode"})
        .List(userC::kPulseInput, "Input",
              {"Low", "High", "FrameTriggerWait", "FrameActive", "ExposureActive", "Fval", "Lval",
               "UserOutput0", "UserOutput1", "CL_CC1_In", "NAND0", "NAND1", "TTL In"})
        .List(userC::kPulseInvert, "Invert", nonInv)
        .EditSpin(userC::kPulseDivide, userC::kPulseDivideSpin, "Divide Value")
        .EndGroup();

    w.Column(1);
    // Twelve sources, in this order, for both NAND gates. Index 10 is the other gate's output, and
    // the code below depends on that position.
    const std::vector<std::string> nand0Sources = {"Low",
                                                   "High",
                                                   "FrameTriggerWait",
                                                   "FrameActive",
                                                   "ExposureActive",
                                                   "Fval",
                                                   "PulseGenerator0",
                                                   "UserOutput0",
                                                   "UserOutput1",
                                                   "CL_CC1_In",
                                                   "Nand1_Out",
                                                   "TTL In"};
    // NAND1 copies NAND0's list and replaces only index 10 with NAND0's output, so neither gate
    // offers its own output as an input. If the list above is reordered, the index here must
    // follow.
    std::vector<std::string> nand1Sources = nand0Sources;
    nand1Sources[10] = "Nand0_Out";
    w.Group(kStaticId, "NAND0 Input")
        .List(userC::kNand0Source1, "Source1", nand0Sources)
        .List(userC::kNand0Source2, "Source2", nand0Sources)
        .List(userC::kNand0Invert1, "Invert1", nonInv)
        .List(userC::kNand0Invert2, "Invert2", nonInv)
        .EndGroup();
    // Same layout as the NAND0 group, with the copied source list.
    w.Group(kStaticId, "NAND1 Input")
        .List(userC::kNand1Source1, "Source1", nand1Sources)
        .List(userC::kNand1Source2, "Source2", nand1Sources)
        .List(userC::kNand1Invert1, "Invert1", nonInv)
        .List(userC::kNand1Invert2, "Invert2", nonInv)
        .EndGroup();

    w.Column(2);
    w.Group(kStaticId, "TTL Output")
        .List(userC::kTtlSource, "TTL",
              {"Low", "High", "FrameTriggerWait", "FrameActive", "ExposureActive", "Fval", "Lval",
               "PulseGenerator", "UserOutput0", "UserOutput1", "CL_CC1_In", "Nand0_Out",
               "Nand1_Out", "TTL In"})
        .List(userC::kTtlInvert, "Invert", falseTrue)
        .EndGroup();
    w.Group(kStaticId, "UserOutput")
        .List(userC::kUserOutput0, "UserOputput0", falseTrue)
        .List(userC::kUserOutput1, "UserOputput1", falseTrue)
        .EndGroup();

    w.Column(3);
    // The outer "Counter" group is left open here. The three Counter calls write their groups
    // inside it, and EndGroup below closes it.
    w.Group(kStaticId, "Counter");
    Counter(w, "Counter 1", userC::kCounterEventSource[0], userC::kCounterReset[0],
            userC::kCounterRead[0], userC::kCounterValue[0]);
    Counter(w, "Counter 2", userC::kCounterEventSource[1], userC::kCounterReset[1],
            userC::kCounterRead[1], userC::kCounterValue[1]);
    Counter(w, "Counter 3", userC::kCounterEventSource[2], userC::kCounterReset[2],
            userC::kCounterRead[2], userC::kCounterValue[2]);
    w.EndGroup();

    // The template is only complete after every group has been closed.
    return w.Finish();
}

}  // namespace tx::tables
