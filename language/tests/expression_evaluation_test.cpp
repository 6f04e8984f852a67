/*
 * Checks what expressions yield once prepared and evaluated. Preparing reads names from a scope:
 * an expression over constants gives a finished value, one that reads a variable gives a live
 * context to evaluate again, and a write or a function literal gives a callback. Problems do not
 * reach the caller as exceptions here; the result is nothing and a report goes to one of two
 * static hooks. The fixture collects the degrade reports, and individual tests install the
 * evaluation-error hook when they need it.
 */
#include <gtest/gtest.h>

#include "language/expression/tovik_invocable.h"
#include "language/functions/builtin_functions.h"
#include "language/tests/expression_test_scope.h"
#include "language/variables/tovik_callback_variable.h"
#include "language/variables/tovik_member_subscribe_variable.h"

namespace tovik::language {
namespace {

using testing::ExpressionTestScope;
using testing::evaluateExpression;
using testing::prepareExpression;

// Holds a fresh scope and an empty report list for each test. Entries in scope.values are plain
// values, while scope.variable creates a variable that expressions can follow.
class ExpressionEvaluationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerBuiltinExpressionFunctions();
    // The hook is static but captures this fixture, so it must be removed before the fixture is
    // destroyed.
    TovikExpressionContext::onDegrade = [this](const TovikExpressionDegradeWarning& w) { degrades.push_back(w); };
  }
  void TearDown() override {
    TovikExpressionContext::onDegrade = nullptr;
    // Tests set this hook to lambdas that capture their own local vectors, so it must not outlast
    // them either.
    TovikExpressionContext::onEvalError = nullptr;
  }
  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (const auto& d : degrades) out.push_back(d.message);
    return out;
  }
  // Goes straight to the final value; tests that need the live context or the callback use
  // prepareExpression instead.
  TovikValue eval(const std::string& source) { return evaluateExpression(scope, source); }

  ExpressionTestScope scope;
  std::vector<TovikExpressionDegradeWarning> degrades;
};

TEST_F(ExpressionEvaluationTest, LiveExpressionsFollowTheirVariables) {
  auto count = scope.variable("count", std::int64_t{2});
  auto prepared = prepareExpression(scope, "count * 2");
  // Reading a variable keeps the expression live, so the result is the context itself and not the
  // number 4.
  auto live = prepared.result.objectAs<TovikExpressionContext>();
  ASSERT_TRUE(live);
  EXPECT_EQ(live->evaluate(), TovikValue(4));
  int calls = 0;
  auto listener = makeTovikListener([&] { ++calls; });
  live->addListener(listener);
  count->setValue(std::int64_t{5});
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(live->evaluate(), TovikValue(10));
  // After removal the change to 6 must not raise the count, which stays at 1.
  live->removeListener(listener);
  count->setValue(std::int64_t{6});
  EXPECT_EQ(calls, 1);

  // The mirror starts from the current count, 6 * 2 = 12, and follows it to 14 without an explicit
  // evaluate.
  auto mirror = live->asVariable();
  EXPECT_EQ(mirror->value(), TovikValue(12));
  count->setValue(std::int64_t{7});
  EXPECT_EQ(mirror->value(), TovikValue(14));
  // Asking again returns the same variable, so all its users share one.
  EXPECT_EQ(live->asVariable(), mirror);
}

TEST_F(ExpressionEvaluationTest, OperatorsAsWritten) {
  scope.values["a"] = TovikValue();
  scope.values["f"] = false;
  scope.values["x"] = 1;
  struct Case {
    const char* source;
    TovikValue expected;
  };
  const Case cases[] = {
      {"a ?? 0", 0},
      {"f ?? 0", false},
      {"\"\" || \"none\"", "none"},
      {"\"x\" || \"none\"", true},
      {"1 && \"x\"", true},
      {"1 == 1.0", true},
      {"\"1\" == 1", false},
      {"[1] == [1]", false},
      {"!0", true},
      {"!1", true},
      {"!true", false},
      {"10 - 2 * 3 - 1", 3},
      {"10 - 2 - 3", 5},
      {"2 ^ 3", "2^3"},
      {"x > 0 ? \"pos\" : \"neg\"", "pos"},
      {"x - -1", 2},
      {"7 ~/ 2", 3},
      {"-7 % 3", -1},  // a leading minus takes the whole rest: 0 - (7 % 3)
      {"x * -7 % 3", 2},
      {"[1, 2][0]", 1},
      {"5 / 2", 2.5},
  };
  for (const auto& c : cases) EXPECT_TRUE(eval(c.source).identical(c.expected)) << c.source;
  EXPECT_EQ(tovikTextForm(eval("[\"a\": 1, b: 2]")), "{a: 1, b: 2}");
  EXPECT_TRUE(eval("[:]").isMap());
  // One keyed item makes the literal a map, so the lone 2 has no key to go under.
  EXPECT_EQ(tovikTextForm(eval("[\"a\": 1, 2]")), "{a: 1}");
  // The list covers the whole test, so this also shows that no case above reported anything.
  EXPECT_EQ(messages(), std::vector<std::string>{
                            "collection literal mixes keyed and unkeyed items — the unkeyed ones are dropped"});
}

