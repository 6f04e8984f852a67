#pragma once

#include <functional>
#include <optional>
#include <string>

#include "quillon/views/element.h"

namespace tovik::platform {
class AuthCubit;
class WorkspaceController;
}  // namespace tovik::platform

namespace tovik::product_ui {

// The settings sections in their order; their names are the "section" route parameter's.
enum class SettingsSection { account, workspaces, billing, models, brandKits, notifications, api };
inline constexpr SettingsSection kSettingsSections[] = {
    SettingsSection::account, SettingsSection::workspaces, SettingsSection::billing,
    SettingsSection::models,  SettingsSection::brandKits,  SettingsSection::notifications,
    SettingsSection::api};
const char* settingsSectionName(SettingsSection section);
std::optional<SettingsSection> settingsSectionNamed(const std::string& name);

struct SettingsPageModel {
  SettingsSection section = SettingsSection::account;
  bool dirty = false;
  platform::AuthCubit* auth = nullptr;
  std::function<void()> signIn;
  platform::WorkspaceController* workspaces = nullptr;
  std::string platformName;
};

struct SettingsPageActions {
  std::function<void(SettingsSection)> switchSection;
  std::function<void()> markDirty, clearDirty;
  // The destructive "Sign out" of the navigation; none does nothing.
  std::function<void()> signOut;
};

// The native settings page: the title, the section navigation, the current section's panel and,
// while something changed, the save bar over the panel's bottom.
quillon::ViewRef settingsPage(quillon::BuildContext& context, const SettingsPageModel& model,
                              const SettingsPageActions& actions);

}  // namespace tovik::product_ui
