#pragma once

#include <functional>
#include <optional>
#include <string>

#include "quillon/foundation/geometry.h"
#include "quillon/rendering/box_constraints.h"
#include "quillon/views/stateful_view.h"
#include "render/pipeline/params/tovik_value_notifier.h"

namespace tovik::render {

// A floating panel shown next to an anchor in the nearest overlay, while its open value or
// bound variable says so. It never closes itself: a tap outside panel and anchor calls
// `onDismiss`, and the document then changes what `open` reads.
class TovikPopover : public quillon::StatefulView {
 public:
  explicit TovikPopover(quillon::ViewRef anchor, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), anchor(std::move(anchor)) {}
  // No width of its own declared by the content element: the panel is at least as wide as the anchor.
  bool fillAnchorWidth = true;
  TovikValueNotifierPtr openNotifier;
  bool openValue = false;
  bool above = false;
  std::string align = "start";
  bool matchAnchorWidth = false;
  quillon::Offset offset;
  std::optional<quillon::BoxConstraints> constraints;
  std::function<void()> onDismiss;
  quillon::ViewRef content;
  quillon::ViewRef anchor;

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "TovikPopover"; }
};

}  // namespace tovik::render
