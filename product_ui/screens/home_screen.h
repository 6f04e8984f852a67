#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "editor/plugin/recent_project_info.h"
#include "platform/client/account_model/account_state.h"
#include "platform/client/account_model/project_list_item.h"
#include "product_ui/brandkit/brand_kit_summary.h"
#include "product_ui/palette/command_palette.h"
#include "quillon/views/element.h"

namespace quillon {
class Listenable;
}

namespace tovik::product_ui {

class HomeConversationController;

// What the home screen works with; the controllers outlive it.
struct HomeScreenInputs {
  MarkupLoader loadMarkup;
  std::function<platform::AccountState()> account;
  // Tells of every new account state.
  quillon::Listenable* accountChanges = nullptr;
  std::function<void()> signIn;
  std::shared_ptr<HomeConversationController> conversation;
  std::function<std::vector<editor::RecentProjectInfo>()> recentProjects;
  std::function<void(const std::string& path)> openProject;
  std::function<void(const std::string& path)> removeProject;
  std::function<base::Future<std::vector<platform::ProjectListItem>>()> loadProjectCatalog;
  std::function<base::Future<std::vector<BrandKitSummary>>()> loadBrandKits;
  // The new session's id; none when the host refused the launch.
  std::function<std::optional<std::string>(const std::string& prompt)> startHomeGeneration;
  // The session's prompt to reopen it with; none for an unknown session or one that has a project.
  std::function<std::optional<std::string>(const std::string& id)> resumeHomeSession;
  std::function<void(const std::string& id)> removeHomeSession;
  std::function<void(const std::string& id)> selectAgentBackend;
  std::function<void()> chooseProjectsFolder;
  std::function<void(const std::string& route)> navigate;
  // The local hour now; the system's when absent.
  std::function<int()> hour;
  // Opens the agent set-up over the screen, offered when a prompt found no agent to take it.
  std::function<void(const quillon::Element& context)> openAgentSetup;
  // The home chat's composer under the screen; none (or a null view): the screen alone.
  std::function<quillon::ViewRef()> composer;
};

// Submits a trimmed, non-empty prompt: the conversation opens under the new session's id, under
// "home" when the launch was refused for credits; a launch refused for want of an agent leaves
// the conversation's refusal to show.
void submitHomePrompt(const std::string& prompt, const HomeScreenInputs& inputs);

// The document's actions, tested in this order: "submit-prompt:", "home-prompt:" (the prompt box's
// text after an edit), "open-project:", "agent-backend:", "remove-project:", "home-session:",
// "home-session-remove:", "home-session-new", "storage-access-pick". `rebuild` follows a removal.
// Anything else is not this screen's.
bool handleHomeAction(const std::string& action, const HomeScreenInputs& inputs,
                      const std::function<void()>& rebuild);

// The screen: "chrome/home" over the native home view; it marks the home as visible while shown.
quillon::ViewRef homeScreen(const HomeScreenInputs& inputs);

}  // namespace tovik::product_ui