TEST_F(ExpressionEvaluationTest, TemplatesJoinSideBySidePiecesFromTheRight) {
  scope.values["a"] = 1;
  scope.values["b"] = 2;
  // Tokens are supplied by hand, so the grouping is tested apart from the tokenizer.
  auto run = [&](std::vector<std::string> tokens, bool isTemplate) {
    TovikExpressionOptions options;
    options.isTemplate = isTemplate;
    auto context = TovikExpressionContext::create(options);
    for (auto& t : tokens) context->appendToken(t);
    return tovikTextForm(context->prepare(scope));
  };
  // The two rightmost pieces combine first, and both are numbers: 1 + 2 = 3, then "x" before it
  // gives "x3".
  EXPECT_EQ(run({"x", "{", "a", "}", "{", "b", "}"}, true), "x3");
  // Here 2 meets "!" first and becomes "2!", so the 1 is joined as text and not added.
  EXPECT_EQ(run({"{", "a", "}", "{", "b", "}", "!"}, true), "12!");
  // c is not in scope and falls back to its own name.
  EXPECT_EQ(run({"{", "c", "}", "!"}, true), "c!");
  // A template inside an expression: "n=" then a, then the closing quote.
  EXPECT_EQ(run({"upperCase", "(", "\"", "n=", "{", "a", "}", "\"", ")"}, false), "N=1");
}

TEST_F(ExpressionEvaluationTest, ShortCircuitSkipsTheRightOperand) {
  int calls = 0;
  // The function counts its calls, because the result alone would not show whether the right side
  // ran.
  scope.values["f"] = TovikValue(std::make_shared<TovikInvocable>(
      [&](const std::vector<TovikValue>&, const TovikMapPtr&) {
        ++calls;
        return TovikValue(true);
      }));
  // The result is the boolean false, not the 0 on the left.
  EXPECT_EQ(eval("0 && f()"), TovikValue(false));
  EXPECT_EQ(eval("1 || f()"), TovikValue(true));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(eval("1 && f()"), TovikValue(true));
  EXPECT_EQ(calls, 1);
}

TEST_F(ExpressionEvaluationTest, SubscriptsAndTheirReports) {
  scope.values["list"] = TovikValue::list({10, 20, 30});
  EXPECT_EQ(eval("list[1]"), TovikValue(20));
  // An index outside the list, above or below, is an ordinary miss: it gives nothing and no
  // report. A wrong kind of index or target is reported.
  EXPECT_TRUE(eval("list[5]").isNone());
  EXPECT_TRUE(eval("list[0 - 1]").isNone());
  EXPECT_TRUE(degrades.empty());
  EXPECT_TRUE(eval("list[\"a\"]").isNone());
  EXPECT_TRUE(eval("5[0]").isNone());
  EXPECT_EQ(messages(), (std::vector<std::string>{"[]: a list needs a number index, got String",
                                                  "[]: cannot index a int"}));
}

TEST_F(ExpressionEvaluationTest, WritesToVariables) {
  auto count = scope.variable("count", std::int64_t{1});
  // Preparing `count++` changes nothing; the write happens when the callback is called, and the
  // call returns the new value.
  auto increment = prepareExpression(scope, "count++").result.objectAs<TovikCallbackVariable>();
  ASSERT_TRUE(increment);
  EXPECT_EQ(increment->call(), TovikValue(2));
  EXPECT_EQ(count->value(), TovikValue(2));
  count->setValue("a");
  // On text the increment gives nothing and reports the kind it found.
  EXPECT_TRUE(increment->call().isNone());
  EXPECT_EQ(messages(), std::vector<std::string>{"++: applied to String, not a number"});

  auto x = scope.variable("x", std::int64_t{5});
  int notified = 0;
  auto listener = makeTovikListener([&] { ++notified; });
  x->addListener(listener);
  auto assign = prepareExpression(scope, "x = 5").result.objectAs<TovikCallbackVariable>();
  // Assigning the value already held still returns 5 but wakes no listener; only the change to 6
  // does.
  EXPECT_EQ(assign->call(), TovikValue(5));
  EXPECT_EQ(notified, 0);
  auto assign6 = prepareExpression(scope, "x = 6").result.objectAs<TovikCallbackVariable>();
  assign6->call();
  EXPECT_EQ(notified, 1);

  // A member view is read, not written.
  auto user = std::make_shared<TovikMap>();
  user->set("age", 30);
  auto base = std::make_shared<TovikSubscribeVariable>(TovikValue(user));
  scope.values["age"] = TovikValue(std::make_shared<TovikMemberSubscribeVariable>(base, std::vector<std::string>{"age"}));
  auto bump = prepareExpression(scope, "age++").result.objectAs<TovikCallbackVariable>();
  // The call computes 30 + 1 and returns 31, while the map behind the view keeps 30.
  EXPECT_EQ(bump->call(), TovikValue(31));
  EXPECT_EQ(user->get("age"), TovikValue(30));

  // x = y = 1 groups as (x = y) = 1, whose evaluation fails.
  scope.variable("y", std::int64_t{0});
  std::vector<std::string> errors;
  TovikExpressionContext::onEvalError = [&](const TovikExpressionEvalError& e) { errors.push_back(e.error); };
  auto chained = prepareExpression(scope, "x = y = 1").result.objectAs<TovikCallbackVariable>();
  EXPECT_TRUE(chained->call().isNone());  // a failing statement is skipped by call()
}

