#include "settings/qt/QtSettingsStore.h"

#include <QSettings>
#include <QString>

namespace tx {
namespace {
constexpr const char* kOrganisation = "Quorvel";
constexpr const char* kApplication = "TX-7340 Camera Control Tool";
}  // namespace

std::optional<std::string> QtSettingsStore::Read(const std::string& key) {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kOrganisation, kApplication);
    const QString name = QString::fromStdString(key);
    if (settings.status() != QSettings::NoError || !settings.contains(name)) {
        return std::nullopt;
    }
    return settings.value(name).toString().toStdString();
}

bool QtSettingsStore::Write(const std::string& key, const std::string& value) {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kOrganisation, kApplication);
    settings.setValue(QString::fromStdString(key), QString::fromStdString(value));
    settings.sync();
    return settings.status() == QSettings::NoError;
}

}  // namespace tx
