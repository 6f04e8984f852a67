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
  std::string text;
  // Set from the first layout, which is made built, and kept while the part is dropped.
  double height = 0;
  bool measured = false;
};

class OnScreenGroup : public quillon::StatefulView {
 public:
  explicit OnScreenGroup(std::shared_ptr<OnScreenContent> content, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), content(std::move(content)) {}
  std::shared_ptr<OnScreenContent> content;
  std::unique_ptr<quillon::State> createState() const override;
};

}  // namespace tovik::agent_chat
