/*
 * Holds a Camera behind a unique_ptr and passes each call through to it unchanged, except that
 * LutEntry and SequenceField check their indices first. The Camera is created in the constructor
 * and lives as long as the engine.
 */
#include "engine/CameraEngine.h"

#include "engine/Camera.h"

namespace txsim {

CameraEngine::CameraEngine(std::string model, MsClock clock)
    : camera_(std::make_unique<Camera>(std::move(model), std::move(clock))) {}

// Defined here, where Camera is a complete type, because unique_ptr needs the complete type to
// delete the camera.
CameraEngine::~CameraEngine() = default;

Reply CameraEngine::Handle(std::string_view line) {
    return camera_->Handle(line);
}

void CameraEngine::SetClock(MsClock clock) {
    camera_->SetClock(std::move(clock));
}

void CameraEngine::SetTiming(const EngineTiming& timing) {
    camera_->SetTiming(timing);
}

EngineTiming CameraEngine::Timing() const {
    return camera_->Timing();
}

std::string CameraEngine::Model() const {
    return camera_->Model().name;
}

void CameraEngine::SetModel(std::string_view name) {
    camera_->SetModel(name);
}

std::optional<std::int32_t> CameraEngine::Value(std::string_view mnemonic) const {
    return camera_->Value(mnemonic);
}

std::optional<std::string> CameraEngine::Text(std::string_view mnemonic) const {
    return camera_->Text(mnemonic);
}

bool CameraEngine::SetValue(std::string_view mnemonic, std::int32_t value) {
    return camera_->SetValue(mnemonic, value);
}

bool CameraEngine::SetText(std::string_view mnemonic, std::string_view text) {
    return camera_->SetText(mnemonic, text);
}

std::int32_t CameraEngine::LutEntry(int table, int index) const {
    // A table outside 0..2 or an index outside 0..kLutSize-1 gives -1 without asking the camera.
    if (table < 0 || table > 2 || index < 0 || index >= Camera::kLutSize) {
        return -1;
    }
    return camera_->LutEntry(table, index);
}

std::int32_t CameraEngine::SequenceField(int entry, int field) const {
    // Sequencer entries count from 1 and fields from 0; any out-of-range pair gives -1.
    if (entry < 1 || entry > Camera::kSequenceEntries || field < 0 ||
        field >= Camera::kSequenceFields) {
        return -1;
    }
    return camera_->SequenceField(entry, field);
}

int CameraEngine::CurrentArea() const {
    return camera_->CurrentArea();
}

bool CameraEngine::Restarting() {
    return camera_->Restarting();
}

}  // namespace txsim
