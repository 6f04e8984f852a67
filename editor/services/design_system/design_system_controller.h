#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "editor/services/design_system/theme_token_editor.h"
#include "editor_ui/design_system/brand_kit_view.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::editor {

// What the design page shows of brand kits: the applied kit's name ("" when none), the kits to
// choose from, and whether the applied kit changed since it was applied.
struct DesignSystemKits {
  std::string applied;
  std::vector<editor_ui::BrandKitOption> kits;
  bool stale = false;
  bool operator==(const DesignSystemKits&) const = default;
};

// Where the controller reads the studio's state; the editor plug-in supplies all seven.
struct DesignSystemSources {
  std::function<std::string()> currentMode;
  std::function<base::Future<std::optional<std::string>>()> appliedKitName;
  // None while no project is open.
  std::function<std::unique_ptr<ThemeTokenEditor>()> tokenEditor;
  std::function<base::Future<bool>()> isStale;
  std::function<base::Future<std::vector<editor_ui::BrandKitOption>>()> kitOptions;
  std::function<std::vector<std::string>()> modes;
  // Reloads the project's theme sources after a token was written.
  std::function<base::Future<void>()> refreshThemeSources;
};

// The design page's state (collapsed groups, the last error) and its operations on the open
// project's theme tokens; one per studio.
// survives-wait(this): the theme sources make it once, on first use, and keep it for the studio's whole run.
class DesignSystemController : public quillon::ChangeNotifier {
 public:
  explicit DesignSystemController(DesignSystemSources sources) : sources_(std::move(sources)) {}

  // The catalogue of every mode the theme declares; empty while no project is open.
  [[nodiscard]] base::Future<ThemeCatalogsByMode> read() const;
  [[nodiscard]] base::Future<DesignSystemKits> readKits() const;
  // Sets (a value) or removes (none) one token of the mode; a refusal shows as errorText.
  base::Future<void> write(std::string mode, std::string path, std::optional<std::string> value);
  void toggleGroup(const std::string& path);
  void clearError();
  // The theme the page shows changed (the studio's catalogue was rebuilt).
  void themeChanged() { notifyListeners(); }

  [[nodiscard]] std::string currentMode() const;
  // The theme's modes in its order; "light" and "dark" without a theme.
  [[nodiscard]] std::vector<std::string> modes() const;
  [[nodiscard]] const std::string& errorText() const { return errorText_; }
  [[nodiscard]] const std::set<std::string>& collapsedGroups() const { return collapsedGroups_; }

 private:
  DesignSystemSources sources_;
  std::string errorText_;
  std::set<std::string> collapsedGroups_;
};

}  // namespace tovik::editor
