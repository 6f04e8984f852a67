/*
 * Rebuilds whenever the generation notifier changes and hands an AnimatedSwitcher the content for
 * the new number. Each content is wrapped in a ContentGenerationScope holding its own number and
 * the shared notifier.
 */
#include "app/views/content_generation_view.h"

#include <string>

#include "app/views/content_generation_scope.h"
#include "quillon/foundation/key.h"
#include "quillon/transitions/animated_switcher.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/stateless_view.h"

namespace tovik::app {
namespace {

class ContentGenerationViewState : public quillon::StateOf<ContentGenerationView> {
 public:
  void initState() override { follow(); }
  void didUpdateView(const quillon::View& oldView) override {
    // Compares the notifier objects, not their values; a changed value arrives through the
    // listener.
    if (static_cast<const ContentGenerationView&>(oldView).generation != view().generation) follow();
  }
  // The callback captures this state, so its handle is dropped here.
  void dispose() override { listener_ = {}; }

  quillon::ViewRef build(quillon::BuildContext&) override {
    const int generation = view().generation ? view().generation->value() : 0;
    auto builder = view().builder;
    auto notifier = view().generation;
    auto current = quillon::makeView<quillon::Builder>(
        [builder, generation, notifier](quillon::BuildContext& context) {
          return quillon::makeView<ContentGenerationScope>(generation, notifier,
                                                           builder(context, generation));
        },
        quillon::makeValueKey(std::string("tovik/content/") + std::to_string(generation)));
    auto switcher = std::make_shared<quillon::AnimatedSwitcher>(current);
    switcher->duration = view().duration;
    switcher->layoutBuilder = [](quillon::ViewRef incoming, quillon::ViewList outgoing) {
      // The incoming content goes last in the stack's list, after the outgoing ones.
      outgoing.push_back(std::move(incoming));
      return quillon::makeView<quillon::Stack>(std::move(outgoing), quillon::AlignmentDirectional::topStart(),
                                               quillon::StackFit::expand);
    };
    return switcher;
  }

 private:
  void follow() {
    // Lets go of the former notifier first, which matters when the new one is null.
    listener_ = {};
    if (view().generation) listener_ = view().generation->addListener([this] { setState(); });
  }
  quillon::ListenerHandle listener_;
};

}  // namespace

std::unique_ptr<quillon::State> ContentGenerationView::createState() const {
  return std::make_unique<ContentGenerationViewState>();
}

}  // namespace tovik::app
