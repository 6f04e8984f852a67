/*
 * Asks the current toolkit host's builder for the replacement view, and falls back to a shrunken
 * box when there is no builder or it returns null.
 */
#include "quillon/views/error_view.h"

#include "quillon/views/layout_views.h"
#include "quillon/views/toolkit_host.h"

namespace quillon {

ViewRef ErrorView::forError(std::exception_ptr error) {
  if (const auto& builder = toolkitHost().errorViewBuilder) {
    if (ViewRef view = builder(error)) return view;
  }
  return SizedBox::shrink();
}

}  // namespace quillon
