/*
 * Lists the allowed values of an enumeration as one `EnumRow` each, in a popup that scrolls when
 * the rows grow too tall. The literal is trimmed once on construction, and the preview and apply
 * callbacks are handed on to the rows.
 */
#include "editor/widgets/code_editor/affordances/enum_list_popup.h"

#include "editor/widgets/code_editor/affordances/affordance_popup.h"
#include "editor/widgets/code_editor/affordances/enum_row.h"
#include "quillon/rendering/box_constraints.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"

namespace tovik::editor {
namespace {

// Strips spaces, tabs and line breaks at both ends, so " solid\n" becomes "solid"; blank text
// becomes empty.
std::string enumLiteralTrimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

EnumListPopup::EnumListPopup(std::string literal, std::vector<std::string> allowedValues, TextCallback preview,
                             TextCallback apply, quillon::KeyRef key)
    : StatelessView(std::move(key)),
      literal(enumLiteralTrimmed(literal)),
      allowedValues(std::move(allowedValues)),
      preview(std::move(preview)),
      apply(std::move(apply)) {}

quillon::ViewRef EnumListPopup::build(quillon::BuildContext&) const {
  quillon::ViewList rows;
  for (const std::string& value : allowedValues) {
    // The match is exact and case-sensitive, and the allowed values are not trimmed. If none
    // equals the literal, no row is marked.
    rows.push_back(quillon::makeView<EnumRow>(value, value == literal, preview, apply));
  }
  quillon::FlexConfig stretch;
  stretch.mainAxisSize = quillon::MainAxisSize::min;
  stretch.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  // Only the height is limited here, to `kMaxListHeight`; the width comes from the popup frame.
  return quillon::makeView<AffordancePopup>(
      quillon::makeView<quillon::ConstrainedBox>(
          quillon::BoxConstraints{0, quillon::kInfinity, 0, kMaxListHeight},
          quillon::makeView<quillon::SingleChildScrollView>(quillon::makeView<quillon::Column>(rows, stretch))),
      kWidth);
}

}  // namespace tovik::editor
