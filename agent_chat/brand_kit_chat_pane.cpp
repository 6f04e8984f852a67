#include "agent_chat/brand_kit_chat_pane.h"

#include <memory>

#include "agent_chat/studio_chat_pane_impl.h"
#include "quillon/views/stateful_view.h"

namespace tovik::agent_chat {
namespace {

class BrandKitChatPane : public quillon::StatefulView {
 public:
  BrandKitChatPane(StudioChatPaneMaker makePane, editor::WorkspaceContextValue& workspace)
      : makePane(std::move(makePane)), workspace(workspace) {}
  StudioChatPaneMaker makePane;
  editor::WorkspaceContextValue& workspace;
  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "BrandKitChatPane"; }
};

class BrandKitChatPaneState : public quillon::StateOf<BrandKitChatPane> {
 public:
  void initState() override { pane_ = view().makePane(StudioChatPaneForm{true, &view().workspace}); }
  void dispose() override { pane_.reset(); }
  quillon::ViewRef build(quillon::BuildContext&) override { return pane_->build(); }

 private:
  std::unique_ptr<StudioChatPaneImpl> pane_;
};

std::unique_ptr<quillon::State> BrandKitChatPane::createState() const {
  return std::make_unique<BrandKitChatPaneState>();
}

}  // namespace

std::function<quillon::ViewRef(quillon::BuildContext& context)> brandKitChatPaneBuilder(
    StudioChatPaneMaker makePane, std::function<editor::WorkspaceContextValue&()> workspace) {
  return [makePane = std::move(makePane),
          workspace = std::move(workspace)](quillon::BuildContext&) -> quillon::ViewRef {
    return std::make_shared<BrandKitChatPane>(makePane, workspace());
  };
}

}  // namespace tovik::agent_chat
