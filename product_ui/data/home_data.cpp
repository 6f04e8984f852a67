/*
 * Builds the home screen's data definition and the session that fills it from the shell,
 * conversation, storage access and session sources. HomeSession::values() recomputes the rows from
 * those sources on each call, while the workspace names are cached in the session. These names
 * come from an asynchronous load begun in start(), which calls the changed callback once they are
 * stored. Ages in days are counted between local calendar midnights, not in spans of 24 hours.
 * Values carry no names of their own, so values() must list them in the order of the outputs in
 * homeDataDefinition().
 */
#include <cmath>
#include <ctime>
#include <map>

#include "editor/core/project/home_session_entry.h"
#include "platform/client/account_model/project_list_item.h"
#include "platform/client/account_model/saved_files.h"
#include "product_ui/data/home_session_project.h"
#include "product_ui/data/product_data_definitions.h"
#include "product_ui/shell/agent_state_watch.h"
#include "product_ui/shell/ai_shell_controller.h"
#include "product_ui/shell/home_conversation_controller.h"

namespace tovik::product_ui {
namespace {

using language::TovikValue;
using Clock = std::chrono::system_clock;

// localtime_r writes into a buffer owned by the caller, so the result can't be overwritten by
// another conversion.
std::tm localParts(Clock::time_point time) {
  const std::time_t seconds = Clock::to_time_t(time);
  std::tm parts{};
  localtime_r(&seconds, &parts);
  return parts;
}

// The local midnight of a calendar date, as seconds.
std::time_t midnightOf(int year, int month, int day) {
  // The year counts from 1900 and the month from 0, as std::tm holds them, so the fields from
  // localParts() go in unchanged.
  std::tm parts{};
  parts.tm_year = year;
  parts.tm_mon = month;
  parts.tm_mday = day;
  // A negative flag lets mktime work out whether daylight saving applies on that date; a fixed 0
  // or 1 could move the result by an hour.
  parts.tm_isdst = -1;
  return std::mktime(&parts);
}

// For "  one two" start is 2 and end is 5, so the three characters "one" come back. Blank or empty
// text gives an empty string, and a last word without trailing whitespace runs to the end.
std::string firstWord(const std::string& text) {
  const std::size_t start = text.find_first_not_of(" \t\n\r\f\v");
  if (start == std::string::npos) return "";
  const std::size_t end = text.find_first_of(" \t\n\r\f\v", start);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Null stands for an unknown age and stays distinct from 0, which means today.
TovikValue daysValue(const std::optional<std::int64_t>& days) {
  return days ? TovikValue(*days) : TovikValue(nullptr);
}

std::optional<Clock::time_point> asClock(const std::optional<editor::EditorTime>& time) {
  if (!time) return std::nullopt;
  return std::chrono::time_point_cast<Clock::duration>(*time);
}

// Keeps the workspace of each local folder, loaded once per element.
class HomeSession final : public ProductDataSession, public std::enable_shared_from_this<HomeSession> {
 public:
  explicit HomeSession(const HomeSources& sources)
      : sources_(sources), agentState_(sources.auth, [this] { changed_(); }) {}

  void start(std::function<void()> changed) override {
    changed_ = changed;
    // Without a catalogue nothing is loaded, and the project rows keep an empty workspaceName.
    if (!sources_.catalog) return;
    (void)loadWorkspaceNames(weak_from_this(), sources_.catalog(), std::move(changed));
  }

  std::vector<TovikValue> values(const ProductDataInputs&) override {
    // One reading of the clock serves the greeting and all rows, so a publication that runs across
    // midnight can't mix two days.
    const Clock::time_point now = sources_.clock ? sources_.clock() : Clock::now();
    auto recents = std::make_shared<language::TovikList>();
    for (const editor::RecentProjectInfo& project : sources_.shell.recentProjects()) {
      auto workspace = workspaceNames_.find(project.path);
      recents->items.push_back(productRow(
          {{"path", project.path},
           {"name", project.name},
           {"daysAgo", daysValue(homeDaysAgo(asClock(project.time), now))},
           {"workspaceName", workspace == workspaceNames_.end() ? std::string() : workspace->second},
           {"openAction", "open-project:" + project.path},
           {"removeAction", "remove-project:" + project.path}}));
    }
    const bool resumable = sources_.resumable && sources_.resumable();
    auto sessions = std::make_shared<language::TovikList>();
    for (const editor::HomeSessionEntry& entry :
         sources_.sessions ? sources_.sessions() : std::vector<editor::HomeSessionEntry>{}) {
      const std::string project =
          entry.projectPath ? homeSessionProjectName(*entry.projectPath) : std::string();
      sessions->items.push_back(
          productRow({{"id", entry.id},
                      {"prompt", entry.prompt},
                      {"title", entry.title.value_or("")},
                      {"daysAgo", daysValue(homeDaysAgo(asClock(entry.createdAt), now))},
                      {"state", entry.state},
                      {"projectName", project},
                      {"resumable", resumable},
                      {"lastReply", entry.lastReply.value_or("")},
                      {"openAction", "home-session:" + entry.id},
                      {"removeAction", "home-session-remove:" + entry.id}}));
    }
    const std::optional<std::string>& open = sources_.conversation.id();
    const auto recentCount = static_cast<std::int64_t>(recents->items.size());
    const auto sessionCount = static_cast<std::int64_t>(sessions->items.size());
    return {
        TovikValue(homeGreeting(localParts(now).tm_hour)),
        TovikValue(firstWord(sources_.userName ? sources_.userName() : std::string())),
        TovikValue(recents),
        TovikValue(recentCount),
        TovikValue(true),
        TovikValue(sessions),
        TovikValue(sessionCount),
        productRow({{"open", open.has_value()},
                    {"id", open.value_or("")},
                    {"prompt", sources_.conversation.prompt()},
                    {"refusal", shownRefusal()}}),
        productRow({{"granted", sources_.storageAccess.granted()}, {"pickAction", "storage-access-pick"}}),
        TovikValue(sources_.conversation.typedPrompt())};
  }

 private:
  // Takes a weak pointer so that a pending load doesn't keep the session alive; the session is
  // locked only after the wait, and a result that arrives too late is dropped.
  static base::Future<void> loadWorkspaceNames(std::weak_ptr<HomeSession> weak,
                                               base::Future<std::vector<platform::ProjectListItem>> loading,
                                               std::function<void()> changed) {
    std::vector<platform::ProjectListItem> items;
    try {
      items = co_await loading;
    } catch (...) {
      // A failed load leaves the map as it was and publishes nothing, since no row would change.
      co_return;
    }
    std::shared_ptr<HomeSession> self = weak.lock();
    if (!self) co_return;
    std::map<std::string, std::string> names;
    for (const platform::ProjectListItem& item : items)
      if (item.path && item.workspaceName && !item.workspaceName->empty())
        names[*item.path] = *item.workspaceName;
    // The map is replaced before changed() runs, because a publication made from that call reads
    // it. Where a path occurs twice, the later non-empty name has won.
    self->workspaceNames_ = std::move(names);
    changed();
  }

  // "No agent is set up" holds only while the agent's state, as the top bar tells it, agrees.
  std::string shownRefusal() const {
    // With the refusal "agentNotSetUp" and a ready agent the result is empty; other refusals pass
    // through whatever the agent's state. The watch calls changed_, so the text can go away
    // without a change in the conversation.
    const std::string refusal = sources_.conversation.refusal().value_or("");
    if (refusal == "agentNotSetUp" && agentState_.state() == ShownAgentState::ready) return "";
    return refusal;
  }

  HomeSources sources_;
  std::map<std::string, std::string> workspaceNames_;
  // Declared before agentState_, whose callback calls it, so it is built earlier and destroyed
  // later than the watch. Until start() replaces it, a call does nothing.
  std::function<void()> changed_ = [] {};
  AgentStateWatch agentState_;
};

}  // namespace

// Hours 0 to 11 give "morning", 12 to 17 "afternoon" and 18 onwards "evening", so 3 at night still
// counts as morning.
const char* homeGreeting(int hour) {
  if (hour < 12) return "morning";
  if (hour < 18) return "afternoon";
  return "evening";
}

// A time at or before the epoch counts as not set and gives no age. Otherwise the two local dates
// are compared: 23:50 yesterday seen at 00:10 today is 1 day, though only 20 minutes have passed.
std::optional<std::int64_t> homeDaysAgo(std::optional<Clock::time_point> then, Clock::time_point now) {
  if (!then || then->time_since_epoch().count() <= 0) return std::nullopt;
  const std::tm today = localParts(now);
  // Stored times are absolute, so the day the person saw is the local one.
  const std::tm held = localParts(*then);
  const std::time_t a = midnightOf(today.tm_year, today.tm_mon, today.tm_mday);
  const std::time_t b = midnightOf(held.tm_year, held.tm_mon, held.tm_mday);
  // Rounded: a daylight-saving change makes one day 23 or 25 hours long.
  const std::int64_t days = static_cast<std::int64_t>(std::llround(std::difftime(a, b) / 86400.0));
  // A time on a later date than now, as after a clock correction, shows as today instead of a
  // negative age.
  return days < 0 ? 0 : days;
}

ProductDataDefinition homeDataDefinition(HomeSources sources) {
  ProductDataDefinition definition;
  definition.name = "HomeData";
  definition.summary =
      "Publishes the home screen's greeting, recent projects, sessions, folder access and the prompt box's held text.";
  definition.outputs = {"greeting", "name",         "recents",      "count",         "hasHistory",
                        "sessions", "sessionCount", "conversation", "storageAccess", "prompt"};
  // The workspace names and the agent's state are not in this list, because the session reports
  // their changes itself through its changed callback.
  definition.sources = [sources] {
    return std::vector<quillon::Listenable*>{&sources.shell, &sources.storageAccess, &sources.conversation,
                                             &sources.sessionStore};
  };
  // The session must be owned by a shared_ptr, since start() relies on weak_from_this().
  definition.session = [sources]() -> std::shared_ptr<ProductDataSession> {
    return std::make_shared<HomeSession>(sources);
  };
  return definition;
}

}  // namespace tovik::product_ui
