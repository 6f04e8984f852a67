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
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                  std::free);
  std::string name = status == 0 && readable ? readable.get() : mangled;
  if (const std::size_t colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
  return name;
}

void appendCauses(const std::exception& error, std::string& stack) {
  try {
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
