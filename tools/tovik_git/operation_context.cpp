/*
 * Reads a request's repository path and typed arguments, turning a missing or mistyped value into
 * an invalid_request error that names the key. The string readers build on one optional read, so
 * they agree on what counts as absent.
 */
#include "tools/tovik_git/operation_context.h"

namespace tovik_git {

const std::string& OperationContext::repoPath() const {
  if (!repo || repo->empty()) throw EngineError("invalid_request", op + " needs \"repo\"");
  return *repo;
}

// A missing key and an explicit null both count as absent; any other type throws.
std::optional<std::string> argOptionalString(const OperationContext& context, const char* key) {
  auto found = context.args.find(key);
  if (found == context.args.end() || found->is_null()) return std::nullopt;
  if (!found->is_string())
    throw EngineError("invalid_request", std::string("\"") + key + "\" must be a string");
  return found->get<std::string>();
}

// Only absence is refused: an empty string is returned as it is.
std::string argString(const OperationContext& context, const char* key) {
  auto value = argOptionalString(context, key);
  if (!value) throw EngineError("invalid_request", context.op + " needs \"" + key + "\"");
  return *value;
}

// The fallback covers absence only; a number under the key still throws.
std::string argStringOr(const OperationContext& context, const char* key, const std::string& fallback) {
  return argOptionalString(context, key).value_or(fallback);
}

bool argBool(const OperationContext& context, const char* key, bool fallback) {
  auto found = context.args.find(key);
  if (found == context.args.end() || found->is_null()) return fallback;
  if (!found->is_boolean())
    throw EngineError("invalid_request", std::string("\"") + key + "\" must be a boolean");
  return found->get<bool>();
}

std::int64_t argInt(const OperationContext& context, const char* key, std::int64_t fallback) {
  auto found = context.args.find(key);
  if (found == context.args.end() || found->is_null()) return fallback;
  if (!found->is_number())
    throw EngineError("invalid_request", std::string("\"") + key + "\" must be a number");
  // A fraction is cut toward zero: 3.7 gives 3 and -3.7 gives -3.
  return static_cast<std::int64_t>(found->get<double>());
}

}  // namespace tovik_git
