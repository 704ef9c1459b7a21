#include "settings/qt/QtSettingsStore.h"

#include <QSettings>
#include <QString>

namespace tx {
namespace {
constexpr const char* kOrganisation = "Quorvel";
constexpr const char* kApplication = "TX-7340 Camera Control Tool";
}  // namespace

QtSettingsStore::QtSettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                            kOrganisation, kApplication)) {}

// QSettings writes what was set and not yet saved when it ends.
QtSettingsStore::~QtSettingsStore() = default;

std::optional<std::string> QtSettingsStore::Read(const std::string& key) {
    if (!unsaved_) {
        // Takes in what another copy of the tool saved meanwhile; costs a look at the file's
        // size and time when nothing changed.
        settings_->sync();
    }
    const QString name = QString::fromStdString(key);
    // A file that cannot be read or parsed holds nothing.
    if (!settings_->contains(name)) {
        return std::nullopt;
    }
    return settings_->value(name).toString().toStdString();
}

bool QtSettingsStore::Write(const std::string& key, const std::string& value) {
    settings_->setValue(QString::fromStdString(key), QString::fromStdString(value));
    unsaved_ = true;
    return true;
}

bool QtSettingsStore::Save() {
    settings_->sync();
    unsaved_ = false;
    return settings_->status() == QSettings::NoError;
}

}  // namespace tx
