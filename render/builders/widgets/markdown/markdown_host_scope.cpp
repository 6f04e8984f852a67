/*
 * Finds the host settings above a context and makes it depend on them; null when no scope encloses
 * it.
 */
#include "render/builders/widgets/markdown/markdown_host_scope.h"

#include "quillon/views/element.h"

namespace tovik::render {

const MarkdownHost* MarkdownHostScope::maybeOf(quillon::BuildContext& context) {
  const auto* scope = context.dependOnInheritedViewOfExactType<MarkdownHostScope>();
  return scope ? &scope->host : nullptr;
}

}  // namespace tovik::render
