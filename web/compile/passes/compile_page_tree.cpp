/*
 * Compiles the root's children in order and joins the results under one node, on which the page
 * shell then chooses the scrolling box.
 */
#include "web/compile/passes/compile_page_tree.h"

#include <string>
#include <vector>

#include "language/elements/tovik_element.h"
#include "web/shell/page_shell.h"

namespace tovik::web::passes {

using language::TovikElementKind;

WebNodePtr compilePageTree(WebCompiler& compiler, language::TovikRootElement& root) {
  std::vector<WebNodePtr> nodes;
  for (const auto& child : root.childElements()) {
    // Macro definitions and imports give no markup of their own.
    if (!child || child->kind() == TovikElementKind::macros || child->kind() == TovikElementKind::import)
      continue;
    // A child that compiles to nothing is left out, so it does not count towards the single-node
    // case.
    if (auto node = compiler.compileElement(*child)) nodes.push_back(std::move(node));
  }
  WebNodePtr pageRoot;
  if (nodes.size() == 1) {
    pageRoot = std::move(nodes.front());
  } else {
    // No nodes at all also ends here and gives an empty "div", so the result is not null.
    pageRoot = makeNode("div");
    pageRoot->children = std::move(nodes);
  }
  PageShell::chooseDocumentScroller(*pageRoot, [&compiler](const std::string& code, const std::string& message) {
    compiler.warn(code, message);
  });
  return pageRoot;
}

}  // namespace tovik::web::passes
