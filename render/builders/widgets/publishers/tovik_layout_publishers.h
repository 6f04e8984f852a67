#pragma once

// Views that publish the room they are given into document variables: the raw attribute values
// (normally reactive variables) are written silently during layout, and, for every change after
// the first, the variables' listeners are told once the frame is over.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/async/lifetime.h"
#include "language/values/tovik_value.h"
#include "quillon/rendering/box_constraints.h"
#include "quillon/rendering/sliver.h"
#include "quillon/views/stateful_view.h"

namespace tovik::render {

// The attributes a publisher writes into, by name, with their raw values in attribute order.
using TovikPublishedAttributes = std::vector<std::pair<std::string, language::TovikValue>>;

enum class TovikPublishTarget { plainVariablesOnly, anyReactiveVariable };

// What the three publishers share: the raw attributes, the child and how values are written.
class TovikPublisherView : public quillon::StatefulView {
 public:
  TovikPublisherView(TovikPublishedAttributes attributes, quillon::ViewRef child, quillon::KeyRef key)
      : StatefulView(std::move(key)), attributes(std::move(attributes)), child(std::move(child)) {}
  TovikPublishedAttributes attributes;
  // Null: a zero-size box (the box publishers) or nothing (the sliver publisher never lacks one).
  quillon::ViewRef child;
};

class TovikPublisherState : public quillon::State {
 public:
  void dispose() override;

 protected:
  // Writes values[i] into attribute i silently; after an earlier publication, tells every
  // reactive attribute's listeners when the frame is over, while still mounted.
  void publish(const std::vector<language::TovikValue>& values, TovikPublishTarget target);
  const TovikPublisherView& publisher() const { return static_cast<const TovikPublisherView&>(viewBase()); }
  // Whether the attributes hold other values than the last publication wrote into: the document
  // was parsed anew, and its fresh variables start from their declared values again.
  bool targetsChanged() const;

 private:
  std::vector<const void*> targetsOf(const TovikPublishedAttributes& attributes) const;
  bool publishedBefore_ = false;
  std::vector<const void*> targets_;
  base::Lifetime alive_;
};

// The minimum and maximum width and height of the incoming box constraints.
class TovikConstraintsPublisher : public TovikPublisherView {
 public:
  using TovikPublisherView::TovikPublisherView;
  std::unique_ptr<quillon::State> createState() const override;
};

// "portrait" or "landscape" for the incoming box constraints.
class TovikOrientationPublisher : public TovikPublisherView {
 public:
  using TovikPublisherView::TovikPublisherView;
  std::unique_ptr<quillon::State> createState() const override;
};

// The cross-axis extent, viewport main-axis extent and scroll offset of the incoming sliver constraints.
class TovikSliverConstraintsPublisher : public TovikPublisherView {
 public:
  using TovikPublisherView::TovikPublisherView;
  std::unique_ptr<quillon::State> createState() const override;
};

// Landscape when the available width exceeds the available height.
std::string tovikOrientationWord(const quillon::BoxConstraints& constraints);

}  // namespace tovik::render