TEST_F(ExpressionEvaluationTest, CallbacksReceiveArgumentsByName) {
  auto prepared = prepareExpression(scope, "cb(1, 2, 3)");
  auto callback = prepareExpression(scope, "(a, b){ a * 10 + b ?? 0 }").result;
  scope.values["cb"] = callback;
  // With one argument b is unset and the result is 10. With three, 1 * 10 + 2 = 12 and the third
  // is ignored.
  EXPECT_EQ(eval("cb(1)"), TovikValue(10));
  EXPECT_EQ(eval("cb(1, 2, 3)"), TovikValue(12));
  EXPECT_EQ(eval("map([1, 2], (x){ x * 2 })").asList()->items[1], TovikValue(4));
}

TEST_F(ExpressionEvaluationTest, ArgumentsComeFromCallsParentsAndTheArgumentScope) {
  auto scopeValues = std::make_shared<TovikMap>();
  scopeValues->set("index", 3);
  auto argumentScope = std::make_shared<TovikArgumentScope>(nullptr, scopeValues);
  TovikExpressionOptions options;
  options.argumentNames = {"index", "count"};
  auto context = TovikExpressionContext::create(options);
  // The argument scope is set before preparing. It supplies index = 3 but no count, so the value
  // is 3 * 2 + 0 = 6.
  context->setArgumentScope(argumentScope);
  for (auto& t : testing::tokenizeExpression("index * 2 + (count ?? 0)")) context->appendToken(t);
  auto prepared = context->prepare(scope);
  ASSERT_EQ(prepared.objectAs<TovikExpressionContext>(), context);  // argument names keep it live
  EXPECT_EQ(context->evaluate(), TovikValue(6));
  // The inner function takes y from its own call and x from the enclosing one: 1 + 10 = 11.
  EXPECT_EQ(eval("map([1], (x){ map([10], (y){ x + y }) })").asList()->items[0].asList()->items[0], TovikValue(11));
}

TEST_F(ExpressionEvaluationTest, DegradesAreReportedOncePerPreparation) {
  // All operands are constant, so the function runs during preparation and the report is there
  // before any evaluate.
  auto prepared = prepareExpression(scope, "lowerCase(5)");
  ASSERT_EQ(degrades.size(), 1u);
  EXPECT_EQ(degrades[0].message, "lowerCase: argument 1 must be text, got int — returned nothing");
  // The report rebuilds the expression from its tokens with spaces between them, not from the
  // source as typed.
  EXPECT_EQ(degrades[0].expression, "lowerCase ( 5 )");
  auto live = prepareExpression(scope, "lowerCase(n)");
  auto n = scope.variable("n", std::int64_t{5});
  // Prepared again because n is a variable only now; this time the result is a live context.
  live = prepareExpression(scope, "lowerCase(n)");
  auto context = live.result.objectAs<TovikExpressionContext>();
  // Cleared so that only reports from the evaluations below are counted.
  degrades.clear();
  context->evaluate();
  context->evaluate();
  EXPECT_EQ(degrades.size(), 1u);
  // A new preparation allows the same problem to be reported once more, which brings the total to
  // 2.
  context->prepare(scope);
  context->evaluate();
  EXPECT_EQ(degrades.size(), 2u);
}

TEST_F(ExpressionEvaluationTest, WithoutHooksNothingIsReportedAndResultsStay) {
  TovikExpressionContext::onDegrade = nullptr;
  EXPECT_TRUE(eval("lowerCase(5)").isNone());
  // Division by zero gives 0, not an infinity or an error.
  EXPECT_TRUE(eval("1 / 0").identical(TovikValue(0)));
}

