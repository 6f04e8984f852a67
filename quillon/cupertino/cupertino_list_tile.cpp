/*
 * Lays out a list row from the left to the right and, when the view has a tap callback, wraps it
 * in a gesture detector. The detector's callbacks go through setPressed(), which flips the one
 * piece of state, and the next build picks the fill from it. Without a callback the row is
 * returned bare and takes no taps.
 */
#include "quillon/cupertino/cupertino_list_tile.h"

#include "quillon/cupertino/cupertino_system_colors.h"
#include "quillon/theme/cupertino_theme.h"
#include "quillon/theme/icon_theme.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace quillon {
namespace {

constexpr double kMinHeight = 44;
constexpr double kMinHeightWithSubtitle = 55;
constexpr double kLeadingSize = 28;

class CupertinoListTileState : public StateOf<CupertinoListTile> {
 public:
  ViewRef build(BuildContext& context) override {
    const CupertinoListTile& v = view();
    const CupertinoThemeData::Resolved theme = CupertinoTheme::of(context);
    const Color secondary = resolveCupertinoColor(cupertino_colors::secondaryLabel, context);
    ViewList row;
    if (v.leading) {
      // A fixed square, so rows with leading views of different sizes still start their titles at
      // the same place.
      row.push_back(makeView<SizedBox>(kLeadingSize, kLeadingSize, makeView<Center>(v.leading)));
      row.push_back(makeView<SizedBox>(16.0, std::nullopt));
    }
    ViewList lines{
        makeView<DefaultTextStyle>(theme.textStyle, v.title, std::nullopt, true, TextOverflow::ellipsis, 1)};
    if (v.subtitle) {
      TextStyle style = theme.textStyle.merge(TextStyle{.color = secondary, .fontSize = 15});
      lines.push_back(
          makeView<DefaultTextStyle>(style, v.subtitle, std::nullopt, true, TextOverflow::ellipsis, 1));
    }
    FlexConfig column;
    column.mainAxisSize = MainAxisSize::min;
    column.crossAxisAlignment = CrossAxisAlignment::start;
    // Takes the width the other parts leave, which is what makes a long title or subtitle end in
    // an ellipsis instead of pushing them out.
    row.push_back(makeView<Expanded>(makeView<Column>(std::move(lines), column)));
    if (v.additionalInfo) {
      row.push_back(makeView<SizedBox>(6.0, std::nullopt));
      row.push_back(
          makeView<DefaultTextStyle>(theme.textStyle.merge(TextStyle{.color = secondary}), v.additionalInfo));
    }
    if (v.trailing) {
      row.push_back(makeView<SizedBox>(6.0, std::nullopt));
      row.push_back(makeView<IconTheme>(IconThemeData{secondary, 20.0, 1.0}, v.trailing));
    }
    ViewRef content = makeView<Row>(std::move(row));
    content = makeView<Padding>(v.padding.value_or(EdgeInsets::fromLTRB(20, 0, 14, 0)), content);
    // Only the minimum height is set, so taller content still makes the row grow.
    content = makeView<ConstrainedBox>(
        BoxConstraints{0, kInfinity, v.subtitle ? kMinHeightWithSubtitle : kMinHeight, kInfinity}, content);
    const Color fill = pressed_ ? v.backgroundColorActivated.value_or(
                                      resolveCupertinoColor(cupertino_colors::systemGrey4, context))
                                : v.backgroundColor.value_or(colors::transparent);
    content = makeView<ColoredBox>(fill, content);
    if (!v.onTap) return content;
    auto tap = std::make_shared<GestureDetector>(content);
    // Makes the whole row take taps, including the gaps and a transparent fill.
    tap->behavior = HitTestBehavior::opaque;
    tap->onTapDown = [this](const TapDetails&) { setPressed(true); };
    tap->onTapCancel = [this] { setPressed(false); };
    tap->onTap = [this] {
      // The pressed look is cleared first, because the owner's callback may remove this row. The
      // callback is read from the view at the time of the tap, so a replaced one takes effect.
      setPressed(false);
      if (mounted() && view().onTap) view().onTap();
    };
    return tap;
  }

 private:
  void setPressed(bool pressed) {
    // A gesture can end after the row has left the tree, hence the mounted check; an unchanged
    // value causes no rebuild.
    if (mounted() && pressed != pressed_) setState([&] { pressed_ = pressed; });
  }
  bool pressed_ = false;
};

}  // namespace

std::unique_ptr<State> CupertinoListTile::createState() const {
  return std::make_unique<CupertinoListTileState>();
}

}  // namespace quillon
