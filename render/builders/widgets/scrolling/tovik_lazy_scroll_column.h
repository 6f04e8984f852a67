#pragma once

// A long Column that a vertical scroll view scrolls, built as a lazy list: only the rows in and
// near the viewport are built, laid out and kept, so a large document costs what it shows. The
// rows are placed as the Column places them. The list is used only while the scroll view's
// constraints are tight: its size then comes from them alone, as the scroll view's would, and
// nothing of the layout depends on the rows not built. Otherwise the column is built whole.

#include <cstddef>
#include <functional>

#include "language/elements/tovik_element.h"
#include "quillon/views/view.h"
#include "render/builders/widgets/scrolling/tovik_scroll_attributes.h"

namespace tovik::render {

class TovikRegister;

// Columns with fewer children are built whole: their rows cost little, and a lazy list would
// only change what the inspector sees of them.
inline constexpr std::size_t kTovikLazyColumnMinChildren = 200;

// The scroll view of `column`'s rows built as they come into view, or null when the column must
// be built whole (a short one, one whose attributes or rows change with state, one with a key,
// one whose rows take part in its layout). `whole` builds the scroll view with the column built
// whole, for constraints that are not tight; it runs with `tovikRegister` current. The variables
// a row declares live on its document elements, which the column keeps: a row built again when
// it comes back into view shows the values it had.
quillon::ViewRef tovikLazyScrollColumn(const TovikScrollAttributes& attributes, const quillon::KeyRef& key,
                                       const language::TovikElementPtr& column, TovikRegister& tovikRegister,
                                       std::function<quillon::ViewRef()> whole);

}  // namespace tovik::render
