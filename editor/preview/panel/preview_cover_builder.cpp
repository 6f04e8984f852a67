/*
 * Listens to the view's non-null listenables and marks only this state for rebuild when one
 * notifies.
 */
#include "editor/preview/panel/preview_cover_builder.h"

namespace tovik::editor {
namespace {

class PreviewCoverBuilderState : public quillon::StateOf<PreviewCoverBuilder> {
 public:
  void initState() override { listen(); }
  void didUpdateView(const quillon::View& old) override {
    // Compares pointers and their order. A changed builder needs no new subscription, since build
    // reads it from the current view.
    if (static_cast<const PreviewCoverBuilder&>(old).listenables != view().listenables) listen();
  }
  void dispose() override { handles_.clear(); }
  quillon::ViewRef build(quillon::BuildContext& context) override { return view().builder(context); }

 private:
  void listen() {
    // Old subscriptions go first, so a listenable in both lists does not notify twice.
    handles_.clear();
    for (quillon::Listenable* listenable : view().listenables)
      if (listenable) handles_.push_back(listenable->addListener([this] { setState(); }));
  }

  std::vector<quillon::ListenerHandle> handles_;
};

}  // namespace

std::unique_ptr<quillon::State> PreviewCoverBuilder::createState() const {
  return std::make_unique<PreviewCoverBuilderState>();
}

}  // namespace tovik::editor
