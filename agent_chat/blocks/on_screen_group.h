#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quillon/views/stateful_view.h"

namespace quillon {
class RenderObject;
}

namespace tovik::agent_chat {

// Where a part or the screen lies down a long view, in the coordinates of one box that holds it.
struct OnScreenSpan {
  double top = 0;
  double bottom = 0;
};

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
  // Whether the part is built now (or is to be in the next frame).
  bool built = false;
  // While shown and laid out: where the part lies in the coordinates of `within`, a box that
  // holds it. The owner of the parts asks, after a frame, only those that may be near the screen.
  std::function<std::optional<OnScreenSpan>(const quillon::RenderObject& within)> span;
  // While shown: builds the part when it lies near `screen`, drops it when far, keeping the height
  // it was laid out at (both spans in the same coordinates).
  std::function<void(const OnScreenSpan& own, const OnScreenSpan& screen)> place;
};

class OnScreenGroup : public quillon::StatefulView {
 public:
  explicit OnScreenGroup(std::shared_ptr<OnScreenContent> content, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), content(std::move(content)) {}
  std::shared_ptr<OnScreenContent> content;
  std::unique_ptr<quillon::State> createState() const override;
};

// Whether a part at `own` is to be built for a screen at `screen`: within a screen's height of
// it, or, for one built now, within two (a small scroll to and fro builds and drops nothing).
bool builtNear(const OnScreenSpan& own, const OnScreenSpan& screen, bool builtNow);

// The parts of a long view, top to bottom, placed for the screen at `screen` in `within`'s
// coordinates: only those near it and those built are asked where they lie, the first of them
// found by halving, so a frame's cost does not grow with the parts far from the screen. Without
// `build`, parts are only dropped.
void placeParts(const std::vector<OnScreenContent*>& parts, const quillon::RenderObject& within,
                const OnScreenSpan& screen, bool build);

}  // namespace tovik::agent_chat
