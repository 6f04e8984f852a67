/*
 * Creates a plain proxy box that only its type sets apart.
 */
#include "quillon/text/selection_excluded.h"

namespace quillon {

std::unique_ptr<RenderObject> SelectionExcluded::createRenderObject(BuildContext&) const {
  return std::make_unique<RenderSelectionExcluded>();
}

}  // namespace quillon
