/*
 * Turns a runtime type into a short class name by demangling it and cutting off the namespaces.
 */
#include "app/logging/logger_mixin.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace tovik::app {

std::string unqualifiedClassName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  const std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Cut after the last "::" outside template arguments.
  std::size_t start = 0;
  // Nesting depth: "a::Box<b::Item>" gives "Box<b::Item>", not "Item>".
  int depth = 0;
  for (std::size_t i = 0; i + 1 < name.size(); ++i) {
    if (name[i] == '<' || name[i] == '(') ++depth;
    if (name[i] == '>' || name[i] == ')') --depth;
    if (depth == 0 && name[i] == ':' && name[i + 1] == ':') start = i + 2;
  }
  return name.substr(start);
}

}  // namespace tovik::app
