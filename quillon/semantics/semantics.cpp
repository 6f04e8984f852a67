/*
 * Shows the child unchanged, or a zero-sized box without one, and finds the nearest enclosing
 * annotation from a context.
 */
#include "quillon/semantics/semantics.h"

#include "quillon/views/layout_views.h"

namespace quillon {

ViewRef Semantics::build(BuildContext&) const { return child ? child : SizedBox::shrink(); }

const Semantics* Semantics::maybeOf(BuildContext& context) { return context.findAncestorViewOfExactType<Semantics>(); }

}  // namespace quillon
