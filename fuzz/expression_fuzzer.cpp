// Feeds arbitrary token sequences (one token a line) to the expression compiler, then evaluates the
// result against a few variables: no input may crash, hang or exhaust memory; compile errors are fine.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "language/expression/tovik_expression_context.h"
#include "language/functions/builtin_functions.h"
#include "language/syntax/tovik_value_token.h"
#include "language/variables/tovik_subscribe_variable.h"

namespace {

using namespace tovik::language;

class FuzzScope : public TovikExpressionScope {
 public:
  FuzzScope() {
    values["a"] = TovikValue(std::make_shared<TovikSubscribeVariable>(TovikValue(6)));
    values["b"] = TovikValue(std::make_shared<TovikSubscribeVariable>(TovikValue(0.5)));
    values["t"] = TovikValue(std::make_shared<TovikSubscribeVariable>(TovikValue(std::string("text"))));
  }
  TovikValue getVariableValue(const std::string& name) override {
    auto it = values.find(name);
    return it == values.end() ? TovikValue() : it->second;
  }
  bool hasVariable(const std::string& name) override { return values.count(name) > 0; }
  TovikValue parseStringValue(const std::string& token) override {
    if (token.size() >= 2 && (token[0] == '"' || token[0] == '\''))
      return tovikUnescapeValue(std::string_view(token).substr(1, token.size() - 2));
    return convertTovikWordToken(token);
  }
  std::map<std::string, TovikValue> values;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  registerBuiltinExpressionFunctions();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  FuzzScope scope;
  try {
    auto context = TovikExpressionContext::create({});
    std::size_t start = 0;
    while (start <= text.size()) {
      const std::size_t end = std::min(text.find('\n', start), text.size());
      if (end > start) context->appendToken(std::string(text.substr(start, end - start)));
      start = end + 1;
    }
    context->prepare(scope);
    context->evaluate();
  } catch (const std::exception&) {
    // Compile errors and depth limits end an expression by design.
  }
  return 0;
}
