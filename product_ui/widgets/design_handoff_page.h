#pragma once

#include <memory>
#include <string>

#include "base/loop/timer.h"
#include "quillon/views/stateful_view.h"

namespace tovik::product_ui {

// The design hand-off screen's native page: the sample landing page on a canvas, the selected
// element's measurements beside it and "Copy CSS". It starts on "title" with the redlines on.
class DesignHandoffPage : public quillon::StatefulView {
 public:
  static constexpr base::Duration kNoticeTime = std::chrono::milliseconds(2400);

  explicit DesignHandoffPage(quillon::KeyRef key = nullptr) : StatefulView(std::move(key)) {}
  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "DesignHandoffPage"; }
};

}  // namespace tovik::product_ui
