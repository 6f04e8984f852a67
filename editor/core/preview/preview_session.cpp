#include "editor/core/preview/preview_session.h"

#include <utility>

namespace tovik::editor {

PreviewSessionHub::PreviewSessionHub() : slot_(std::make_shared<Slot>()) {}

PreviewSession* PreviewSessionHub::connected() const {
  PreviewSession* session = slot_->session;
  return session && session->guestConnected() ? session : nullptr;
}

PreviewSessionRegistration PreviewSessionHub::enroll(PreviewSession& session) {
  slot_->session = &session;
  return PreviewSessionRegistration(slot_, &session);
}

PreviewSessionRegistration::PreviewSessionRegistration(PreviewSessionRegistration&& other) noexcept
    : slot_(std::move(other.slot_)), session_(std::exchange(other.session_, nullptr)) {}

PreviewSessionRegistration& PreviewSessionRegistration::operator=(
    PreviewSessionRegistration&& other) noexcept {
  if (this == &other) return *this;
  reset();
  slot_ = std::move(other.slot_);
  session_ = std::exchange(other.session_, nullptr);
  return *this;
}

bool PreviewSessionRegistration::holds() const {
  const std::shared_ptr<PreviewSessionHub::Slot> slot = slot_.lock();
  return slot && session_ && slot->session == session_;
}

void PreviewSessionRegistration::reset() {
  if (const std::shared_ptr<PreviewSessionHub::Slot> slot = slot_.lock(); slot && slot->session == session_)
    slot->session = nullptr;
  slot_.reset();
  session_ = nullptr;
}

}  // namespace tovik::editor
