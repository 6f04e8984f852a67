#pragma once

#include <functional>
#include <memory>
#include <string>

#include "quillon/views/stateful_view.h"

namespace tovik::agent_chat {

// A part of a long view that is built only while it is on screen or near it. Away from the
// screen it is a box of the height it last had, whose text a selection across it still takes.
struct OnScreenContent {
  std::function<quillon::ViewRef(quillon::BuildContext&)> build;
  // Asked for only when the part is dropped.
  std::function<std::string()> text;
  // Set from the first layout, which is made built, and kept while the part is dropped.
  double height = 0;
  bool measured = false;
  // A part still growing stays built wherever it is: dropped, it would be built whole again at
  // each change.
  bool growing = false;
};

// `revision` tells a changed content from the one last shown: the part is built again with it.
class OnScreenGroup : public quillon::StatefulView {
 public:
  explicit OnScreenGroup(std::shared_ptr<OnScreenContent> content, int revision = 0, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), content(std::move(content)), revision(revision) {}
  std::shared_ptr<OnScreenContent> content;
  int revision;
  std::unique_ptr<quillon::State> createState() const override;
};

}  // namespace tovik::agent_chat
