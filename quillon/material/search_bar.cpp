/*
 * Builds a one-line text field on a raised, clipped surface whose look follows the hovered,
 * pressed and focused states. The state object owns the text controller and focus node. Each build
 * collects the current states into a set, has searchBarLookFor turn them into concrete values, and
 * wraps the editable from the inside out in padding, surface, press and hover layers. Pointer
 * callbacks change the flags through set, while the controller and focus node call setState
 * through their listeners, so either path leads to a rebuild.
 */
#include "quillon/material/search_bar.h"

#include "quillon/editing/editable_text.h"
#include "quillon/theme/material.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/listener.h"
#include "quillon/views/mouse_region.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/text_views.h"

namespace quillon {
namespace {

constexpr double kMinHeight = 56;

}  // namespace

SearchBarLook searchBarLookFor(const SearchBar& bar, const ThemeData& theme, const WidgetStates& states) {
  const ColorScheme& scheme = theme.colorScheme;
  // With no elevation given, hovering gives 8; hovering while pressed drops back to 6, and focus
  // alone stays at 6.
  const bool lifted = states.contains(WidgetState::hovered) && !states.contains(WidgetState::pressed);
  SearchBarLook look{
      .elevation = bar.elevation.resolve(states).value_or(lifted ? 8.0 : 6.0),
      .padding = bar.padding.resolve(states).value_or(EdgeInsets::symmetric(8, 0)),
      .backgroundColor =
          bar.backgroundColor.resolve(states).value_or(scheme.color(ColorRole::surfaceContainerHigh)),
      .shadowColor = bar.shadowColor.resolve(states).value_or(scheme.shadow()),
      .shape = bar.shape.resolve(states).value_or(ButtonShape::stadium()),
      .textStyle = theme.textTheme.bodyLarge.merge(TextStyle{.color = scheme.onSurface()}),
  };
  // Merged last, so whatever the caller's style sets, colour included, wins over the theme's style
  // and the onSurface colour.
  if (auto style = bar.textStyle.resolve(states)) look.textStyle = look.textStyle.merge(*style);
  return look;
}

namespace {

class SearchBarState : public StateOf<SearchBar> {
 public:
  void initState() override {
    // Build reads the controller's text to decide on the hint, so a text change has to rebuild the
    // bar; otherwise the hint would stay behind the typed text.
    controllerListener_ = controller_.addListener([this] {
      if (mounted()) setState();
    });
    focusListener_ = focusNode_.addListener([this] {
      if (mounted()) setState();
    });
  }
  void dispose() override {
    controllerListener_.reset();
    focusListener_.reset();
  }

  ViewRef build(BuildContext& context) override {
    const SearchBar& v = view();
    const ThemeData& theme = Theme::of(context);
    WidgetStates states;
    if (hovered_) states.add(WidgetState::hovered);
    if (pressed_) states.add(WidgetState::pressed);
    if (focusNode_.hasFocus()) states.add(WidgetState::focused);
    const SearchBarLook look = searchBarLookFor(v, theme, states);

    auto editable = std::make_shared<EditableText>(controller_, focusNode_, look.textStyle);
    editable->config.maxLines = 1;
    editable->config.cursorColor = theme.colorScheme.primary();
    editable->config.selectionColor = theme.colorScheme.primary().withOpacity(0.4);
    // The handler is looked up through view() when the text changes, not captured here, so a
    // handler replaced by the owner takes effect at once.
    editable->onChanged = [this](const std::string& text) {
      if (mounted() && view().onChanged) view().onChanged(text);
    };
    editable->onSubmitted = [this](const std::string& text) {
      if (mounted() && view().onSubmitted) view().onSubmitted(text);
    };
    ViewList layers;
    if (v.hintText && controller_.text().empty()) {
      layers.push_back(makeView<Text>(
          *v.hintText, look.textStyle.merge(TextStyle{.color = theme.colorScheme.onSurfaceVariant()})));
    }
    // Added after the hint so that the text and cursor lie above it.
    layers.push_back(editable);
    ViewRef content =
        makeView<Align>(Alignment::centerLeft(), makeView<Stack>(std::move(layers)), std::nullopt, 1.0);
    // This inset is fixed and adds to the look's padding: by default 8 + 8 puts the text 16 in
    // from each side.
    content = makeView<Padding>(EdgeInsets::symmetric(8, 0), content);
    content = makeView<Padding>(look.padding, content);
    content = makeView<ConstrainedBox>(BoxConstraints{0, kInfinity, kMinHeight, kInfinity}, content);

    auto surface = std::make_shared<Material>(content, MaterialType::canvas);
    surface->color = look.backgroundColor;
    surface->elevation = look.elevation;
    surface->shadowColor = look.shadowColor;
    surface->borderRadius = look.shape.effectiveRadius();
    surface->clipBehavior = Clip::antiAlias;

    auto press = std::make_shared<Listener>(surface);
    // Opaque, so a press on the empty space around the text also focuses the field.
    press->behavior = HitTestBehavior::opaque;
    press->onPointerDown = [this](const PointerEvent&) {
      set(pressed_, true);
      if (!focusNode_.hasFocus()) focusNode_.requestFocus();
    };
    press->onPointerUp = [this](const PointerEvent&) { set(pressed_, false); };
    // A cancelled press gets no pointer up, so without this the bar would stay in its pressed
    // look.
    press->onPointerCancel = [this](const PointerEvent&) { set(pressed_, false); };
    auto region = std::make_shared<MouseRegion>(press);
    region->cursor = SystemMouseCursor::text;
    region->onEnter = [this](const PointerEvent&) { set(hovered_, true); };
    region->onExit = [this](const PointerEvent&) { set(hovered_, false); };
    return region;
  }

 private:
  // Skips the rebuild when the flag already has the value. The closure captures this function's
  // parameters by reference, so it must run before set returns.
  void set(bool& flag, bool value) {
    if (mounted() && flag != value) setState([&] { flag = value; });
  }

  TextEditingController controller_;
  FocusNode focusNode_{"SearchBar"};
  bool hovered_ = false;
  bool pressed_ = false;
  // Declared after the controller and focus node, so these handles are destroyed before the
  // objects they listen to.
  ListenerHandle controllerListener_;
  ListenerHandle focusListener_;
};

}  // namespace

std::unique_ptr<State> SearchBar::createState() const { return std::make_unique<SearchBarState>(); }

}  // namespace quillon
