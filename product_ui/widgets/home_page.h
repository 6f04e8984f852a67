#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/plugin/recent_project_info.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "platform/client/account_model/account_state.h"
#include "platform/client/account_model/project_list_item.h"
#include "product_ui/brandkit/brand_kit_summary.h"
#include "quillon/views/element.h"

namespace quillon {
class TextEditingController;
}

namespace tovik::product_ui {

enum class HomeKind { ui, carousel };

// What the home screen's native view shows; the screen owns it.
struct HomePageModel {
  platform::AccountState account;
  int hour = 0;
  std::vector<editor::RecentProjectInfo> recents;
  std::map<std::string, platform::ProjectListItem> cloudStates;
  std::vector<BrandKitSummary> brandKits;
  std::optional<BrandKitSummary> selectedKit;
  HomeKind kind = HomeKind::ui;
  bool showVariants = false;
  bool attachOpen = false;
  std::shared_ptr<quillon::TextEditingController> prompt;
  std::shared_ptr<quillon::TextEditingController> link;
};

struct HomePageActions {
  std::function<void(const std::string& trimmedPrompt)> submit;
  std::function<void()> signIn, toggleAttach, closeAttach, toggleVariants, seeAllProjects;
  std::function<void(HomeKind)> setKind;
  // "" for no brand kit, else a kit id.
  std::function<void(const std::string&)> chooseKit;
  std::function<void(const std::string&path)> open, remove;
};

// "Good morning, ann" from the account e-mail's part before "@" and the local hour; "Welcome"
// without an e-mail (Russian when asked).
std::string homeGreetingLine(const std::optional<std::string>& email, int hour,
                             const editor_ui::EditorLocalizations& texts);

// The native home view: account banner, greeting, prompt card and the first recent projects.
quillon::ViewRef homePage(quillon::BuildContext& context, const HomePageModel& model,
                          const HomePageActions& actions);

}  // namespace tovik::product_ui
