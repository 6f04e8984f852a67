#pragma once

#include <functional>
#include <memory>
#include <string>

#include "quillon/views/stateful_view.h"

namespace tovik::editor {

class SearchPanelController;

// Quick open's panel: the query field over the controller's rows. Typing runs the query, Enter
// chooses the first row, Escape closes; every choice goes out as a "search:" action.
class StudioQuickOpenPanel : public quillon::StatefulView {
 public:
  StudioQuickOpenPanel(std::shared_ptr<SearchPanelController> controller, std::string initialQuery,
                       std::function<bool(const std::string& action)> onAction)
      : controller(std::move(controller)), initialQuery(std::move(initialQuery)), onAction(std::move(onAction)) {}

  static constexpr double kWidth = 560;
  static constexpr std::size_t kShownRows = 12;

  std::shared_ptr<SearchPanelController> controller;
  std::string initialQuery;
  std::function<bool(const std::string& action)> onAction;

  std::unique_ptr<quillon::State> createState() const override;
};

}  // namespace tovik::editor
