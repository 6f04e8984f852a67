/*
 * Converts parsed button values from the document's types to the toolkit's, for the button
 * builders to call inside their attribute readers. A style is converted property by property
 * through one template that walks the per-state entries, with shapes and text styles getting a
 * conversion of their own. Shape conversion also stands alone, for a button that takes an outline
 * without a whole style.
 */
#include "render/builders/widgets/buttons/tovik_button_attributes.h"

namespace tovik::render {
namespace {

// Rebuilds a per-state property with every value passed through convert; the toolkit's value type
// U is whatever convert returns, stripped of references and const. The convert function is called
// once per entry, so it is used in place and not forwarded.
template <class T, class F>
auto toToolkit(const std::optional<TovikWidgetStateProperty<T>>& property, F&& convert)
    -> std::optional<quillon::WidgetStateProperty<std::decay_t<std::invoke_result_t<F, const T&>>>> {
  using U = std::decay_t<std::invoke_result_t<F, const T&>>;
  // An unset property stays unset, which differs from a property that is set but has no entries:
  // that one comes out as a set, empty property.
  if (!property) return std::nullopt;
  std::vector<typename quillon::WidgetStateProperty<U>::Entry> entries;
  for (const auto& entry : property->entries) {
    // Stays empty for an entry that names no state, and the entry is still kept. Otherwise the
    // state crosses over by its number, so state 2 here becomes toolkit state 2; reordering either
    // enum would shift the meanings without a compile error.
    std::optional<quillon::WidgetState> when;
    // The document's states are the toolkit's, in the same order.
    if (entry.state) when = static_cast<quillon::WidgetState>(static_cast<int>(*entry.state));
    entries.push_back({when, convert(entry.value)});
  }
  return quillon::WidgetStateProperty<U>(std::move(entries));
}

// For properties whose value type is the same on both sides: only the wrapper changes, the values
// are copied.
template <class T>
auto same(const std::optional<TovikWidgetStateProperty<T>>& property) {
  return toToolkit(property, [](const T& value) { return value; });
}

}  // namespace

// The side and corner radii are carried over for every shape, and only the kind depends on the
// switch. Two document shapes may end as one kind: roundedSuperellipse and continuous both become
// continuous.
quillon::ButtonShape tovikToolkitButtonShape(const TovikOutlinedBorder& border) {
  using K = quillon::ButtonShapeKind;
  quillon::ButtonShape shape;
  shape.side = border.side;
  shape.borderRadius = border.borderRadius;
  switch (border.shape) {
    case TovikOutlinedShape::circle: shape.kind = K::circle; break;
    case TovikOutlinedShape::stadium: shape.kind = K::stadium; break;
    case TovikOutlinedShape::beveled: shape.kind = K::beveled; break;
    case TovikOutlinedShape::continuous:
    case TovikOutlinedShape::roundedSuperellipse: shape.kind = K::continuous; break;
    // Buttons draw star and plain outlines by their corner radii.
    case TovikOutlinedShape::rounded:
    case TovikOutlinedShape::linear:
    case TovikOutlinedShape::star: shape.kind = K::roundedRectangle; break;
  }
  return shape;
}

quillon::ButtonStyle tovikToolkitButtonStyle(const TovikButtonStyle& style) {
  quillon::ButtonStyle s;
  s.foregroundColor = same(style.foregroundColor);
  s.backgroundColor = same(style.backgroundColor);
  s.iconColor = same(style.iconColor);
  s.overlayColor = same(style.overlayColor);
  s.shadowColor = same(style.shadowColor);
  s.surfaceTintColor = same(style.surfaceTintColor);
  s.iconSize = same(style.iconSize);
  s.elevation = same(style.elevation);
  // The document's text style is a wrapper, and only its inner toolkit style is taken.
  s.textStyle = toToolkit(style.textStyle, [](const TovikTextStyle& text) { return text.style; });
  s.padding = same(style.padding);
  s.shape = toToolkit(style.shape, [](const TovikOutlinedBorder& border) { return tovikToolkitButtonShape(border); });
  s.side = same(style.side);
  s.minimumSize = same(style.minimumSize);
  s.maximumSize = same(style.maximumSize);
  s.fixedSize = same(style.fixedSize);
  return s;
}

quillon::VisualDensity tovikToolkitVisualDensity(const TovikVisualDensity& density) {
  using K = TovikVisualDensity::Kind;
  switch (density.kind) {
    case K::standard: return quillon::VisualDensity::standard();
    case K::comfortable: return quillon::VisualDensity::comfortable();
    case K::compact: return quillon::VisualDensity::compact();
    case K::adaptivePlatformDensity: return quillon::VisualDensity::adaptivePlatformDensity();
    case K::custom: break;
  }
  // Reached for the custom kind, the one case where the two numbers count: horizontal -2 and
  // vertical -1 give {-2, -1}. For the named kinds they are ignored.
  return {density.horizontal, density.vertical};
}

}  // namespace tovik::render
