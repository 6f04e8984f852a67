/*
 * Publishes measurements of the surroundings into variables: how much of an element is in view,
 * how far the enclosing scroll view has moved, and the window's metrics. Each builder copies its
 * parameters into a widget, and the widget's state does the measuring. The first two states share
 * ScrollFollower, which calls them back when the scroll position changes, and they measure again
 * after the first frame. The window metrics are read during build instead, with listeners told
 * after the frame. Every state ends its lifetime token on dispose, so that work still queued does
 * not touch it.
 */
#include "render/builders/widgets/logic/tovik_viewport_builders.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "base/async/lifetime.h"
#include "quillon/rendering/render_box.h"
#include "quillon/scrolling/scroll_position.h"
#include "quillon/scrolling/scrollable.h"
#include "quillon/views/binding.h"
#include "quillon/views/media_query.h"
#include "quillon/views/stateful_view.h"
#include "render/builders/widgets/boxes/tovik_builder_reads.h"
#include "render/builders/widgets/logic/tovik_logic_reads.h"
#include "render/builders/widgets/text/param_rows.h"
#include "render/pipeline/params/tovik_param_table.h"

namespace tovik::render {
namespace {

using language::TovikSubscribeVariablePtr;
using language::TovikValue;

quillon::Scheduler& viewportScheduler() { return quillon::WidgetsQuillonBinding::instance()->scheduler(); }

// The box in global coordinates, or nothing when the object is missing, is no RenderBox or has not
// been laid out. Only the origin is converted; the size stays the box's own.
std::optional<quillon::Rect> globalBox(quillon::RenderObject* object) {
  auto* box = dynamic_cast<quillon::RenderBox*>(object);
  if (!box || !box->hasSize()) return std::nullopt;
  return quillon::Rect::fromOffsetSize(box->localToGlobal({}), box->size());
}

// Follows the nearest enclosing scroll view's position, re-attached on every dependency change.
class ScrollFollower {
 public:
  // Safe to repeat: the listener is registered again only when the position object differs from
  // the one held, so onChange is ignored for a position already followed.
  template <class OnChange>
  void attach(quillon::BuildContext& context, OnChange onChange) {
    quillon::ScrollableState* scrollable = quillon::ScrollableState::of(context);
    std::shared_ptr<quillon::ScrollPosition> position = scrollable ? scrollable->position() : nullptr;
    // Updated before the early return, because another scrollable state may come with the same
    // position.
    scrollable_ = scrollable;
    if (position == position_) return;
    // The old listener goes before the position it was registered on is let go.
    handle_.reset();
    position_ = std::move(position);
    if (position_) handle_ = position_->addListener(onChange);
  }
  // Leaves the follower as it was when new, so a later attach registers afresh.
  void detach() {
    handle_.reset();
    position_.reset();
    scrollable_ = nullptr;
  }
  const std::shared_ptr<quillon::ScrollPosition>& position() const { return position_; }
  quillon::ScrollableState* scrollable() const { return scrollable_; }

 private:
  std::shared_ptr<quillon::ScrollPosition> position_;
  quillon::ScrollableState* scrollable_ = nullptr;
  quillon::ListenerHandle handle_;
};

class TovikInViewWidget : public quillon::StatefulView {
 public:
  explicit TovikInViewWidget(quillon::KeyRef key) : StatefulView(std::move(key)) {}
  TovikSubscribeVariablePtr visible, amount;
  bool once = false;
  double threshold = 0.01;
  quillon::ViewRef child;
  std::unique_ptr<quillon::State> createState() const override;
};

// Measures the element against its viewport on attach and on every scroll change, and publishes a
// yes or no and a fraction.
class TovikInViewState : public quillon::StateOf<TovikInViewWidget> {
 public:
  void initState() override {
    // Boxes have a size only after layout, so a measure before the first frame returns early; this
    // one runs once the frame is done. The token is checked first, since it can be read even when
    // the state is gone, while mounted() cannot.
    viewportScheduler().addPostFrameCallback([this, alive = alive_.token()](quillon::FrameDuration) {
      if (alive.alive() && mounted()) attach();
    });
  }
  void didChangeDependencies() override { attach(); }
  void dispose() override {
    // Ended before detaching, so queued frame callbacks find the token dead and leave this alone.
    alive_.end();
    follower_.detach();
  }
  quillon::ViewRef build(quillon::BuildContext&) override { return tovikChildOrEmpty(view().child); }

