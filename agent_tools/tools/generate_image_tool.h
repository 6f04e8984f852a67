#pragma once

// "tovik_generate_image": a proposal for a picture. The editor's window lets the person edit the
// prompt, choose and pay; what they decide comes back later as their message, in the journal
// text written here.

#include "agent_tools/tools/live_view_tool.h"

namespace tovik::agent_tools {

class GenerateImageTool final : public LiveViewTool {
 public:
  static constexpr long long kLargestSide = 8192;
  using LiveViewTool::LiveViewTool;
  [[nodiscard]] std::string name() const override { return "tovik_generate_image"; }
  [[nodiscard]] base::Json definition() const override;
  base::Future<base::Json> call(const base::Json& args) override;
  // The report of a closed generation window, as the agent reads it.
  [[nodiscard]] static std::string renderJournal(const base::Json& journal);
};

}  // namespace tovik::agent_tools
