#pragma once

#include <functional>
#include <memory>
#include <string>

#include "quillon/views/stateful_view.h"

namespace tovik::agent_chat {

// A part of a long view that is built only while it is on screen or near it. Away from the
// screen it is a box of the height it last had, whose text a selection across it still takes; a
// part made far from the screen starts as a box of the height its text is estimated to take.
struct OnScreenContent {
  std::function<quillon::ViewRef(quillon::BuildContext&)> build;
  std::shared_ptr<const std::string> text;
  // Estimated as lines of code rather than prose.
  bool code = false;
  // Starts as the estimate instead of built.
  bool estimated = false;
  // Set from the first layout made built, and kept while the part is dropped.
  double height = 0;
  bool measured = false;
  // While shown: looks now (after a layout) whether the part is near the screen, building or
  // dropping it; true when it lies far above the screen. A part moved by the layout of others,
  // not by a scroll, is looked at so by its owner.
  std::function<bool()> check;
};

class OnScreenGroup : public quillon::StatefulView {
 public:
  explicit OnScreenGroup(std::shared_ptr<OnScreenContent> content, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), content(std::move(content)) {}
  std::shared_ptr<OnScreenContent> content;
  std::unique_ptr<quillon::State> createState() const override;
};

}  // namespace tovik::agent_chat
