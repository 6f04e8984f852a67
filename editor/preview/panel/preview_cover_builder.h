#pragma once

#include <functional>
#include <vector>

#include "quillon/foundation/change_notifier.h"
#include "quillon/views/stateful_view.h"

namespace tovik::editor {

// Rebuilds only the guest area whenever one of its listenables notifies, so a pane drag or a
// route moving over the panel does not rebuild the whole panel.
class PreviewCoverBuilder : public quillon::StatefulView {
 public:
  using Builder = std::function<quillon::ViewRef(quillon::BuildContext&)>;
  // The listenables are borrowed and outlive the view.
  PreviewCoverBuilder(std::vector<quillon::Listenable*> listenables, Builder builder,
                      quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), listenables(std::move(listenables)), builder(std::move(builder)) {}

  std::vector<quillon::Listenable*> listenables;
  Builder builder;

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "PreviewCoverBuilder"; }
};

}  // namespace tovik::editor
