/*
 * Takes a colon-separated action apart field by field and passes it to the controller, the kit
 * operations or the guest bus. handleDesignSystemAction() strips the prefix and chooses by verb,
 * while the kit and data helpers split the remainder once more. Each split stops at the first
 * colon, so a last field may contain colons itself.
 */
#include "editor/shell/ai_studio/design_system_action.h"

#include <optional>
#include <utility>

#include "editor/preview/bus/guest_preview_bus.h"
#include "editor/services/design_system/design_system_controller.h"

namespace tovik::editor {
namespace {

// The text before the first ":" and the rest after it (none without a colon).
std::pair<std::string, std::optional<std::string>> designActionSplit(std::string_view text) {
  // "toggle:colors" gives "toggle" and "colors"; "toggle:" gives an empty second part, while
  // "toggle" alone gives none. Callers rely on that difference to tell an empty argument from a
  // missing one.
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return {std::string(text), std::nullopt};
  return {std::string(text.substr(0, colon)), std::string(text.substr(colon + 1))};
}

void designActionKit(const std::string& argument, const DesignSystemKitOperations& kits) {
  const auto [operation, rest] = designActionSplit(argument);
  if (operation == "apply") {
    if (rest && kits.apply) (void)kits.apply(*rest);
  } else if (operation == "detach") {
    if (kits.detach) (void)kits.detach();
  } else if (operation == "refresh") {
    if (kits.refresh) (void)kits.refresh();
  }
  // "create" is accepted and leads nowhere from here.
}

void designActionData(const std::string& argument, GuestInspectorBus* bus) {
  if (!bus) return;
  const auto [operation, rest] = designActionSplit(argument);
  if (operation == "reload") {
    (void)bus->refreshData();
  } else if (operation == "clear" && rest) {
    (void)bus->clearCollection(*rest);
  }
}

}  // namespace

bool handleDesignSystemAction(std::string_view action, DesignSystemController& controller,
                              GuestInspectorBus* bus, const DesignSystemKitOperations& kits) {
  constexpr std::string_view kPrefix = "design:";
  if (!action.starts_with(kPrefix)) return false;
  const auto [verb, argumentOrNone] = designActionSplit(action.substr(kPrefix.size()));
  // This merges a missing argument with an empty one, so "toggle" tests `argumentOrNone` instead.
  const std::string argument = argumentOrNone.value_or("");
  if (verb == "toggle") {
    if (argumentOrNone) controller.toggleGroup(argument);
  } else if (verb == "clear-error") {
    controller.clearError();
  } else if (verb == "set") {
    // For "design:set:light:spacing.md:8" the argument is "light:spacing.md:8", which yields mode
    // "light", path "spacing.md" and value "8".
    const auto [mode, pathAndValue] = designActionSplit(argument);
    if (!pathAndValue) return true;
    const auto [path, value] = designActionSplit(*pathAndValue);
    // A trailing colon writes an empty string, which differs from the nullopt that "unset" passes.
    if (value) (void)controller.write(mode, path, *value);
  } else if (verb == "unset") {
    const auto [mode, path] = designActionSplit(argument);
    // The path is everything after the mode, further colons included.
    if (path) (void)controller.write(mode, *path, std::nullopt);
  } else if (verb == "kit") {
    designActionKit(argument, kits);
  } else if (verb == "data") {
    designActionData(argument, bus);
  } else {
    // An unknown verb is left to the caller, whereas an unknown operation under "kit" or "data"
    // still counts as handled.
    return false;
  }
  return true;
}

}  // namespace tovik::editor
