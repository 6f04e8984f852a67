#include "render/register/tovik_register_context.h"

#include <stdexcept>

#include "render/components/records/tovik_records_controller.h"
#include "render/components/storage/tovik_storage_controller.h"
#include "render/register/tovik_register.h"
#include "render/runtime/scopes/tovik_runtime_scope.h"

namespace tovik::render {
namespace {

TovikRegisterContext*& activeRegisterContextSlot() {
  static TovikRegisterContext* active = nullptr;
  return active;
}

}  // namespace

TovikRegisterContext::TovikRegisterContext() = default;

TovikRegisterContext::~TovikRegisterContext() = default;

TovikRegisterContextScope::TovikRegisterContextScope(TovikRegisterContext& context) : context_(context) {
  TovikRegisterContext*& active = activeRegisterContextSlot();
  if (active && active != &context) throw std::logic_error("another renderer context is active");
  if (context_.depth_++ > 0) return;
  exchangeTovikRegisterSlots(context_);
  active = &context_;
}

TovikRegisterContextScope::~TovikRegisterContextScope() {
  if (--context_.depth_ > 0) return;
  exchangeTovikRegisterSlots(context_);
  activeRegisterContextSlot() = nullptr;
}

TovikRegisterContext* TovikRegisterContextScope::activeContext() { return activeRegisterContextSlot(); }

}  // namespace tovik::render
