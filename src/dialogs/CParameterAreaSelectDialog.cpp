/*
 * Fills a list with the flash area names, leaving out Factory when storing outside factory mode.
 * It titles the window for loading or storing, and on OK turns the chosen name back into an area
 * code.
 */
#include "dialogs/CParameterAreaSelectDialog.h"

#include <QComboBox>
#include <QLabel>

#include "resources/FlashAreaControls.h"
#include "ui/qt/ToolServices.h"

namespace tx {
namespace {

// A name's position here is its area code, from 0 for Factory to 3 for User 3.
const char* const kAreaNames[] = {"Factory", "User 1", "User 2", "User 3"};
}  // namespace

CParameterAreaSelectDialog::CParameterAreaSelectDialog(QWidget* owner, int mode,
                                                       ToolServices& services)
    : ModalTemplateDialog(kTemplateId, services, owner), mode_(mode) {}

QComboBox* CParameterAreaSelectDialog::AreaList() const {
    return qobject_cast<QComboBox*>(Control(flashArea::kList));
}

void CParameterAreaSelectDialog::OnInitDialog(const BuiltTemplate& /*built*/) {
    if (QComboBox* list = AreaList()) {
        list->clear();
        // Storing into the factory area is for the factory only.
        if (mode_ == ModeLoad || services_.core.ControlMode() == 1) {
            list->addItem(QString::fromLatin1(kAreaNames[0]));
        }
        for (int area = 1; area <= 3; ++area) {
            list->addItem(QString::fromLatin1(kAreaNames[area]));
        }
        // Index 0 is Factory when it is listed and User 1 when it is not.
        list->setCurrentIndex(0);
    }
    if (mode_ == ModeLoad) {
        setWindowTitle(QStringLiteral("Load setting data"));
        message_ = QStringLiteral("Select the flash memory area to load setting data");
    } else {
        setWindowTitle(QStringLiteral("Store setting data"));
        message_ = QStringLiteral("Select the flash memory area to save setting data");
    }
    if (auto* text = qobject_cast<QLabel*>(Control(flashArea::kText))) {
        text->setText(message_);
    }
}

void CParameterAreaSelectDialog::accept() {
    const QComboBox* list = AreaList();
    const QString chosen = list != nullptr ? list->currentText() : QString();
    areaCode_ = -1;
    // The code comes from the text, not the list index, so it stays correct when Factory is left
    // out: "User 1" gives 1 even at index 0.
    for (int area = 0; area < 4; ++area) {
        if (chosen == QLatin1String(kAreaNames[area])) {
            areaCode_ = area;
        }
    }
    ModalTemplateDialog::accept();
}

}  // namespace tx
