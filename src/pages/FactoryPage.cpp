/*
 * Opens the terminal window for the factory page by passing the request on to the shared page
 * context.
 */
#include "pages/FactoryPage.h"

#include "pages/FactoryAControls.h"
#include "pages/PageContext.h"
#include "pages/PageSet.h"

namespace tx {

void FactoryPage::ShowTerminal() {
    context_.ShowTerminal();
}
void FactoryPage::WriteCameraModelId() {}
void FactoryPage::RecalibrateBlemish(int /*buttonId*/) {}
void FactoryPage::ReadXmlVersion() {}

}  // namespace tx