 private:
  void attach() {
    follower_.attach(context(), [this] {
      measure();
      // The boxes move with the next layout: measure again once they have.
      viewportScheduler().addPostFrameCallback([this, alive = alive_.token()](quillon::FrameDuration) {
        // No mounted() test is needed here, measure makes its own.
        if (alive.alive()) measure();
      });
    });
    measure();
  }
  // Publishes nothing until both the element and a viewport have known boxes; the variables keep
  // their values until then.
  void measure() {
    if (!mounted()) return;
    const std::optional<quillon::Rect> element = globalBox(context().findRenderObject());
    // An empty element has no visible fraction, and its area would be a zero divisor below.
    if (!element || element->width() <= 0 || element->height() <= 0) return;
    std::optional<quillon::Rect> viewport;
    // The nearest scroll view's box is the viewport. Without one, or before it is laid out, the
    // whole window stands in, with its origin at 0, 0.
    if (follower_.scrollable()) viewport = globalBox(follower_.scrollable()->context().findRenderObject());
    if (!viewport) {
      const quillon::MediaQueryData* media = quillon::MediaQuery::maybeOf(context());
      if (!media) return;
      viewport = quillon::Rect::fromLTWH(0, 0, media->size.width, media->size.height);
    }
    const double area = element->width() * element->height();
    const quillon::Rect overlap = element->intersect(*viewport);
    // Both sides are tested because boxes that lie apart diagonally can give two negative lengths,
    // whose product would be positive.
    const double shown = overlap.width() > 0 && overlap.height() > 0 ? overlap.width() * overlap.height() : 0.0;
    const double amount = std::clamp(shown / area, 0.0, 1.0);
    // An element larger than its viewport can never be shown whole, so the threshold is capped at
    // 90% of the largest fraction possible. An element of 1000 × 4000 in a viewport of 1000 × 1000
    // reaches at most 0.25; the cap is 0.225, so a threshold of 0.5 is lowered to that and the
    // element can still count as visible.
    const double cap = area > 0 ? 0.9 * viewport->width() * viewport->height() / area : 1.0;
    // Strictly greater, so a threshold of 0 still needs some overlap.
    const bool visible = amount > std::min(view().threshold, cap);
    // After the first sighting, a measure that finds the element out of view is dropped whole:
    // visible stays true and amount keeps its last value. While it is in view, amount goes on
    // changing.
    if (view().once && fired_ && !visible) return;
    if (visible) fired_ = true;
    tovikPublishMeasured(view().visible, TovikValue(visible), alive_.token());
    tovikPublishMeasured(view().amount, TovikValue(amount), alive_.token());
  }

  ScrollFollower follower_;
  bool fired_ = false;
  base::Lifetime alive_;
};

std::unique_ptr<quillon::State> TovikInViewWidget::createState() const { return std::make_unique<TovikInViewState>(); }

class TovikScrollDataWidget : public quillon::StatefulView {
 public:
  explicit TovikScrollDataWidget(quillon::KeyRef key) : StatefulView(std::move(key)) {}
  TovikSubscribeVariablePtr progress, offset;
  quillon::ViewRef child;
  std::unique_ptr<quillon::State> createState() const override;
};

// Publishes the followed position on attach and on every change of it. Without an enclosing scroll
// view there is no position and nothing is written.
class TovikScrollDataState : public quillon::StateOf<TovikScrollDataWidget> {
 public:
  void initState() override {
    // By the end of the first frame the extents are normally known, so this attach can publish
    // what an earlier one had to skip.
    viewportScheduler().addPostFrameCallback([this, alive = alive_.token()](quillon::FrameDuration) {
      if (alive.alive() && mounted()) attach();
    });
  }
  void didChangeDependencies() override { attach(); }
  void dispose() override {
    alive_.end();
    follower_.detach();
  }
  quillon::ViewRef build(quillon::BuildContext&) override { return tovikChildOrEmpty(view().child); }

