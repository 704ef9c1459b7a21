/*
 * Holds four image-format settings of the page as int members and routes a control's value to the
 * member that control feeds. ResetFormatState zeroes all four. StoreFormatValue finds the member
 * through a table of control ids paired with pointers to members.
 */
#include "pages/ImageFormatPage.h"

#include "pages/PageContext.h"
#include "pages/PageSet.h"
#include "pages/UserAControls.h"

namespace tx {

void ImageFormatPage::ResetFormatState() {
    m_SensorDigitizationTap = 0;
    m_BitAllocation = 0;
    m_SensClkFreq = 0;
    m_VideoBypass = 0;
}

void ImageFormatPage::StoreFormatValue(int ctrlId, int value) {
    struct Member {
        int ctrlId;
        int ImageFormatPage::*member;
    };
    // Each row pairs a userA control id with the member it fills. An id that is not in the table
    // changes nothing.
    static constexpr Member kMembers[] = {
        {userA::kTapGeometry, &ImageFormatPage::m_SensorDigitizationTap},
        {userA::kBitAllocation, &ImageFormatPage::m_BitAllocation},
        {userA::kClock, &ImageFormatPage::m_SensClkFreq},
        {userA::kBypass, &ImageFormatPage::m_VideoBypass},
    };
    for (const Member& m : kMembers) {
        if (m.ctrlId == ctrlId) {
            // this->*m.member resolves the pointer to member against this object. For example,
            // kClock with value 5 sets m_SensClkFreq to 5.
            this->*m.member = value;
        }
    }
}

void ImageFormatPage::RebuildImageFormatLists() {}
void ImageFormatPage::ReadSensorTaps() {}
void ImageFormatPage::ReadImageGeometry() {}
void ImageFormatPage::RebuildVideoSendModeList() {}
void ImageFormatPage::ApplyBypassRule() {}
bool ImageFormatPage::CheckImageFormatChange(int /*ctrlId*/) {
    return true;
}
void ImageFormatPage::AfterImageFormatChange() {}
void ImageFormatPage::AfterBypassChange() {}
void ImageFormatPage::AfterVideoSendModeChange() {}
void ImageFormatPage::ReadVerticalBinning() {}
void ImageFormatPage::RoundGeometryText(int /*ctrlId*/) {}
void ImageFormatPage::ReadTemperature() {}

}  // namespace tx
