/*
 * Opens the LUT editor windows for the image-quality page, the page with the ALC and AWB areas and
 * the LUT tables, through the page context's ShowLutEditors.
 */
#include "pages/ImageQualityPage.h"

#include "pages/PageContext.h"
#include "pages/PageSet.h"
#include "pages/UserBControls.h"

namespace tx {

void ImageQualityPage::ApplyLutSelectorRule() {}
void ImageQualityPage::ApplyAreaSelectAll(int /*area*/) {}
void ImageQualityPage::ReadTableEntry(int /*readButtonId*/) {}
void ImageQualityPage::WriteTableEntry(int /*writeButtonId*/) {}
void ImageQualityPage::RecalibrateShading() {}
void ImageQualityPage::RecalibrateWhite() {}
void ImageQualityPage::ReadCompensationNumber(int /*buttonId*/) {}
// The page keeps no window state of its own; the context owns the companion windows.
void ImageQualityPage::OpenLutTable() {
    context_.ShowLutEditors();
}

}  // namespace tx
