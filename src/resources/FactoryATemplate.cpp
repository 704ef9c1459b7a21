// Page "Factory A": factory gains and black levels, factory blemish correction, XML version,
// camera model id, boot area, the camera's baud rate and the factory buttons.

#include "model/FactoryAControls.h"
#include "resources/DialogTables.h"
#include "resources/TemplateWriter.h"

namespace tx::tables {

namespace {

// Ids of one blemish block: the threshold pair and its ReCalibrate button, a No and Position pair
// with Write and Read for each direction, and the read-only compensation field with its Read
// button. Both call sites fill the block by aggregate initialization in exactly this field order,
// so swapping two arguments swaps two controls.
struct BlemishIds {
    const char* caption;
    int threshold, thresholdSpin, recalibrate;
    int hNo, hNoSpin, hPos, hPosSpin, hWrite, hRead;
    int vNo, vNoSpin, vPos, vPosSpin, vWrite, vRead;
    int compensation, compensationRead;
};

// Writes one complete block and leaves the same group depth it found, because it closes the outer
// box and all three inner ones. Controls carry only captions, so the inner "Horizontal",
// "Vertical" and "Compensation number" boxes repeat in both blocks and are told apart only by
// position: the second call's boxes come after the first call's.
void Blemish(TemplateWriter& w, const BlemishIds& b) {
    w.Group(kStaticId, b.caption)
        .EditSpin(b.threshold, b.thresholdSpin, "Threshold")
        .Button(b.recalibrate, "ReCalibrate", kSameLine)
        .Group(kStaticId, "Horizontal")
        .EditSpin(b.hNo, b.hNoSpin, "No")
        .EditSpin(b.hPos, b.hPosSpin, "H Position")
        .Button(b.hWrite, "Write")
        .Button(b.hRead, "Read", kSameLine)
        .EndGroup()
        .Group(kStaticId, "Vertical")
        .EditSpin(b.vNo, b.vNoSpin, "No")
        .EditSpin(b.vPos, b.vPosSpin, "V Position")
        .Button(b.vWrite, "Write")
        .Button(b.vRead, "Read", kSameLine)
        .EndGroup()
        .Group(kStaticId, "Compensation number")
        .Edit(b.compensation, "", kReadOnly)
        .Button(b.compensationRead, "Read", kSameLine)
        .EndGroup()
        .EndGroup();
}

}  // namespace

// Four columns: gains and black levels; the white blemish block; the black blemish block; and
// version, model, boot area, camera and a hidden temperature box.
DialogTemplate FactoryATemplate() {
    TemplateWriter w(factoryA::kPage, "Factory A");

    w.Column(0);
    // LabelId follows each colour EditSpin and gives that row's static an id, while the All rows
    // keep anonymous statics.
    w.Group(kStaticId, "Factory Gain")
        .EditSpin(factoryA::kGainAnalogAll, factoryA::kGainAnalogAllSpin, "Factory Gain Analog All")
        .EditSpin(factoryA::kGainDigitalAll, factoryA::kGainDigitalAllSpin,
                  "Factory Gain Digital All")
        .EditSpin(factoryA::kGainDigitalRed, factoryA::kGainDigitalRedSpin,
                  "Factory Gain Digital Red")
        .LabelId(factoryA::kGainDigitalRedLabel)
        .EditSpin(factoryA::kGainDigitalBlue, factoryA::kGainDigitalBlueSpin,
                  "Factory Gain Digital Blue")
        .LabelId(factoryA::kGainDigitalBlueLabel)
        .EditSpin(factoryA::kGainDigitalGr, factoryA::kGainDigitalGrSpin, "Factory Gain Digital GR")
        .LabelId(factoryA::kGainDigitalGrLabel)
        .EditSpin(factoryA::kGainDigitalGb, factoryA::kGainDigitalGbSpin, "Factory Gain Digital GB")
        .LabelId(factoryA::kGainDigitalGbLabel)
        .EndGroup();
    w.Group(kStaticId, "Black Level for Factory")
        .EditSpin(factoryA::kBlackOffsetAll, factoryA::kBlackOffsetAllSpin,
                  "Factroy Black Offset All")
        .EditSpin(factoryA::kBlackLevelAll, factoryA::kBlackLevelAllSpin,
                  "Factroy Black Level Raw All")
        .EditSpin(factoryA::kBlackLevelRed, factoryA::kBlackLevelRedSpin,
                  "Factroy Black Level Raw Red")
        .LabelId(factoryA::kBlackLevelRedLabel)
        .EditSpin(factoryA::kBlackLevelBlue, factoryA::kBlackLevelBlueSpin,
                  "Factroy Black Level Raw Blue")
        .LabelId(factoryA::kBlackLevelBlueLabel)
        .EditSpin(factoryA::kBlackLevelGr, factoryA::kBlackLevelGrSpin,
                  "Factroy Black Level Raw GR")
        .LabelId(factoryA::kBlackLevelGrLabel)
        .EditSpin(factoryA::kBlackLevelGb, factoryA::kBlackLevelGbSpin,
                  "Factroy Black Level Raw GB")
        .LabelId(factoryA::kBlackLevelGbLabel)
        .EndGroup();

    w.Column(1);
    // Each Column call affects only the controls added after it, so the white block goes into
    // column 1 and the black block below into column 2.
    Blemish(
        w, {"Blemish White", factoryA::kWhiteThreshold, factoryA::kWhiteThresholdSpin,
            factoryA::kRecalibrateWhite, factoryA::kWhiteHIndex, factoryA::kWhiteHIndexSpin,
            factoryA::kWhiteHPosition, factoryA::kWhiteHPositionSpin, factoryA::kWhiteHWrite,
            factoryA::kWhiteHRead, factoryA::kWhiteVIndex, factoryA::kWhiteVIndexSpin,
            factoryA::kWhiteVPosition, factoryA::kWhiteVPositionSpin, factoryA::kWhiteVWrite,
            factoryA::kWhiteVRead, factoryA::kCompensationWhite, factoryA::kReadCompensationWhite});

    w.Column(2);
    Blemish(
        w, {"Blemish Black", factoryA::kBlackThreshold, factoryA::kBlackThresholdSpin,
            factoryA::kRecalibrateBlack, factoryA::kBlackHIndex, factoryA::kBlackHIndexSpin,
            factoryA::kBlackHPosition, factoryA::kBlackHPositionSpin, factoryA::kBlackHWrite,
            factoryA::kBlackHRead, factoryA::kBlackVIndex, factoryA::kBlackVIndexSpin,
            factoryA::kBlackVPosition, factoryA::kBlackVPositionSpin, factoryA::kBlackVWrite,
            factoryA::kBlackVRead, factoryA::kCompensationBlack, factoryA::kReadCompensationBlack});

    w.Column(3);
    // Major, minor and patch share one layout cell with "." statics between them. The first edit
    // opens the cell and every later piece carries kSameCell. kNarrow sizes each piece for one or
    // two characters. Read starts a new line, and the disabled Write button sits on the same line.
    w.Group(kStaticId, "XML Version")
        .Edit(factoryA::kXmlVersionMajor, "", kReadOnly | kNarrow)
        .Label(kStaticId, ".", kSameCell)
        .Edit(factoryA::kXmlVersionMinor, "", kReadOnly | kNarrow | kSameCell)
        .Label(kStaticId, ".", kSameCell)
        .Edit(factoryA::kXmlVersionPatch, "", kReadOnly | kNarrow | kSameCell)
        .Button(factoryA::kReadXmlVersion, "Read")
        .Button(factoryA::kWriteXmlVersion, "Write", kDisabled | kSameLine)
        .EndGroup();
    // The entries are empty, so the template gives the model list no drop-down items.
    w.Group(kStaticId, "Camera Model")
        .List(factoryA::kModelList, "", {})
        .Button(factoryA::kSetModel, "Set", kSameLine)
        .EndGroup();
    w.Group(kStaticId, "Boot Area Set")
        .List(factoryA::kBootArea, "", {"Default Area", "Update Area"})
        .EndGroup();
    // The baud rate list is the only list in this column with a label of its own. The three
    // buttons after it carry no kSameLine, so each starts a new line.
    w.Group(kStaticId, "Camera")
        .List(factoryA::kBaudRate, "Baud Rate",
              {"9600bps", "19200bps", "38400bps", "57600bps", "115200bps"})
        .Button(factoryA::kTerminal, "Terminal")
        .Button(factoryA::kCameraReset, "Camera Reset")
        .Button(factoryA::kStoreAll, "Store All")
        .EndGroup();
    // kHidden on a group box is not inherited by the controls it holds, so the pair is hidden
    // separately; EditSpin passes kHidden on to the spin as well.
    w.Group(kStaticId, "Temperature Factor", kHidden)
        .EditSpin(factoryA::kTemperatureFactor, factoryA::kTemperatureFactorSpin, "", kHidden)
        .EndGroup();

    // Every Group above is matched by an EndGroup, so Finish does not throw.
    return w.Finish();
}

}  // namespace tx::tables
