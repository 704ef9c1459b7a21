// Page "User C": signal routing. Pulse generator, NAND gates, TTL and user outputs, counters.

#include "resources/DialogTables.h"
#include "resources/TemplateWriter.h"

namespace tx::tables {

namespace {

// Writes one counter group. The parameters come in a different order from the controls, so callers
// pass source, reset, read, then value; Counter 1 places value 5117 second even though it is
// passed last.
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

DialogTemplate Dialog114() {
    // Shared entry lists, reused by every invert list and every TRUE/FALSE list on the page.
    const std::vector<std::string> nonInv = {"Non-Inv", "Inv"};
    const std::vector<std::string> falseTrue = {"FALSE", "TRUE"};

    TemplateWriter w(114, "User C");

    w.Column(0);
    // Pulse Generator 0 takes its spins from the 63xx run, 6301 to 6305, in row order.
    w.Group(kStaticId, "Pulse Generator 0")
        .EditSpin(4378, 6301, "Length")
        .EditSpin(4386, 6302, "Start")
        .EditSpin(4394, 6303, "End")
        .EditSpin(4402, 6304, "Repeat")
        .List(4410, "Clear", {"Off", "Level High", "Level Low", "Rising Edge", "Falling Edge"})
        .List(4415, "Sync", {"Async Mode", "Sync Mode"})
        .List(4427, "Input",
              {"Low", "High", "FrameTriggerWait", "FrameActive", "ExposureActive", "Fval", "Lval",
               "UserOutput0", "UserOutput1", "CL_CC1_In", "NAND0", "NAND1", "TTL In"})
        .List(4431, "Invert", nonInv)
        .EditSpin(4424, 6305, "Divide Value")
        .EndGroup();

    w.Column(1);
    // Twelve inputs for NAND0, where entry 10 is the other gate's output.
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
    // NAND1 gets a copy with entry 10 changed from Nand1_Out to Nand0_Out, so each gate is offered
    // the other's output while the rest of the list stays in step.
    std::vector<std::string> nand1Sources = nand0Sources;
    nand1Sources[10] = "Nand0_Out";
    w.Group(kStaticId, "NAND0 Input")
        .List(4419, "Source1", nand0Sources)
        .List(4421, "Source2", nand0Sources)
        .List(4435, "Invert1", nonInv)
        .List(4436, "Invert2", nonInv)
        .EndGroup();
    w.Group(kStaticId, "NAND1 Input")
        .List(4422, "Source1", nand1Sources)
        .List(4423, "Source2", nand1Sources)
        .List(4437, "Invert1", nonInv)
        .List(4438, "Invert2", nonInv)
        .EndGroup();

    w.Column(2);
    // Unlike the gate lists, the TTL output can take either NAND output and also Lval, fourteen
    // entries in all.
    w.Group(kStaticId, "TTL Output")
        .List(1981, "TTL",
              {"Low", "High", "FrameTriggerWait", "FrameActive", "ExposureActive", "Fval", "Lval",
               "PulseGenerator", "UserOutput0", "UserOutput1", "CL_CC1_In", "Nand0_Out",
               "Nand1_Out", "TTL In"})
        .List(1985, "Invert", falseTrue)
        .EndGroup();
    // Both user outputs use the FALSE/TRUE list.
    w.Group(kStaticId, "UserOutput")
        .List(5173, "UserOputput0", falseTrue)
        .List(5174, "UserOputput1", falseTrue)
        .EndGroup();

    w.Column(3);
    // The outer Counter group wraps the three counter groups and is closed at the end of the
    // column.
    w.Group(kStaticId, "Counter");
    // Each counter's ids run source, reset, value, then read: 5115, 5116, 5117 and 5119 for
    // Counter 1.
    Counter(w, "Counter 1", 5115, 5116, 5119, 5117);
    Counter(w, "Counter 2", 5120, 5121, 5124, 5122);
    Counter(w, "Counter 3", 5125, 5126, 5129, 5127);
    w.EndGroup();

    return w.Finish();
}

}  // namespace tx::tables
