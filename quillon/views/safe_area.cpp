/*
 * Pads a child by the larger of intrusion and minimum on each side, then hides the used padding
 * from the views below.
 */
#include "quillon/views/safe_area.h"

#include <algorithm>

#include "quillon/views/layout_views.h"
#include "quillon/views/media_query.h"

namespace quillon {

ViewRef SafeArea::build(BuildContext& context) const {
  MediaQueryData media = MediaQuery::of(context);
  EdgeInsets intrusions = media.padding;
  // With a padding of 0 and a view padding of 34, the bottom becomes 34; a side switched off
  // counts as 0, leaving the minimum.
  if (maintainBottomViewPadding) intrusions.bottom = std::max(intrusions.bottom, media.viewPadding.bottom);
  const EdgeInsets padding{std::max(left ? intrusions.left : 0.0, minimum.left),
                           std::max(top ? intrusions.top : 0.0, minimum.top),
                           std::max(right ? intrusions.right : 0.0, minimum.right),
                           std::max(bottom ? intrusions.bottom : 0.0, minimum.bottom)};
  if (left) media.padding.left = 0;
  if (top) media.padding.top = 0;
  if (right) media.padding.right = 0;
  if (bottom) media.padding.bottom = 0;
  return makeView<Padding>(padding, makeView<MediaQuery>(media, child));
}

}  // namespace quillon
