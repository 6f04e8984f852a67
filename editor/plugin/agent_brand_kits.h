#pragma once

// The user's brand kits behind the kit tools: list, create (told to the kit lists at once), and
// apply to the open project.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "agent_tools/studio/brand_kit_control.h"
#include "base/async/future.h"
#include "editor_ui/design_system/brand_kit_view.h"

namespace tovik::editor {

struct AgentBrandKitWiring {
  std::function<base::Future<std::vector<editor_ui::BrandKitOption>>()> options;
  // The new kit's folder (named by its id).
  std::function<base::Future<std::string>(std::string name)> create;
  std::function<void()> kitsChanged;
  std::function<std::optional<std::string>()> projectRoot;
  std::function<base::Future<void>(std::string id)> apply;
};

class AgentBrandKits final : public agent_tools::BrandKitControl {
 public:
  explicit AgentBrandKits(AgentBrandKitWiring wiring) : wiring_(std::move(wiring)) {}

  agent_tools::StudioAnswer<agent_tools::StudioReply<agent_tools::BrandKitList>> listBrandKits() override;
  agent_tools::StudioAnswer<agent_tools::StudioReply<agent_tools::BrandKitEntry>> createBrandKit(
      agent_tools::BrandKitCreateRequest request) override;
  agent_tools::StudioAnswer<agent_tools::StudioReply<std::string>> applyBrandKit(
      agent_tools::BrandKitApplyRequest request) override;

 private:
  AgentBrandKitWiring wiring_;
};

}  // namespace tovik::editor