 private:
  void attach() {
    follower_.attach(context(), [this] { publish(); });
    // Published at every attach: the first one comes before the extents are known.
    publish();
  }
  // Waits for the content dimensions, as the extents mean nothing before them.
  void publish() {
    const auto& position = follower_.position();
    if (!mounted() || !position || !position->hasContentDimensions()) return;
    const double pixels = position->pixels();
    const double range = position->maxScrollExtent() - position->minScrollExtent();
    // Extents 0 to 400 at 100 pixels give 0.25. Content that does not scroll has no range and
    // gives 0 instead of a division by zero. The clamp holds progress within 0 to 1 during
    // overscroll, while offset is published as it is, so -20 pixels give progress 0 and offset
    // -20.
    const double progress = range > 0 ? std::clamp((pixels - position->minScrollExtent()) / range, 0.0, 1.0) : 0.0;
    tovikPublishMeasured(view().progress, TovikValue(progress), alive_.token());
    tovikPublishMeasured(view().offset, TovikValue(pixels), alive_.token());
  }

  ScrollFollower follower_;
  base::Lifetime alive_;
};

std::unique_ptr<quillon::State> TovikScrollDataWidget::createState() const {
  return std::make_unique<TovikScrollDataState>();
}

// The parameter names looked up by the builder. Each needs a branch in viewportValue, except
// textScale, which is its fallthrough.
constexpr std::array<const char*, 11> kViewportNames{"width",      "height", "orientation", "formFactor",
                                                     "touch",      "keyboard", "safeTop",   "safeBottom",
                                                     "safeLeft",   "safeRight", "textScale"};

TovikValue viewportValue(const std::string& name, const quillon::MediaQueryData& media) {
  const quillon::Size size = media.size;
  if (name == "width") return TovikValue(size.width);
  if (name == "height") return TovikValue(size.height);
  // A square window counts as portrait.
  if (name == "orientation") return TovikValue(size.width > size.height ? "landscape" : "portrait");
  if (name == "formFactor") {
    // By the width, so that a landscape desktop window (1280 × 720) counts as a desktop.
    return TovikValue(size.width < 600 ? "phone" : size.width < 900 ? "tablet" : "desktop");
  }
  if (name == "touch") return TovikValue(false);
  if (name == "keyboard") return TovikValue(media.viewInsets.bottom);
  if (name == "safeTop") return TovikValue(media.padding.top);
  if (name == "safeBottom") return TovikValue(media.padding.bottom);
  if (name == "safeLeft") return TovikValue(media.padding.left);
  if (name == "safeRight") return TovikValue(media.padding.right);
  // Reached by textScale and by any name not matched above, so a name added to the list without a
  // branch would receive the text scale.
  return TovikValue(media.textScaleFactor);
}

class TovikViewportDataWidget : public quillon::StatefulView {
 public:
  explicit TovikViewportDataWidget(quillon::KeyRef key) : StatefulView(std::move(key)) {}
  std::vector<std::pair<std::string, TovikSubscribeVariablePtr>> variables;
  quillon::ViewRef child;
  std::unique_ptr<quillon::State> createState() const override;
};

// Recomputes the metrics at each build and writes only what differs.
class TovikViewportDataWidgetState : public quillon::StateOf<TovikViewportDataWidget> {
 public:
  void dispose() override { alive_.end(); }
  quillon::ViewRef build(quillon::BuildContext& context) override {
    // Looked up through the build context at every build, so each build compares against the
    // current metrics.
    const quillon::MediaQueryData media = quillon::MediaQuery::of(context);
    std::vector<TovikSubscribeVariablePtr> changed;
    for (const auto& [name, variable] : view().variables) {
      const TovikValue value = viewportValue(name, media);
      // Unchanged values are skipped, so their listeners are not woken by a resize that does not
      // concern them.
      if (variable->value() == value) continue;
      // Listeners may ask for rebuilds, which must not happen in the middle of this build: the
      // value is stored now, so the child built below already reads it, and the notification
      // waits.
      variable->setValueWithoutNotify(value);
      changed.push_back(variable);
    }
    // The first build only fills the variables in; listeners hear of changes from the second build
    // on.
    if (!firstBuilt_) {
      firstBuilt_ = true;
    } else if (!changed.empty()) {
      // The list is captured by value because the local one is gone when the frame ends. The token
      // is tested once, before the first listener is called.
      viewportScheduler().addPostFrameCallback([changed, alive = alive_.token()](quillon::FrameDuration) {
        if (alive.ended()) return;
        for (const auto& variable : changed) variable->notifyListeners();
      });
    }
    return tovikChildOrEmpty(view().child);
  }

