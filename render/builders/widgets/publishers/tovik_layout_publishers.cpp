/*
 * Writes the constraints met during layout into document variables and shows the child unchanged.
 * Each state wraps its child in a layout builder whose callback compares the new constraints, or
 * the word made from them, with the last ones and calls the shared publish step only on a
 * difference or when the variables were replaced. Publishing writes silently at once and leaves
 * telling the listeners until after the frame, since layout is still running.
 */
#include "render/builders/widgets/publishers/tovik_layout_publishers.h"

#include "language/variables/tovik_member_subscribe_variable.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "quillon/views/layout_builder.h"
#include "quillon/views/sliver_layout_builder.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/runtime/wrappers/frame_scheduling.h"

namespace tovik::render {

using language::TovikSubscribeVariable;
using language::TovikValue;

// A notification queued by publish may still be waiting; ending the lifetime makes it return
// without doing anything.
void TovikPublisherState::dispose() { alive_.end(); }

std::vector<const void*> TovikPublisherState::targetsOf(const TovikPublishedAttributes& attributes) const {
  std::vector<const void*> targets;
  // An attribute that is no variable gives a null entry, so the list keeps its length and order.
  // The addresses serve only for comparison.
  for (const auto& [name, raw] : attributes) targets.push_back(raw.objectPtr<TovikSubscribeVariable>());
  return targets;
}

bool TovikPublisherState::targetsChanged() const { return targetsOf(publisher().attributes) != targets_; }

void TovikPublisherState::publish(const std::vector<TovikValue>& values, TovikPublishTarget target) {
  const TovikPublishedAttributes& attributes = publisher().attributes;
  // Recorded on each publication, so the next layout with the same variables finds no change and
  // doesn't publish again.
  targets_ = targetsOf(attributes);
  // Stops at the shorter list. An attribute that is skipped still uses up its index, which keeps
  // the later values with their names.
  for (std::size_t i = 0; i < attributes.size() && i < values.size(); ++i) {
    auto* variable = attributes[i].second.objectPtr<TovikSubscribeVariable>();
    if (!variable) continue;
    // A variable reached through a dotted path belongs to the object it is read from.
    if (target == TovikPublishTarget::plainVariablesOnly &&
        dynamic_cast<language::TovikMemberSubscribeVariable*>(variable))
      continue;
    variable->setValueWithoutNotify(values[i]);
  }
  // Read before the flag is set. It stays set when the variables are replaced, so writing into
  // fresh ones also tells their listeners.
  const bool first = !publishedBefore_;
  publishedBefore_ = true;
  // Readers that build later in this frame already see the first values.
  if (first) return;
  // Owning pointers keep the variables alive until the callback runs, even if the view gets other
  // attributes before then.
  std::vector<std::shared_ptr<TovikSubscribeVariable>> reactive;
  for (const auto& [name, raw] : attributes) {
    if (auto variable = raw.objectAs<TovikSubscribeVariable>()) reactive.push_back(std::move(variable));
  }
  // Captures the token instead of `this`, because the state may be gone by the time the frame
  // ends.
  tovikAfterFrame([alive = alive_.token(), reactive = std::move(reactive)] {
    if (alive.ended()) return;
    for (const auto& variable : reactive) variable->notifyListeners();
  });
}

namespace {

quillon::ViewRef childOrEmpty(const quillon::ViewRef& child) { return child ? child : tovikEmptyBox(); }

class ConstraintsPublisherState : public TovikPublisherState {
 public:
  quillon::ViewRef build(quillon::BuildContext&) override {
    return quillon::makeView<quillon::LayoutBuilder>(
        [this](quillon::BuildContext&, const quillon::BoxConstraints& c) {
          // `last_` starts empty, so the first layout publishes. Later, a rebuild with equal
          // constraints and the same variables writes nothing.
          if (last_ != c || targetsChanged()) {
            last_ = c;
            publish({TovikValue(c.minWidth), TovikValue(c.maxWidth), TovikValue(c.minHeight),
                     TovikValue(c.maxHeight)},
                    TovikPublishTarget::plainVariablesOnly);
          }
          return childOrEmpty(publisher().child);
        });
  }

 private:
  std::optional<quillon::BoxConstraints> last_;
};

class OrientationPublisherState : public TovikPublisherState {
 public:
  quillon::ViewRef build(quillon::BuildContext&) override {
    return quillon::makeView<quillon::LayoutBuilder>(
        [this](quillon::BuildContext&, const quillon::BoxConstraints& c) {
          std::string orientation = tovikOrientationWord(c);
          // Compares the word, not the constraints: going from 800x600 to 900x600 stays
          // "landscape" and publishes nothing.
          if (last_ != orientation || targetsChanged()) {
            last_ = orientation;
            // Unlike the other two publishers, this one also writes into variables reached through
            // a dotted path.
            publish({TovikValue(orientation)}, TovikPublishTarget::anyReactiveVariable);
          }
          return childOrEmpty(publisher().child);
        });
  }

 private:
  std::optional<std::string> last_;
};

class SliverConstraintsPublisherState : public TovikPublisherState {
 public:
  quillon::ViewRef build(quillon::BuildContext&) override {
    return quillon::makeView<quillon::SliverLayoutBuilder>([this](quillon::BuildContext&,
                                                                  const quillon::SliverConstraints& c) {
      // The scroll offset is among the published values, so this can run often while scrolling.
      if (last_ != c || targetsChanged()) {
        last_ = c;
        publish(
            {TovikValue(c.crossAxisExtent), TovikValue(c.viewportMainAxisExtent), TovikValue(c.scrollOffset)},
            TovikPublishTarget::plainVariablesOnly);
      }
      // No empty box here: the builder makes no publisher without a child.
      return publisher().child;
    });
  }

 private:
  std::optional<quillon::SliverConstraints> last_;
};

}  // namespace

std::unique_ptr<quillon::State> TovikConstraintsPublisher::createState() const {
  return std::make_unique<ConstraintsPublisherState>();
}

std::unique_ptr<quillon::State> TovikOrientationPublisher::createState() const {
  return std::make_unique<OrientationPublisherState>();
}

std::unique_ptr<quillon::State> TovikSliverConstraintsPublisher::createState() const {
  return std::make_unique<SliverConstraintsPublisherState>();
}

std::string tovikOrientationWord(const quillon::BoxConstraints& constraints) {
  // Equal sides count as portrait, so 500x500 does, and so does room unbounded in both directions.
  // Unbounded width over a height of 600 is landscape.
  return constraints.maxWidth > constraints.maxHeight ? "landscape" : "portrait";
}

}  // namespace tovik::render
