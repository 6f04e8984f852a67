/*
 * Answers the kit tools by calling the functions of the wiring and awaiting their futures. The
 * class methods only pass a copy of the wiring and the request's text to coroutines, which check
 * their input before any work starts and reply with an error when it is unusable. The options,
 * create and apply functions must be set; the other two may be empty.
 */
#include "editor/plugin/agent_brand_kits.h"

namespace tovik::editor {
namespace {

using agent_tools::BrandKitEntry;
using agent_tools::BrandKitList;
using agent_tools::StudioError;
using agent_tools::StudioReply;

// Drops trailing separators of either kind, then takes what follows the last one: "kits/ab12/"
// becomes "kits/ab12" and gives "ab12". A name without separators comes back whole, and "/" gives
// an empty string.
std::string lastSegment(const std::string& folder) {
  std::string trimmed = folder;
  while (trimmed.size() > 1 && (trimmed.back() == '/' || trimmed.back() == '\\')) trimmed.pop_back();
  const std::size_t slash = trimmed.find_last_of("/\\");
  return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

// Plain functions taking the wiring by value, so their frames own what they use.
base::Future<std::optional<StudioReply<BrandKitList>>> listKits(AgentBrandKitWiring wiring) {
  base::Future<std::vector<editor_ui::BrandKitOption>> listing = wiring.options();
  const std::vector<editor_ui::BrandKitOption> kits = co_await listing;
  BrandKitList list;
  for (const editor_ui::BrandKitOption& kit : kits) list.kits.push_back({kit.id, kit.name});
  co_return list;
}

base::Future<std::optional<StudioReply<BrandKitEntry>>> createKit(AgentBrandKitWiring wiring,
                                                                  std::string name) {
  if (name.empty()) co_return StudioError{"name is required"};
  base::Future<std::string> creating = wiring.create(name);
  const std::string folder = co_await creating;
  // Told only once creation has finished, so a list that reloads now can find the new kit.
  if (wiring.kitsChanged) wiring.kitsChanged();
  co_return BrandKitEntry{lastSegment(folder), name};
}

base::Future<std::optional<StudioReply<std::string>>> applyKit(AgentBrandKitWiring wiring, std::string id) {
  if (id.empty()) co_return StudioError{"id is required"};
  // An unset function, no root and an empty root all count as no open project.
  const std::optional<std::string> root = wiring.projectRoot ? wiring.projectRoot() : std::nullopt;
  if (!root || root->empty()) co_return StudioError{"No open project to apply the Brand Kit to."};
  base::Future<void> applying = wiring.apply(id);
  co_await applying;
  co_return id;
}

}  // namespace

agent_tools::StudioAnswer<StudioReply<BrandKitList>> AgentBrandKits::listBrandKits() {
  return listKits(wiring_);
}

agent_tools::StudioAnswer<StudioReply<BrandKitEntry>> AgentBrandKits::createBrandKit(
    agent_tools::BrandKitCreateRequest request) {
  return createKit(wiring_, std::move(request.name));
}

agent_tools::StudioAnswer<StudioReply<std::string>> AgentBrandKits::applyBrandKit(
    agent_tools::BrandKitApplyRequest request) {
  return applyKit(wiring_, std::move(request.id));
}

}  // namespace tovik::editor