TEST_F(ExpressionEvaluationTest, UnknownFunctionsAndFailures) {
  scope.values["v"] = TovikValue(scope.variable("w", std::int64_t{1}));
  auto live = prepareExpression(scope, "nosuch(1) + w").result.objectAs<TovikExpressionContext>();
  ASSERT_TRUE(live);
  // Registered after preparation: a name unknown then stays text.
  EXPECT_EQ(live->evaluate(), TovikValue("nosuch11"));
  std::vector<TovikExpressionEvalError> errors;
  TovikExpressionContext::onEvalError = [&](const TovikExpressionEvalError& e) { errors.push_back(e); };
  // w is 1, so 1.0e308 * 10.0 overflows to infinity. Reading w also keeps the expression live,
  // which delays the failure until evaluate.
  auto failing = prepareExpression(scope, "take([1], w * 1.0e308 * 10.0)").result.objectAs<TovikExpressionContext>();
  ASSERT_TRUE(failing);
  EXPECT_TRUE(failing->evaluate().isNone());
  EXPECT_EQ(errors.size(), 1u);  // an infinite count fails the evaluation
  // The inner `*` has no left operand; preparation still gives a context, and the error appears on
  // evaluation.
  auto broken = prepareExpression(scope, "w * (* 2)").result.objectAs<TovikExpressionContext>();
  EXPECT_TRUE(broken->evaluate().isNone());
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[1].expression, "w * ( * 2 )");
  // With no evaluation-error hook, the same failure is sent to onDegrade, with a fixed prefix
  // before the message.
  TovikExpressionContext::onEvalError = nullptr;
  degrades.clear();
  broken->evaluate();
  ASSERT_EQ(degrades.size(), 1u);
  // rfind with position 0 can match only at the start, so this is a prefix check.
  EXPECT_EQ(degrades[0].message.rfind("expression failed: ", 0), 0u);
}

TEST_F(ExpressionEvaluationTest, ConstantFailuresAtPreparationDegrade) {
  // Being constant, the call fails while preparing; the caller gets nothing and a report instead
  // of an exception.
  EXPECT_TRUE(prepareExpression(scope, "toFixed(1, 21)").result.isNone());
  ASSERT_EQ(degrades.size(), 1u);
  EXPECT_EQ(degrades[0].message.rfind("expression failed: ", 0), 0u);
}

TEST_F(ExpressionEvaluationTest, ReachesHostProbe) {
  scope.variable("a", std::int64_t{1});
  // The key is the full dotted name, so this entry is found without a records map.
  scope.values["records.add"] = TovikValue(std::make_shared<TovikInvocable>(
      [](const std::vector<TovikValue>&, const TovikMapPtr&) { return TovikValue(); }));
  scope.variable("cb", prepareExpression(scope, "(x){ x }").result);
  // The answer is read from the prepared context; the expression is not evaluated here.
  auto reaches = [&](const char* source) {
    TovikExpressionOptions options;
    options.hasArguments = true;
    return prepareExpression(scope, source, options).context->reachesHost();
  };
  EXPECT_TRUE(reaches("action(\"x\")"));
  EXPECT_TRUE(reaches("a = 1"));
  EXPECT_TRUE(reaches("records.add(\"c\", a)"));
  // Calling a variable counts as reaching the host even though the callback it holds only returns
  // its argument.
  EXPECT_TRUE(reaches("cb()"));
  EXPECT_FALSE(reaches("a + b"));
  EXPECT_FALSE(reaches("map(list, (x){ x * 2 })"));
  EXPECT_TRUE(eval("action(\"save\")").isNone());
}

TEST_F(ExpressionEvaluationTest, RunawayRecursionFailsInsteadOfCrashing) {
  // The variable must exist before the literal is prepared, because its body names self; the
  // callback is stored in it afterwards.
  auto self = scope.variable("self", TovikValue());
  // The literal reads the variable `self`, so it prepares to a live expression whose value is the callback.
  self->setValue(evaluateExpression(scope, "(n){ self(n + 1) }"));
  ASSERT_TRUE(self->value().objectAs<TovikCallbackVariable>());
  std::vector<TovikExpressionEvalError> errors;
  TovikExpressionContext::onEvalError = [&](const TovikExpressionEvalError& e) { errors.push_back(e); };
  auto live = prepareExpression(scope, "self(0)").result.objectAs<TovikExpressionContext>();
  ASSERT_TRUE(live);
  EXPECT_TRUE(live->evaluate().isNone());
  // Every call makes a deeper one, with n = 0, 1, 2 and so on, until a depth limit stops it. The
  // failure is reported once, not once per level.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].error.find("deeper"), std::string::npos);
  self->setValue(TovikValue());  // break the cycle callback → variable → callback
}

}  // namespace
}  // namespace tovik::language