 private:
  bool firstBuilt_ = false;
  base::Lifetime alive_;
};

std::unique_ptr<quillon::State> TovikViewportDataWidget::createState() const {
  return std::make_unique<TovikViewportDataWidgetState>();
}

// Adds the key row that the three tables here have in common, always as the last one.
TovikParamTable dataTable(std::string summary, std::vector<TovikParamSpec> rows) {
  rows.push_back(tovikNamedParam("key", "String?", "The view's key; \"#name\" gives a global key."));
  return TovikParamTable{std::move(summary), std::move(rows), {{std::nullopt, false}}, false};
}

}  // namespace

quillon::ViewRef TovikInViewBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  auto widget = std::make_shared<TovikInViewWidget>(p.getWidgetKey());
  widget->visible = tovikRawVariable(p, "visible");
  widget->amount = tovikRawVariable(p, "amount");
  widget->once = p.get<bool>("once", false);
  widget->threshold = p.get<double>("threshold", 0.01);
  widget->child = child;
  return widget;
}

const TovikParamTable* TovikInViewBuilder::paramTable() const {
  // Built at the first call and kept for the life of the process, so the returned pointer stays
  // valid.
  static const TovikParamTable table = dataTable(
      "Publishes whether and how much of the element is inside its viewport.",
      {tovikNamedParam("visible", "dynamic", "Receives whether more than the threshold is visible."),
       tovikNamedParam("amount", "dynamic", "Receives the visible fraction, 0 to 1."),
       tovikNamedParam("once", "bool?", "Stays visible once it has been.", "false"),
       tovikNamedParam("threshold", "double?", "The visible fraction that must be exceeded.", "0.01")});
  return &table;
}

quillon::ViewRef TovikScrollDataBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  auto widget = std::make_shared<TovikScrollDataWidget>(p.getWidgetKey());
  widget->progress = tovikRawVariable(p, "progress");
  widget->offset = tovikRawVariable(p, "offset");
  widget->child = child;
  return widget;
}

const TovikParamTable* TovikScrollDataBuilder::paramTable() const {
  static const TovikParamTable table = dataTable(
      "Publishes how far the enclosing scroll view has scrolled.",
      {tovikNamedParam("progress", "dynamic", "Receives the position between its extents, 0 to 1."),
       tovikNamedParam("offset", "dynamic", "Receives the position in pixels.")});
  return &table;
}

quillon::ViewRef TovikViewportDataBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  auto widget = std::make_shared<TovikViewportDataWidget>(p.getWidgetKey());
  for (const char* name : kViewportNames) {
    // Only names with a variable are kept, so build can use each entry without a null test.
    if (auto variable = tovikRawVariable(p, name)) widget->variables.emplace_back(name, std::move(variable));
  }
  widget->child = child;
  return widget;
}

const TovikParamTable* TovikViewportDataBuilder::paramTable() const {
  static const TovikParamTable table = dataTable(
      "Publishes the window's metrics.",
      {tovikNamedParam("width", "dynamic", "Receives the logical width."),
       tovikNamedParam("height", "dynamic", "Receives the logical height."),
       tovikNamedParam("orientation", "dynamic", "Receives landscape or portrait."),
       tovikNamedParam("formFactor", "dynamic", "Receives phone, tablet or desktop."),
       tovikNamedParam("touch", "dynamic", "Receives false."),
       tovikNamedParam("keyboard", "dynamic", "Receives the bottom view inset."),
       tovikNamedParam("safeTop", "dynamic", "Receives the top padding."),
       tovikNamedParam("safeBottom", "dynamic", "Receives the bottom padding."),
       tovikNamedParam("safeLeft", "dynamic", "Receives the left padding."),
       tovikNamedParam("safeRight", "dynamic", "Receives the right padding."),
       tovikNamedParam("textScale", "dynamic", "Receives the text scale.")});
  return &table;
}

}  // namespace tovik::render
