#include <unordered_map>

#include "language/expression/tovik_expression_context.h"
#include "language/functions/text_functions.h"

namespace tovik::language {

namespace {

struct FunctionTable {
  std::vector<std::string> order;
  std::unordered_map<std::string, std::shared_ptr<const TovikExpressionFunction>> byName;

  void put(std::shared_ptr<const TovikExpressionFunction> function) {
    std::string name = function->name();
    auto [it, inserted] = byName.try_emplace(name, function);
    if (inserted) order.push_back(name);
    else it->second = std::move(function);
  }
};

// Created on first use, already holding the text functions.
FunctionTable& table() {
  static FunctionTable instance = [] {
    FunctionTable filled;
    for (auto& function : tovikTextFunctions()) filled.put(std::move(function));
    return filled;
  }();
  return instance;
}

}  // namespace

void TovikExpressionContext::registerFunction(std::shared_ptr<const TovikExpressionFunction> function) {
  if (function) table().put(std::move(function));
}

bool TovikExpressionContext::hasFunction(const std::string& name) { return table().byName.count(name) > 0; }

std::shared_ptr<const TovikExpressionFunction> TovikExpressionContext::getFunction(const std::string& name) {
  auto& functions = table().byName;
  auto it = functions.find(name);
  return it == functions.end() ? nullptr : it->second;
}

std::vector<std::string> TovikExpressionContext::functionNames() { return table().order; }

std::string toString(TovikArgType type) {
  static const char* const kNames[] = {"any", "number", "string", "list", "map", "collection", "callback"};
  return std::string("TovikArgType.") + kNames[static_cast<int>(type)];
}

TovikArgType TovikFnSignature::argTypeAt(int position) const {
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
