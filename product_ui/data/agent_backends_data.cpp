/*
 * Describes a data source that lists the agent back ends as rows and publishes the current choice
 * with them. The values are read from the source anew on each call, while the revision object is
 * what is listened to for changes.
 */
#include "product_ui/data/product_data_definitions.h"

namespace tovik::product_ui {

ProductDataDefinition agentBackendsDataDefinition(AgentBackendsSource source, quillon::Listenable* revision) {
  ProductDataDefinition definition;
  definition.name = "AgentBackendsData";
  definition.summary =
      "Publishes the agent back ends, the active one, whether a choice is offered, and whether the open "
      "document goes to the model for its review, with the action that turns that over.";
  definition.outputs = {"backends", "active", "count", "visible", "modelReview", "modelReviewAction"};
  definition.sources = [revision] { return std::vector<quillon::Listenable*>{revision}; };
  definition.values = [source](const ProductDataInputs&) {
    // An empty source gives a default choice, so the outputs are still complete.
    const AgentBackendChoice choice = source ? source() : AgentBackendChoice{};
    auto rows = std::make_shared<language::TovikList>();
    for (const std::string& id : choice.ids)
      rows->items.push_back(
          productRow({{"id", id}, {"active", id == choice.active}, {"action", "agent-backend:" + id}}));
    const auto count = static_cast<std::int64_t>(choice.ids.size());
    // The order must match the names in outputs. One back end gives visible false, two give true.
    return std::vector<language::TovikValue>{
        language::TovikValue(rows),
        language::TovikValue(choice.active),
        language::TovikValue(count),
        language::TovikValue(count >= 2),
        language::TovikValue(choice.modelReview),
        language::TovikValue(std::string(choice.modelReview ? "model-review:off" : "model-review:on"))};
  };
  return definition;
}

}  // namespace tovik::product_ui
