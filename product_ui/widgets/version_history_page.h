#pragma once

#include "quillon/views/stateful_view.h"

namespace tovik::product_ui {

// The version history screen's native mock-up: a timeline with its filter pills, a preview or a
// comparison of two versions, and a restore bar. There are no versions in this system, so the
// timeline stays empty and restoring does nothing.
class VersionHistoryPage : public quillon::StatefulView {
 public:
  explicit VersionHistoryPage(quillon::KeyRef key = nullptr) : StatefulView(std::move(key)) {}
  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "VersionHistoryPage"; }
};

}  // namespace tovik::product_ui
