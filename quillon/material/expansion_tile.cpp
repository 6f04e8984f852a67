/*
 * Runs a header tile whose tap reveals or hides a column of children over a short animation. Two
 * pieces of state work together: `expanded_` flips at once and picks colours, fill and shape,
 * while the controller's value moves gradually and drives the body's height and the chevron. Each
 * change of the controller rebuilds the tile through a listener.
 */
#include "quillon/material/expansion_tile.h"

#include <chrono>
#include <numbers>

#include "quillon/animation/animation_controller.h"
#include "quillon/material/control_glyph.h"
#include "quillon/theme/theme.h"
#include "quillon/transitions/implicitly_animated_view.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"

namespace quillon {
namespace {

constexpr auto kExpandDuration = std::chrono::milliseconds(200);

class ExpansionTileStateImpl : public ExpansionTileState {
 public:
  void initState() override {
    expanded_ = view().initiallyExpanded;
    controller_ = std::make_shared<AnimationController>(animationScheduler(), kExpandDuration);
    // The starting value is set before the listener is added, so it causes no rebuild; a tile that
    // starts open shows open without animating.
    controller_->setValue(expanded_ ? 1.0 : 0.0);
    listener_ = controller_->addListener([this] {
      if (mounted()) setState();
    });
  }

  void dispose() override {
    // The animation is stopped and the listener dropped before the controller is released, so no
    // tick calls back into a disposed state.
    controller_->stop();
    listener_ = {};
    controller_.reset();
  }

  ViewRef build(BuildContext& context) override {
    const ExpansionTile& v = view();
    const ThemeData& theme = Theme::of(context);
    const double t = curveFor(CurveKind::easeIn).transform(controller_->value());
    // While closing, `expanded_` is already false but the value is still above 0, so the body
    // stays until the animation ends. On opening, `expanded_` brings it in while the value is
    // still 0.
    const bool open = expanded_ || controller_->value() > 0;

    const Color iconColor = expanded_ ? v.iconColor.value_or(theme.colorScheme.primary())
                                      : v.collapsedIconColor.value_or(theme.colorScheme.onSurfaceVariant());
    const Color textColor = expanded_ ? v.textColor.value_or(theme.colorScheme.onSurface())
                                      : v.collapsedTextColor.value_or(theme.colorScheme.onSurface());
    auto header = std::make_shared<ListTile>();
    header->leading = v.leading;
    header->title = v.title;
    header->subtitle = v.subtitle;
    header->trailing =
        v.trailing ? v.trailing
                   : makeView<Transform>(Matrix4::rotationZ(std::numbers::pi * t),
                                         makeView<ControlGlyph>(ControlGlyphKind::expandMore, 24, iconColor));
    header->onTap = [this] { toggle(); };
    header->contentPadding = v.tilePadding;
    header->dense = v.dense;
    header->visualDensity = v.visualDensity;
    header->enableFeedback = v.enableFeedback;
    header->iconColor = iconColor;
    header->textColor = textColor;

    ViewList parts{header};
    if (open || v.maintainState) {
      FlexConfig column;
      column.mainAxisSize = MainAxisSize::min;
      column.crossAxisAlignment = v.expandedCrossAxisAlignment.value_or(CrossAxisAlignment::center);
      ViewRef body = makeView<Padding>(v.childrenPadding.value_or(EdgeInsets::zero()),
                                       makeView<Column>(v.children, column));
      // The last argument scales the height: a body 200 tall takes 100 at t = 0.5. Its children
      // keep their full layout, so the clip below is needed to hide what sticks out.
      body = makeView<Align>(v.expandedAlignment.value_or(Alignment::center()), body, std::nullopt, t);
      body = makeView<ClipRect>(body);
      // Closed and kept: the children stay mounted but take no room and no input.
      parts.push_back(open ? body : makeView<Offstage>(true, body));
    }
    FlexConfig column;
    column.mainAxisSize = MainAxisSize::min;
    ViewRef content = makeView<Column>(std::move(parts), column);

    const std::optional<Color> fill = expanded_ ? v.backgroundColor : v.collapsedBackgroundColor;
    const std::optional<ButtonShape> shape = expanded_ ? v.shape : v.collapsedShape;
    BoxDecoration decoration;
    decoration.color = fill;
    if (shape) {
      decoration.borderRadius = shape->effectiveRadius();
      // A shape without a visible side still rounds the fill but adds no border.
      if (shape->side.style != BorderStyle::none) decoration.border = Border::all(shape->side);
    } else if (expanded_) {
      // Open and without a shape: a divider line above and below, as a material list shows a group.
      const BorderSide line{theme.colorScheme.outlineVariant(), 1};
      decoration.border = Border{line, BorderSide::none(), line, BorderSide::none()};
    }
    if (decoration.color || decoration.border) content = makeView<DecoratedBox>(decoration, content);
    const Clip clip = v.clipBehavior.value_or(Clip::none);
    // Clipping needs a shape to supply the radius, so `clipBehavior` has no effect without one.
    if (clip != Clip::none && shape) content = makeView<ClipRRect>(shape->effectiveRadius(), content, clip);
    return content;
  }

 private:
  std::shared_ptr<AnimationController> controller_;
  ListenerHandle listener_;
  // Lets `toggle`, defined on the public base, reach the private controller.
  friend class ExpansionTileState;
};

}  // namespace

void ExpansionTileState::toggle() {
  if (!mounted()) return;
  // The cast holds because `createState` makes this concrete type; any other subclass of
  // ExpansionTileState would break it.
  auto* self = static_cast<ExpansionTileStateImpl*>(this);
  setState([&] { expanded_ = !expanded_; });
  // The flag has already flipped, so it names the state being moved to.
  if (expanded_)
    self->controller_->forward();
  else
    self->controller_->reverse();
}

std::unique_ptr<State> ExpansionTile::createState() const {
  return std::make_unique<ExpansionTileStateImpl>();
}

}  // namespace quillon
