/*
 * Keeps the process-wide table of expression functions and answers what a signature says about
 * argument kinds and counts. Registration takes the table's lock exclusively, while lookups and
 * listings share it and return copies, so callers hold no reference into the table once the lock
 * is gone. Signature checks use only the signature's own fields and need no lock.
 */
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "language/expression/tovik_expression_context.h"
#include "language/functions/text_functions.h"

namespace tovik::language {

namespace {

// Read by analyses on worker threads while a host may register or swap a function.
struct FunctionTable {
  mutable std::shared_mutex guard;
  std::vector<std::string> order;
  std::unordered_map<std::string, std::shared_ptr<const TovikExpressionFunction>> byName;

  explicit FunctionTable(std::vector<std::shared_ptr<const TovikExpressionFunction>> initial) {
    for (auto& function : initial) put(std::move(function));
  }

  // Runs under the exclusive lock, except while the table is being built. The function's name()
  // must not call back into the table, as the lock isn't recursive.
  void put(std::shared_ptr<const TovikExpressionFunction> function) {
    std::string name = function->name();
    // The pointer is copied here, so it is still valid for the replacement below. A replaced name
    // keeps its place: registering a, b, a lists a, b.
    auto [it, inserted] = byName.try_emplace(name, function);
    if (inserted) order.push_back(name);
    else it->second = std::move(function);
  }
};

// Created on first use, already holding the text functions.
FunctionTable& table() {
  static FunctionTable instance{tovikTextFunctions()};
  return instance;
}

}  // namespace

void TovikExpressionContext::registerFunction(std::shared_ptr<const TovikExpressionFunction> function) {
  if (!function) return;
  FunctionTable& functions = table();
  const std::unique_lock lock(functions.guard);
  functions.put(std::move(function));
}

bool TovikExpressionContext::hasFunction(const std::string& name) {
  const FunctionTable& functions = table();
  const std::shared_lock lock(functions.guard);
  return functions.byName.count(name) > 0;
}

std::shared_ptr<const TovikExpressionFunction> TovikExpressionContext::getFunction(const std::string& name) {
  const FunctionTable& functions = table();
  const std::shared_lock lock(functions.guard);
  const auto it = functions.byName.find(name);
  // The shared pointer is copied before the lock is released, so a function swapped out later
  // lives on for its holder.
  return it == functions.byName.end() ? nullptr : it->second;
}

std::vector<std::string> TovikExpressionContext::functionNames() {
  const FunctionTable& functions = table();
  const std::shared_lock lock(functions.guard);
  return functions.order;
}

std::string toString(TovikArgType type) {
  // Must follow the enum's order, since the value is the index.
  static const char* const kNames[] = {"any", "number", "string", "list", "map", "collection", "callback"};
  return std::string("TovikArgType.") + kNames[static_cast<int>(type)];
}

TovikArgType TovikFnSignature::argTypeAt(int position) const {
  // A listed type wins over callbackPositions: with types {list} and callback position 1,
  // positions 0, 1, 2 give list, callback, any.
  if (position >= 0 && static_cast<std::size_t>(position) < argTypes.size())
    return argTypes[static_cast<std::size_t>(position)];
  for (int p : callbackPositions)
    if (p == position) return TovikArgType::callback;
  return TovikArgType::any;
}

bool TovikFnSignature::acceptsArity(int count) const {
  if (count < minArgs) return false;
  if (variadic || !maxArgs) return true;
  return count <= *maxArgs;
}

}  // namespace tovik::language
