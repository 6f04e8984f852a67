/*
 * Puts 20000 random token lists through preparation and, where the result is a live expression or
 * a callback, runs that as well. Exceptions derived from std::exception are accepted outcomes, so
 * what fails a round is a crash or some other thrown type. The count of prepared lists guards the
 * test itself: if nearly every list were refused, evaluation would hardly be exercised.
 */
#include <gtest/gtest.h>

#include <random>

#include "language/functions/builtin_functions.h"
#include "language/tests/expression_test_scope.h"
#include "language/variables/tovik_callback_variable.h"

namespace tovik::language {
namespace {

// Random token soups: whatever the tokens, preparing, evaluating and calling must not crash.
TEST(ExpressionRandomTokensTest, NoTokenSequenceCrashesPreparationOrEvaluation) {
  registerBuiltinExpressionFunctions();
  const std::vector<std::string> vocabulary = {
      "!", "%", "&", "(", ")", "*", "+", ",", "-", "/", ":", ";", "<", "=", ">", "?", "[", "]", "^", "|", "~",
      "{", "}", "\"", "a", "b", "n", "list", "cb", "x", "1", "0", "2.5", "\"t\"", "null", "true", "300ms",
      "map", "range", "sortBy", "put", "mapOf", "listOf", "setIn", "toFixed", "join", "fade", "plural", "one",
      "series", "dateKey", "jsonDecode", "jsonEncode", "take", "pick", "min", "$a", "reduce", "padLeft"};
  testing::ExpressionTestScope scope;
  scope.variable("a", std::int64_t{3});
  scope.variable("list", TovikValue::list({1, "two", 3.5}));
  scope.values["n"] = 7;
  // The fixed seed makes a failing round repeat on the next run with the same standard library.
  std::mt19937 random(424242);
  std::uniform_int_distribution<std::size_t> pick(0, vocabulary.size() - 1);
  std::uniform_int_distribution<int> length(1, 24);
  int prepared = 0;
  for (int round = 0; round < 20000; ++round) {
    TovikExpressionOptions options;
    // The divisors 3, 7 and 5 share no factor, so all eight option combinations occur within 105
    // rounds; round 0 sets all three, round 15 the names and hasArguments only.
    options.argumentNames = round % 3 == 0 ? std::vector<std::string>{"x"} : std::vector<std::string>{};
    options.isTemplate = round % 7 == 0;
    options.hasArguments = round % 5 == 0;
    auto context = TovikExpressionContext::create(options);
    int count = length(random);
    for (int i = 0; i < count; ++i) context->appendToken(vocabulary[pick(random)]);
    try {
      TovikValue result = context->prepare(scope);
      // Counted before evaluation, so a list whose evaluation throws still counts as prepared.
      ++prepared;
      if (auto live = result.objectAs<TovikExpressionContext>()) live->evaluate();
      if (auto callback = result.objectAs<TovikCallbackVariable>()) callback->call();
      context->reachesHost();
    } catch (const TovikExpressionError&) {
    } catch (const std::exception&) {
      // Number-format errors of single tokens end a preparation by design.
    }
  }
  EXPECT_GT(prepared, 1000);
}

}  // namespace
}  // namespace tovik::language
