#include "quillon/views/error_view.h"

#include "quillon/views/layout_views.h"

namespace quillon {

ViewRef ErrorView::forError(std::exception_ptr error) {
  if (builder) {
    if (ViewRef view = builder(error)) return view;
  }
  return SizedBox::shrink();
}

}  // namespace quillon
