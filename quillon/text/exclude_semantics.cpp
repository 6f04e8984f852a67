/*
 * The view builds to its child unchanged, reading nothing from the context.
 */
#include "quillon/text/exclude_semantics.h"

namespace quillon {

ViewRef ExcludeSemantics::build(BuildContext&) const { return child; }

}  // namespace quillon
