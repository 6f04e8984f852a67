#include "web/compile/passes/install_ambient_resolver.h"

#include <string>
#include <unordered_map>

#include "language/elements/tovik_element.h"
#include "language/namespaces/tovik_namespace.h"
#include "language/values/tovik_value.h"

namespace tovik::web::passes {

using language::TovikValue;

namespace {

// Each method name of a member-call namespace mapped to its own dotted name, so calls such as
// records.add can be mounted at build time where no such service exists. Built once.
const TovikValue& ambientStub(const std::string& namespaceName) {
  static std::unordered_map<std::string, TovikValue> stubs;
  auto found = stubs.find(namespaceName);
  if (found != stubs.end()) return found->second;
  TovikValue map = TovikValue::map();
  if (const auto* space = language::tovikNamespace(namespaceName)) {
    for (const auto& method : space->methodNames()) map.asMap()->set(method, namespaceName + "." + method);
  }
  return stubs.emplace(namespaceName, map).first->second;
}

// The session verbs a handler may call; the page's first session answers them in the browser.
const TovikValue& sessionAmbientStub() {
  static const TovikValue stub = [] {
    TovikValue map = TovikValue::map();
    for (const char* verb : {"start", "signIn", "signOut", "accept", "call", "refresh"})
      map.asMap()->set(verb, std::string("session.") + verb);
    return map;
  }();
  return stub;
}

}  // namespace

void installAmbientResolver(const TovikWebAmbient& ambient) {
  language::ambientResolver = [ambient](const std::string& name) -> TovikValue {
    if (name == "records" || name == "storage" || name == "navigator" || name == "file")
      return ambientStub(name);
    if (name == "session") return sessionAmbientStub();
    if (name == "theme") return ambient.theme;
    if (name == "strings") return ambient.strings;
    return {};
  };
}

}  // namespace tovik::web::passes
