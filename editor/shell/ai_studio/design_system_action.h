#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/async/future.h"

namespace tovik::editor {

class DesignSystemController;
class GuestInspectorBus;

// The editor plug-in's brand kit operations that the design page's "kit" actions reach; an
// absent one makes its action do nothing.
struct DesignSystemKitOperations {
  std::function<base::Future<void>(const std::string& kitId)> apply;
  std::function<base::Future<void>()> detach;
  std::function<base::Future<void>()> refresh;
};

// Runs a "design:" action of the design page ("design:set:light:spacing.md:8", "design:toggle:
// colors", "design:kit:apply:<id>", "design:data:reload", ...). True for every action of the
// design system, even one whose argument is incomplete and does nothing; false for anything
// else. Work it starts is not awaited: writes report through the controller's error text. A null
// bus leaves the "data" actions without effect.
bool handleDesignSystemAction(std::string_view action, DesignSystemController& controller,
                              GuestInspectorBus* bus, const DesignSystemKitOperations& kits);

}  // namespace tovik::editor
