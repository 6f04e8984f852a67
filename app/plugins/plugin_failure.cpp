/*
 * Describes the exception being handled by asking the C++ runtime for its type and rethrowing it
 * to reach its message.
 */
#include "app/plugins/plugin_failure.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

namespace tovik::app {

namespace {

std::string demangledCurrentType() {
  const std::type_info* type = abi::__cxa_current_exception_type();
  if (!type) return "unknown";
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type->name());
}

}  // namespace

PluginFailure PluginFailure::current() {
  PluginFailure failure;
  failure.trace = demangledCurrentType();
  try {
    // Throws the handled exception again so that the clauses below can sort it; with none being
    // handled, this would end the program.
    throw;
  } catch (const std::exception& error) {
    failure.message = error.what();
  } catch (...) {
    failure.message = failure.trace;
  }
  return failure;
}

}  // namespace tovik::app
