/*
 * Refines the finished tree in order: semantic tags first, then links, then images.
 */
#include "web/compile/passes/refine_semantics.h"

#include <string>

#include "web/compile/semantic_passes.h"

namespace tovik::web::passes {

void refineSemantics(const WebCompiler& compiler, WebCompileState& state, WebNode& root) {
  auto localise = [&compiler](const std::string& href) { return compiler.localised(href); };
  auto heading = SemanticPasses::inferSemanticTags(root, localise);
  // A description the page already has is kept.
  if (heading && !state.pageDescription) state.pageDescription = *heading;
  const TovikWebAmbient& ambient = compiler.ambient();
  // With no locale prefix and no page aliases the link pass is skipped.
  if (!ambient.localePrefix.empty() || !ambient.pageAliases.empty()) SemanticPasses::localiseLinks(root, localise);
  SemanticPasses::eagerFirstImages(root);
}

}  // namespace tovik::web::passes
