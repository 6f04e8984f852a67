#pragma once

// A sliver cannot sit where a box is laid out, nor a box where a sliver is: the child's render
// object would have no place in its parent. The one-child build puts the error view there
// instead and reports it, so the rest of the document still shows.

#include <optional>
#include <string>

#include "quillon/views/view.h"

namespace tovik::language {
class TovikElement;
}

namespace tovik::render {

class TovikElementBuilder;
class TovikRegister;

// The report text when `child` builds the other kind of render object than the one `builder`
// holds; none when they fit, or when the builder passes its child on whatever it is.
std::optional<std::string> tovikSliverNestingProblem(const TovikElementBuilder& builder, language::TovikElement& child,
                                                     TovikRegister& tovikRegister);

// Reports the problem for `child` and gives the view that stands in its place: the error view,
// inside a box adapter when the parent holds a sliver.
quillon::ViewRef tovikMisnestedChildView(const TovikElementBuilder& builder, language::TovikElement& child,
                                         const std::string& problem);

}  // namespace tovik::render
