#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "language/expression/tovik_expression_context.h"
#include "language/functions/builtin_functions.h"
#include "language/syntax/tovik_value_token.h"
#include "language/variables/tovik_subscribe_variable.h"

namespace tovik::language {
namespace {

class BenchScope : public TovikExpressionScope {
 public:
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

TovikExpressionContextPtr prepared(BenchScope& scope, const std::vector<std::string>& tokens) {
  registerBuiltinExpressionFunctions();
  auto context = TovikExpressionContext::create({});
  for (const auto& t : tokens) context->appendToken(t);
  context->prepare(scope);
  return context;
}

void BM_ReactiveArithmetic(benchmark::State& state) {
  BenchScope scope;
  auto a = std::make_shared<TovikSubscribeVariable>(TovikValue(6));
  auto b = std::make_shared<TovikSubscribeVariable>(TovikValue(7));
  auto c = std::make_shared<TovikSubscribeVariable>(TovikValue(0.5));
  scope.values = {{"a", TovikValue(a)}, {"b", TovikValue(b)}, {"c", TovikValue(c)}};
  auto context = prepared(scope, {"a", "*", "b", "+", "c"});
  for (auto _ : state) benchmark::DoNotOptimize(context->evaluate());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReactiveArithmetic);

void BM_MapOverRange(benchmark::State& state) {
  BenchScope scope;
  scope.values["n"] = TovikValue(std::make_shared<TovikSubscribeVariable>(TovikValue(100000)));
  auto context = prepared(scope, {"map", "(", "range", "(", "n", ")", ",", "(", "x", ")", "{", "x", "*", "2", "}", ")"});
  for (auto _ : state) {
    TovikValue result = context->evaluate();
    if (!result.isList() || result.asList()->items.size() != 100000) state.SkipWithError("wrong result");
    benchmark::DoNotOptimize(result);
  }
  state.SetLabel("map(range(100000),(x){x*2})");
}
BENCHMARK(BM_MapOverRange)->Unit(benchmark::kMillisecond);

void BM_SortBy(benchmark::State& state) {
  BenchScope scope;
  std::mt19937 random(1);
  std::vector<TovikValue> rows;
  for (int i = 0; i < 100000; ++i) {
    auto row = std::make_shared<TovikMap>();
    row->set("n", static_cast<std::int64_t>(random() % 1000000));
    rows.emplace_back(row);
  }
  scope.values["rows"] = TovikValue(std::make_shared<TovikSubscribeVariable>(TovikValue::list(std::move(rows))));
  auto context = prepared(scope, {"sortBy", "(", "rows", ",", "(", "r", ")", "{", "r", "[", "'n'", "]", "}", ")"});
  for (auto _ : state) benchmark::DoNotOptimize(context->evaluate());
  state.SetLabel("sortBy over 100,000 maps by r['n']");
}
BENCHMARK(BM_SortBy)->Unit(benchmark::kMillisecond);

void BM_SortByText(benchmark::State& state) {
  BenchScope scope;
  std::mt19937 random(2);
  std::vector<TovikValue> names;
  for (int i = 0; i < 100000; ++i) names.emplace_back("Name " + std::to_string(random() % 1000000));
  scope.values["rows"] = TovikValue(std::make_shared<TovikSubscribeVariable>(TovikValue::list(std::move(names))));
  auto context = prepared(scope, {"sortBy", "(", "rows", ",", "(", "r", ")", "{", "r", "}", ")"});
  for (auto _ : state) benchmark::DoNotOptimize(context->evaluate());
  state.SetLabel("sortBy over 100,000 texts");
}
BENCHMARK(BM_SortByText)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tovik::language
