#pragma once

#include <functional>
#include <memory>

#include "quillon/views/stateful_view.h"

namespace tovik::agent_chat {

// Wraps a view that may grow but must not shrink while `growOnly` is set (a turn runs): it keeps
// its tallest height, shorter content sits at its top, and it shrinks to the content with a short
// animation once the flag is cleared. Growth of half a pixel or less is ignored.
class StableHeight : public quillon::StatefulView {
 public:
  StableHeight(quillon::ViewRef child, bool growOnly, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), child(std::move(child)), growOnly(growOnly) {}
  quillon::ViewRef child;
  bool growOnly;
  std::unique_ptr<quillon::State> createState() const override;
};

}  // namespace tovik::agent_chat
