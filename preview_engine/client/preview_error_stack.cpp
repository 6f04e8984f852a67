/*
 * Writes an exception and its chain of nested causes as text, outermost first, each on its own
 * line, and ends with the document's name.
 */
#include "preview_engine/client/preview_error_stack.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace tovik::preview_engine {
namespace {

// "tovik::language::TovikParseLimitError" is shown as "TovikParseLimitError".
std::string kindOf(const std::exception& error) {
  const char* mangled = typeid(error).name();
  int status = 0;
  // The demangled name is allocated with malloc, hence std::free as the deleter. If demangling
  // fails, the raw name is used.
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                  std::free);
  std::string name = status == 0 && readable ? readable.get() : mangled;
  // An error thrown with a cause is the library's wrapper around the error's own kind.
  const std::string nested = "std::_Nested_exception<";
  if (name.rfind(nested, 0) == 0 && name.back() == '>')
    name = name.substr(nested.size(), name.size() - nested.size() - 1);
  // The search starts at the first '<', so a "::" inside template arguments is ignored:
  // "a::Box<b::C>" gives "Box<b::C>".
  const std::size_t colons = name.rfind("::", name.find('<'));
  if (colons != std::string::npos) name.erase(0, colons + 2);
  return name;
}

void appendCauses(const std::exception& error, std::string& stack) {
  try {
    // Does nothing when the error carries no cause, which ends the recursion. A cause that is no
    // std::exception ends the chain too, as it cannot be inspected further.
    std::rethrow_if_nested(error);
  } catch (const std::exception& cause) {
    stack += "\n    caused by " + kindOf(cause) + ": " + cause.what();
    appendCauses(cause, stack);
  } catch (...) {
    stack += "\n    caused by an unknown error";
  }
}

}  // namespace

std::string previewErrorStack(const std::exception& error, const std::string& document) {
  std::string stack = kindOf(error) + ": " + error.what();
  appendCauses(error, stack);
  stack += "\n    at " + document;
  return stack;
}

}  // namespace tovik::preview_engine
