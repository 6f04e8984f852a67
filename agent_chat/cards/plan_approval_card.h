#pragma once

#include <functional>
#include <optional>
#include <string>

#include "quillon/views/stateful_view.h"

namespace tovik::agent_chat {

// A proposed plan with "approve" and "keep refining"; a refinement needs a text.
class PlanApprovalCard : public quillon::StatefulView {
 public:
  explicit PlanApprovalCard(quillon::KeyRef key = nullptr) : StatefulView(std::move(key)) {}
  std::string plan;
  bool createsProject = false;
  std::function<void()> onApprove;
  std::function<void(const std::string&)> onRefine;
  std::optional<std::string> decision;
  std::unique_ptr<quillon::State> createState() const override;
};

// The plan as shown: for Russian, a heading whose only word is "Tasks" becomes "Задачи".
std::string localizedPlan(const std::string& plan, bool russian);

}  // namespace tovik::agent_chat
