/*
 * Reads values from the nearest enclosing scope, making the asking view depend on it. The maybeOf
 * forms report a missing scope; the others fall back to a default.
 */
#include "quillon/views/media_query.h"

namespace quillon {

// The pointer refers to data the view owns; of() returns a copy instead.
const MediaQueryData* MediaQuery::maybeOf(BuildContext& context) {
  const MediaQuery* q = context.dependOnInheritedViewOfExactType<MediaQuery>();
  return q ? &q->data() : nullptr;
}

MediaQueryData MediaQuery::of(BuildContext& context) {
  const MediaQueryData* d = maybeOf(context);
  return d ? *d : MediaQueryData{};
}

std::optional<int64_t> ViewScope::maybeOf(BuildContext& context) {
  const ViewScope* v = context.dependOnInheritedViewOfExactType<ViewScope>();
  return v ? std::optional<int64_t>(v->viewId()) : std::nullopt;
}

TextDirection Directionality::of(BuildContext& context) {
  const Directionality* d = context.dependOnInheritedViewOfExactType<Directionality>();
  return d ? d->textDirection() : TextDirection::ltr;
}

}  // namespace quillon
