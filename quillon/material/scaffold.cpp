/*
 * Builds a page by collecting its parts into two parallel lists, one of views and one of the slots
 * they fill, and handing both to the layout. The parts get media padding adjusted to the screen
 * edges they touch. The result is wrapped in a material surface and then in a scope, through which
 * views below can open and close the drawers. Those calls change the two open flags in the state,
 * and the rebuild that follows adds or drops the scrim and the drawer.
 */
#include "quillon/material/scaffold.h"

#include <memory>
#include <vector>

#include "quillon/material/app_bar.h"
#include "quillon/material/preferred_size.h"
#include "quillon/material/scaffold_geometry.h"
#include "quillon/material/scaffold_layout.h"
#include "quillon/material/scaffold_scope.h"
#include "quillon/theme/material.h"
#include "quillon/theme/theme.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/media_query.h"
#include "quillon/views/paint_views.h"

namespace quillon {
namespace {

constexpr Color kScrimColor{0x8A000000};

ViewRef withMediaPadding(const MediaQueryData& media, EdgeInsets padding, ViewRef child) {
  MediaQueryData data = media;
  data.padding = padding;
  return makeView<MediaQuery>(data, std::move(child));
}

class ScaffoldState : public StateOf<Scaffold> {
 public:
  ViewRef build(BuildContext& context) override {
    const Scaffold& page = view();
    const ThemeData& theme = Theme::of(context);
    const MediaQueryData media = MediaQuery::of(context);
    const EdgeInsets pad = media.padding;
    // A drawer taken off the page also counts as closed, so it does not reappear open when it is
    // given again. No setState is needed, as the flags are read further down in this same build.
    if (!page.drawer) drawerOpen_ = false;
    if (!page.endDrawer) endDrawerOpen_ = false;

    ViewList children;
    std::vector<ScaffoldSlot> slots;
    // Skips absent parts and pushes to both lists together, so that index i names the same part in
    // each. The calls below follow the paint order of ScaffoldSlot.
    auto place = [&](ScaffoldSlot slot, ViewRef child) {
      if (!child) return;
      children.push_back(std::move(child));
      slots.push_back(slot);
    };
    const bool hasAppBar = page.appBar != nullptr;
    const bool hasBottom = page.bottomNavigationBar != nullptr;
    // The body does not pad for the parts of the screen the bars already cover.
    EdgeInsets bodyPad = pad;
    if (hasAppBar && !page.extendBodyBehindAppBar) bodyPad.top = 0;
    if (hasBottom && !page.extendBody) bodyPad.bottom = 0;
    place(ScaffoldSlot::body, page.body ? withMediaPadding(media, bodyPad, page.body) : nullptr);
    if (hasAppBar) {
      const auto* sized = dynamic_cast<const PreferredSizeView*>(page.appBar.get());
      const double height = sized ? AppBar::usable(sized->preferredSize().height, AppBar::kToolbarHeight)
                                  : AppBar::kToolbarHeight;
      const double top = page.primary ? pad.top : 0.0;
      EdgeInsets barPad = pad;
      // The bar's box grows by the same top inset the bar is told to pad for: a height of 56 under
      // an inset of 24 gives a box of 80. A page that is not primary uses 0 for both.
      barPad.top = top;
      barPad.bottom = 0;
      place(ScaffoldSlot::appBar,
            withMediaPadding(media, barPad, makeView<SizedBox>(std::nullopt, height + top, page.appBar)));
    }
    place(ScaffoldSlot::bottomSheet, page.bottomSheet);
    if (hasBottom) {
      EdgeInsets barPad = pad;
      barPad.top = 0;
      place(ScaffoldSlot::bottomBar, withMediaPadding(media, barPad, page.bottomNavigationBar));
    }
    place(ScaffoldSlot::snackBar, page.snackBar);
    place(ScaffoldSlot::floatingActionButton, page.floatingActionButton);
    // The scrim comes after the page's parts and before the drawers, so it covers the page but not
    // the open drawer. Being opaque to hit tests, it takes the tap that closes the drawer.
    if (drawerOpen_ || endDrawerOpen_) {
      auto scrim = std::make_shared<GestureDetector>(makeView<ColoredBox>(kScrimColor));
      scrim->behavior = HitTestBehavior::opaque;
      scrim->onTap = [this] { close(); };
      place(ScaffoldSlot::scrim, scrim);
    }
    if (drawerOpen_) place(ScaffoldSlot::drawer, page.drawer);
    if (endDrawerOpen_) place(ScaffoldSlot::endDrawer, page.endDrawer);

    ScaffoldLayoutSettings settings;
    settings.fabLocation = page.floatingActionButtonLocation.value_or(FloatingActionButtonLocation::endFloat);
    settings.extendBody = page.extendBody;
    settings.extendBodyBehindAppBar = page.extendBodyBehindAppBar;
    // Unset counts as true. With false the layout gets an inset of 0, and the body keeps its
    // height behind the keyboard.
    settings.bottomInset = page.resizeToAvoidBottomInset.value_or(true) ? media.viewInsets.bottom : 0.0;
    settings.rightToLeft = Directionality::of(context) == TextDirection::rtl;

    auto layout = makeView<ScaffoldLayout>(std::move(children), std::move(slots), settings, geometry_);
    auto surface = std::make_shared<Material>(layout, MaterialType::canvas);
    surface->color = page.backgroundColor.value_or(theme.scaffoldBackgroundColor);
    auto scope = std::make_shared<ScaffoldScope>(surface);
    scope->hasDrawer = page.drawer != nullptr;
    scope->hasEndDrawer = page.endDrawer != nullptr;
    scope->drawerOpen = drawerOpen_;
    scope->endDrawerOpen = endDrawerOpen_;
    scope->openDrawer = [this] { open(drawerOpen_); };
    scope->openEndDrawer = [this] { open(endDrawerOpen_); };
    scope->closeDrawer = [this] { close(); };
    scope->geometry = geometry_;
    return scope;
  }

 private:
  // `which` refers to one of the two flags, so it must be set after both are cleared; this keeps
  // at most one drawer open. Asking for a drawer the page lacks has no lasting effect, since
  // build() clears its flag again.
  void open(bool& which) {
    if (!mounted()) return;
    setState([&] {
      drawerOpen_ = endDrawerOpen_ = false;
      which = true;
    });
  }
  void close() {
    if (!mounted()) return;
    setState([this] { drawerOpen_ = endDrawerOpen_ = false; });
  }

  bool drawerOpen_ = false;
  bool endDrawerOpen_ = false;
  // Kept in the state so that rebuilds pass on the same object and its listeners stay attached.
  std::shared_ptr<ScaffoldGeometry> geometry_ = std::make_shared<ScaffoldGeometry>();
};

}  // namespace

std::unique_ptr<State> Scaffold::createState() const { return std::make_unique<ScaffoldState>(); }

}  // namespace quillon
