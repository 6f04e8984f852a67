#include "web/compile/web_compile_state.h"

#include <algorithm>

#include "web/reactive/origin_model.h"

namespace tovik::web {

WebCompileState::WebCompileState() = default;
WebCompileState::~WebCompileState() = default;
WebCompileState::WebCompileState(WebCompileState&&) noexcept = default;
WebCompileState& WebCompileState::operator=(WebCompileState&&) noexcept = default;

void WebCompileState::warn(const std::string& code, const std::string& message) {
  CompileWarning warning{code, message};
  if (std::find(warnings.begin(), warnings.end(), warning) == warnings.end()) warnings.push_back(warning);
}

void WebCompileState::absorbInstantiatedTrees() {
  // Items, switcher cases and paint copies live in trees of their own; a handler inside one
  // that writes a page variable makes that variable live in the browser.
  for (; absorbedRoots < symbolicRoots.size(); ++absorbedRoots) origins->absorb(*symbolicRoots[absorbedRoots]);
}

void registerNode(std::vector<WebNode*>& list, WebNode* node) {
  if (std::find(list.begin(), list.end(), node) == list.end()) list.push_back(node);
}

}  // namespace tovik::web
