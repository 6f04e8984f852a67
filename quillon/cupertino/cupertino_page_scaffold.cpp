/*
 * Puts the navigation bar above the content, gives the content the remaining height, and hands it
 * media data without the insets already dealt with here.
 */
#include "quillon/cupertino/cupertino_page_scaffold.h"

#include "quillon/cupertino/cupertino_navigation_bar.h"
#include "quillon/theme/cupertino_theme.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/media_query.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace quillon {

ViewRef CupertinoPageScaffold::build(BuildContext& context) const {
  const CupertinoThemeData::Resolved theme = CupertinoTheme::of(context);
  MediaQueryData media = MediaQuery::of(context);
  // The cast also yields null for an absent bar, so one test covers both cases.
  const bool hasBar = dynamic_cast<const CupertinoNavigationBar*>(navigationBar.get()) != nullptr;
  const double keyboard = resizeToAvoidBottomInset ? media.viewInsets.bottom : 0.0;
  MediaQueryData inner = media;
  // The bar has used the top inset. It is not under the inner query, so it still reads the full
  // value.
  if (hasBar) inner.padding.top = 0;
  // The padding below already leaves this room; a nested scaffold would otherwise add it a second
  // time.
  if (keyboard > 0) inner.viewInsets.bottom = 0;
  ViewRef content = makeView<MediaQuery>(inner, makeView<DefaultTextStyle>(theme.textStyle, child));
  content = makeView<Padding>(EdgeInsets{0, 0, 0, keyboard}, content);
  ViewList column;
  if (hasBar) column.push_back(navigationBar);
  column.push_back(makeView<Expanded>(content));
  return makeView<ColoredBox>(backgroundColor.value_or(theme.scaffoldBackgroundColor),
                              makeView<Column>(column));
}

}  // namespace quillon
