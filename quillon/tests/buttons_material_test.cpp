/*
 * Exercises the Material and Cupertino buttons in a headless 300 by 200 view: their sizes, input
 * handling, style resolution and painted pixels. The fixture's show() renders a button at the
 * top-left corner under a theme, which is why taps and pixel reads can use fixed coordinates.
 * Tests then either search the element tree for what was built or call a button's resolve() with a
 * set of states, which needs no pointer input. Since show() replaces the previous view, elements
 * are looked up again after each call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "quillon/cupertino/cupertino_button.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/material/elevated_button.h"
#include "quillon/material/filled_button.h"
#include "quillon/material/floating_action_button.h"
#include "quillon/material/icon_button.h"
#include "quillon/material/outlined_button.h"
#include "quillon/material/text_button.h"
#include "quillon/rendering/render_opacity.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"

namespace quillon {
namespace {

using namespace std::chrono_literals;
using testing::elementsOf;
using testing::globalRect;

// Declaration order is construction order here: the loop refers to the clock and the binding to
// the loop. root() looks up the host's view in that binding.
class ButtonsTest : public ::testing::Test {
 protected:
  base::FakeClock clock;
  base::EventLoop loop{clock};
  WidgetsQuillonBinding binding{&loop};
  HeadlessHost host{{300, 200}};

  Element& root() { return *binding.rootElement(host.viewId()); }
  // Align loosens the constraints, so the button takes its own size; placed directly under the
  // root it could be stretched to the whole view.
  void show(ViewRef view, ThemeData theme = ThemeData::light()) {
    host.render(makeView<Theme>(theme, makeView<Align>(Alignment::topLeft(), view)));
  }
  template <class V>
  Element& only() {
    // The expectation records a failure without stopping. With no match at(0) then throws, which
    // also fails the test; with several, the first is returned.
    auto found = elementsOf<V>(root());
    EXPECT_EQ(found.size(), 1u);
    return *found.at(0);
  }
  void frames(std::chrono::milliseconds total) {
    for (auto t = 0ms; t < total; t += 16ms) clock.advance(16ms);
  }
};

ViewRef box(double w, double h) { return makeView<SizedBox>(w, h); }

// The default handler does nothing but still counts as one, so the button is enabled. Passing
// nullptr leaves onPressed empty, which is how these tests make a disabled button.
template <class B>
std::shared_ptr<B> button(ViewRef child, std::function<void()> onPressed = [] {}) {
  auto b = std::make_shared<B>(std::move(child));
  b->onPressed = std::move(onPressed);
  return b;
}

TEST_F(ButtonsTest, DefaultSizesFollowMinimumSizePaddingAndDensity) {
  auto standardIcon = button<IconButton>(box(24, 24));
  standardIcon->visualDensity = VisualDensity::standard();
  auto mini = button<FloatingActionButton>(box(24, 24));
  mini->size = FloatingActionButtonSize::small;
  auto filledCupertino = std::make_shared<CupertinoButton>(box(20, 10), CupertinoButtonStyle::filled);
  auto plainCupertino = std::make_shared<CupertinoButton>(box(20, 10));
  auto smallCupertino = std::make_shared<CupertinoButton>(box(2, 2));
  smallCupertino->padding = EdgeInsets::zero();
  smallCupertino->minimumSize = {30, 30};
  // Each size is the larger of the minimum and the padded child. An elevated button with a child 4
  // wide needs 20 + 4 + 20 = 44, so the minimum of 56 wins; with 30 it needs 70. The filled
  // Cupertino button is 64 + 20 + 64 = 148 wide, while its 14 + 10 + 14 = 38 gives way to the
  // minimum height of 44.
  struct Case {
    std::string name;
    ViewRef view;
    Size size;
  };
  // The default theme is the compact desktop density: 8 off each minimum, 4 off each padding.
  const std::vector<Case> cases = {
      {"elevated: 20 + child + 20, minimum height", button<ElevatedButton>(box(30, 10)), {70, 32}},
      {"elevated: minimum width", button<ElevatedButton>(box(4, 10)), {56, 32}},
      {"filled", button<FilledButton>(box(30, 10)), {70, 32}},
      {"outlined, tall child", button<OutlinedButton>(box(30, 50)), {70, 50}},
      {"text: 8 + child + 8", button<TextButton>(box(60, 10)), {76, 32}},
      {"icon", button<IconButton>(box(24, 24)), {32, 32}},
      {"icon at standard density", standardIcon, {40, 40}},
      {"floating", button<FloatingActionButton>(box(24, 24)), {56, 56}},
      {"mini floating", mini, {40, 40}},
      {"cupertino plain: 16 around", plainCupertino, {52, 44}},
      {"cupertino filled: 64 by 14 around", filledCupertino, {148, 44}},
      {"cupertino minimum size", smallCupertino, {30, 30}},
  };
  for (const Case& c : cases) {
    show(c.view);
    Element* e = nullptr;
    // The cases mix button types, so the element is found by the identity of its view and not by
    // type. The assertion below keeps a failed search from being dereferenced.
    for (Element* candidate : elementsOf<View>(root()))
      if (&candidate->view() == c.view.get()) e = candidate;
    ASSERT_NE(e, nullptr) << c.name;
    EXPECT_EQ(testing::boxOf(*e).size(), c.size) << c.name;
  }
}

TEST_F(ButtonsTest, TheChildIsCentredInsideThePadding) {
  auto b = button<ElevatedButton>(box(10, 10));
  // The style starts out unset, so it must be given a value before a property can be assigned
  // through it.
  b->style = ButtonStyle{};
  b->style->minimumSize = WidgetStateProperty<Size>::all(Size{100, 60});
  show(b);
  // Density applies to an explicit minimum size too. The button becomes 92 by 52, and the child's
  // offset is (92 - 10) / 2 = 41 and (52 - 10) / 2 = 21.
  const Rect child = globalRect(*elementsOf<SizedBox>(root()).at(0));
  // 100 by 60 less the compact density's 8 each way.
  EXPECT_EQ(child, Rect::fromLTWH(41, 21, 10, 10));
}

TEST_F(ButtonsTest, ATapRunsTheHandlerAndADisabledButtonIgnoresIt) {
  int presses = 0;
  auto enabled = button<TextButton>(box(40, 20), [&] { ++presses; });
  show(enabled);
  host.tap({20, 10});
  EXPECT_EQ(presses, 1);

  // This button has no handler to count with, so a total still at 1 shows that the handler of the
  // button it replaced is no longer reached.
  auto disabled = button<TextButton>(box(40, 20), nullptr);
  show(disabled);
  host.tap({20, 10});
  EXPECT_EQ(presses, 1);

  int cupertinoPresses = 0;
  auto plain = std::make_shared<CupertinoButton>(box(20, 10));
  show(plain);
  host.tap({20, 10});
  EXPECT_EQ(cupertinoPresses, 0);
  plain = std::make_shared<CupertinoButton>(box(20, 10));
  plain->onPressed = [&] { ++cupertinoPresses; };
  show(plain);
  host.tap({20, 10});
  EXPECT_EQ(cupertinoPresses, 1);
}

TEST_F(ButtonsTest, HoverEntersAndLeavesOnlyOnEnabledButtons) {
  std::vector<bool> seen;
  auto b = button<ElevatedButton>(box(40, 20));
  b->onHover = [&](bool hovering) { seen.push_back(hovering); };
  show(b);
  // The pointer starts outside the button, so the move to {20, 10} is a true entry and the move
  // back a true exit, one callback for each.
  host.sendPointer(PointerChange::add, {200, 150}, 0);
  host.sendPointer(PointerChange::hover, {20, 10}, 0);
  host.pump();
  host.sendPointer(PointerChange::hover, {200, 150}, 0);
  host.pump();
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));

  auto disabled = button<ElevatedButton>(box(40, 20), nullptr);
  // Shares the first button's callback and so its vector: any call from the disabled button would
  // push the size past 2.
  disabled->onHover = b->onHover;
  show(disabled);
  host.sendPointer(PointerChange::hover, {20, 10}, 0);
  host.sendPointer(PointerChange::hover, {200, 150}, 0);
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(ButtonsTest, StylesResolveByStateThroughButtonThemeAndDefaults) {
  ThemeData theme = ThemeData::light();
  const ColorScheme& scheme = theme.colorScheme;
  // Sets just the background for elevated buttons. Each property is resolved on its own, so the
  // foreground, left unset here, still falls through to the default.
  theme.elevatedButtonTheme.style = ElevatedButton::styleFrom(Color(0xFF112233), std::nullopt);
  auto b = button<ElevatedButton>(box(10, 10));
  b->style = ButtonStyle{};
  // Has an entry for pressed alone. In other states the property gives nothing and the default
  // applies: 1.0 at rest, 3.0 hovered, and 9.0 from here when pressed.
  b->style->elevation = WidgetStateProperty<double>({{WidgetState::pressed, 9.0}});
  show(b, theme);
  // resolve() reads the theme through an element, so the button has to be shown before its style
  // can be asked for.
  Element& e = only<ElevatedButton>();
  const ResolvedButtonStyle rest = b->resolve(e, {});
  EXPECT_EQ(rest.backgroundColor, Color(0xFF112233)) << "the theme's style";
  EXPECT_EQ(rest.foregroundColor, scheme.primary()) << "the default";
  EXPECT_EQ(rest.elevation, 1.0);
  EXPECT_EQ(rest.hoverColor, scheme.primary().withOpacity(0.08));
  EXPECT_EQ(rest.shape.kind, ButtonShapeKind::stadium);
  EXPECT_EQ(b->resolve(e, {WidgetState::pressed}).elevation, 9.0) << "the button's own style";
  EXPECT_EQ(b->resolve(e, {WidgetState::hovered}).elevation, 3.0);
  // The disabled state reaches the theme's style as well: the given background stays but drops to
  // 0.12 opacity, while the foreground comes from the default.
  const ResolvedButtonStyle off = b->resolve(e, {WidgetState::disabled});
  EXPECT_EQ(off.backgroundColor, Color(0xFF112233).withOpacity(0.12));
  EXPECT_EQ(off.foregroundColor, scheme.onSurface().withOpacity(0.38));
  EXPECT_EQ(off.elevation, 0.0);
  EXPECT_EQ(off.hoverColor, std::nullopt);

  auto outlined = button<OutlinedButton>(box(10, 10), nullptr);
  show(outlined, theme);
  const ResolvedButtonStyle framed = outlined->resolve(only<OutlinedButton>(), {WidgetState::disabled});
  EXPECT_EQ(framed.shape.side.color, scheme.onSurface().withOpacity(0.12));
  EXPECT_EQ(framed.backgroundColor, colors::transparent) << "the elevated theme stays with elevated buttons";
}

TEST_F(ButtonsTest, IconButtonSettingsFoldUnderItsStyle) {
  auto icon = button<IconButton>(box(24, 24), nullptr);
  icon->color = Color(0xFF00FF00);
  icon->disabledColor = Color(0xFF777777);
  icon->iconSize = 30;
  icon->style = ButtonStyle{};
  icon->style->iconSize = WidgetStateProperty<double>::all(18.0);
  show(icon);
  Element& e = only<IconButton>();
  // The states are passed in, so the missing handler plays no part: the same button resolves to
  // `disabledColor` or `color` depending on the set alone. For the icon size, 30 from the button
  // loses to 18 from its style.
  EXPECT_EQ(icon->resolve(e, {WidgetState::disabled}).foregroundColor, Color(0xFF777777));
  EXPECT_EQ(icon->resolve(e, {}).foregroundColor, Color(0xFF00FF00));
  EXPECT_EQ(icon->resolve(e, {}).iconSize, 18.0) << "the style wins";
}

TEST_F(ButtonsTest, AFilledButtonPaintsItsFillAndPressingFadesACupertinoButton) {
  auto filled = button<FilledButton>(box(60, 20));
  show(filled);
  // The button is 20 + 60 + 20 = 100 wide and 32 high, so this point is at mid-height, well away
  // from the edges, and the empty child paints nothing over the fill.
  EXPECT_EQ(host.frame().pixelAt(30, 16), ThemeData::light().colorScheme.primary());

  auto cupertino = std::make_shared<CupertinoButton>(box(20, 10), CupertinoButtonStyle::filled);
  cupertino->onPressed = [] {};
  cupertino->pressedOpacity = 0.25;
  show(cupertino);
  // Looks the render object up on each call, so a rebuild between pumps can't leave it reading a
  // stale one.
  auto opacity = [&] {
    return static_cast<RenderOpacity&>(*elementsOf<Opacity>(root()).at(0)->findRenderObject()).opacity();
  };
  EXPECT_EQ(opacity(), 1.0);
  // A down without an up holds the button pressed. The pump lets the new state rebuild before the
  // opacity is read, and the same goes for the release.
  host.sendPointer(PointerChange::down, {20, 20});
  host.pump();
  EXPECT_EQ(opacity(), 0.25);
  host.sendPointer(PointerChange::up, {20, 20});
  host.pump();
  EXPECT_EQ(opacity(), 1.0);
}

TEST_F(ButtonsTest, CupertinoDisabledFillDependsOnTheStyle) {
  const Color given(0xFFFF0000);
  auto plain = std::make_shared<CupertinoButton>(box(20, 10));
  // With no handler the button is disabled, so the pixel must show `disabledColor` and not this
  // white.
  plain->color = colors::white;
  plain->disabledColor = given;
  show(plain);
  EXPECT_EQ(host.frame().pixelAt(30, 20), given);

  auto filled = std::make_shared<CupertinoButton>(box(20, 10), CupertinoButtonStyle::filled);
  filled->disabledColor = given;
  show(filled);
  // The exact disabled fill is left open; the test asks just that the given color isn't used.
  const Color pixel = host.frame().pixelAt(30, 20);
  EXPECT_NE(pixel, given) << "the filled style keeps its own disabled fill";
}

}  // namespace
}  // namespace quillon
