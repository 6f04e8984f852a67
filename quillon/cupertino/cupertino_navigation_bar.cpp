/*
 * Lays the leading, middle and trailing views over one another in a stack of fixed height, below
 * the top inset and above a hairline. The leading view is the one given, else a back button if
 * that is allowed and the navigator can pop. Sides that come out null are skipped, so a page with
 * nothing to go back to has no leading layer.
 */
#include "quillon/cupertino/cupertino_navigation_bar.h"

#include "quillon/cupertino/cupertino_button.h"
#include "quillon/navigation/navigator.h"
#include "quillon/theme/cupertino_theme.h"
#include "quillon/theme/icon_theme.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/media_query.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/text_views.h"

namespace quillon {
namespace {

ViewRef backButton(BuildContext& context, const std::optional<std::string>& previousTitle, Color color) {
  if (!Navigator::canPop(context)) return nullptr;
  Element* at = &context;
  ViewList row{makeView<Text>("\u2039", TextStyle{.color = color, .fontSize = 30})};
  if (previousTitle) row.push_back(makeView<Text>(*previousTitle, TextStyle{.color = color, .fontSize = 17}));
  FlexConfig config;
  config.mainAxisSize = MainAxisSize::min;
  auto button = std::make_shared<CupertinoButton>(makeView<Row>(row, config));
  // Set to zero explicitly, since an absent padding would select the button's default; the bar
  // adds its own side inset.
  button->padding = EdgeInsets{};
  // The navigator is looked up at each press, and without one the press does nothing.
  button->onPressed = [at] {
    if (NavigatorState* nav = Navigator::maybeOf(*at)) nav->maybePop();
  };
  return button;
}

}  // namespace

ViewRef CupertinoNavigationBar::build(BuildContext& context) const {
  const CupertinoThemeData::Resolved theme = CupertinoTheme::of(context);
  const Color background = backgroundColor.value_or(theme.barBackgroundColor);
  const double top = MediaQuery::of(context).padding.top;
  ViewRef lead = leading
                     ? leading
                     : (automaticallyImplyLeading ? backButton(context, previousPageTitle, theme.primaryColor)
                                                  : nullptr);
  ViewList layers;
  // Each layer fills the bar, so the middle is centred on the bar itself, however wide the sides
  // are. It is added first, so the sides are painted over it.
  if (middle)
    layers.push_back(makeView<Center>(makeView<DefaultTextStyle>(
        theme.navTitleTextStyle, middle, std::nullopt, false, TextOverflow::ellipsis, 1)));
  const TextStyle action = theme.actionTextStyle;
  auto side = [&](ViewRef view, Alignment alignment) {
    if (!view) return;
    layers.push_back(makeView<Align>(
        alignment, makeView<DefaultTextStyle>(
                       action, makeView<IconTheme>(IconThemeData{theme.primaryColor, 24.0, 1.0}, view))));
  };
  side(lead, Alignment::centerLeft());
  side(trailing, Alignment::centerRight());
  // The top inset is inside the coloured box, so the bar's colour also fills that strip: an inset
  // of 47 puts the 44 high content at 47 to 91.
  ViewRef bar = makeView<Padding>(
      EdgeInsets{16, top, 16, 0},
      makeView<SizedBox>(std::nullopt, kBarHeight,
                         makeView<Stack>(layers, AlignmentDirectional::center(), StackFit::expand)));
  // A hairline is one device pixel thick.
  const double hairline = 1.0 / MediaQuery::of(context).devicePixelRatio;
  FlexConfig tight;
  tight.mainAxisSize = MainAxisSize::min;
  return makeView<ColoredBox>(
      background, makeView<Column>(ViewList{bar, makeView<SizedBox>(std::nullopt, hairline,
                                                                    makeView<ColoredBox>(kBorderColor))},
                                   tight));
}

}  // namespace quillon
