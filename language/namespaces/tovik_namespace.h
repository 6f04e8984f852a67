#pragma once

// The static schema of the member calls that reach the renderer's ambient interfaces
// (`records.add(…)`, `navigator.close()`): names, signatures and help texts. Constant data;
// the controllers that publish the interfaces carry the calls out.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "language/expression/tovik_expression_function.h"

namespace tovik::language {

struct TovikNamespaceMethod {
  std::string name;
  TovikFnSignature signature;
  std::string description;

  // "records.removeWhere(collection, (test){…})".
  std::string signatureLine(std::string_view namespaceName) const;
};

struct TovikNamespace {
  std::string name;
  std::string description;
  std::vector<TovikNamespaceMethod> methods;

  // The first method of that name, or null.
  const TovikNamespaceMethod* operator[](std::string_view methodName) const;
  std::vector<std::string> methodNames() const;
};

// The seven namespaces in table order: records, storage, navigator, theme, strings, input, file.
const std::vector<TovikNamespace>& tovikNamespaces();
// Exact (case-sensitive) lookups; null when unknown.
const TovikNamespace* tovikNamespace(std::string_view name);
// "records.add": split at the first "."; both sides must be non-empty.
const TovikNamespaceMethod* tovikNamespaceMethod(std::string_view dottedName);

}  // namespace tovik::language
