#pragma once

#include <functional>
#include <memory>

#include "render/runtime/hosts/tovik_storage_interface.h"

namespace tovik::platform {

// The renderer's storage looked up on every call, so it may be created before the slot is filled.
class LateBoundStorage final : public render::TovikStorageInterface {
 public:
  using Resolver = std::function<std::shared_ptr<render::TovikStorageInterface>()>;
  explicit LateBoundStorage(Resolver resolver) : resolver_(std::move(resolver)) {}

  bool ready() const { return resolver_ && resolver_() != nullptr; }
  // None while not ready.
  base::Future<language::TovikValue> getValue(const std::string& key) override;
  // Dropped while not ready.
  base::Future<void> setValue(const std::string& key, const language::TovikValue& value) override;

 private:
  Resolver resolver_;
};

}  // namespace tovik::platform
