/*
 * Checks the texts and keys made from degrade warnings and evaluation errors, then follows one
 * failing asynchronous write through the degrade hook. In the second test a host function returns
 * a future that has already failed; evaluating the expression yields an async value, and once the
 * event loop has drained that value is none and the failure has arrived as a warning.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "base/loop/event_loop.h"
#include "language/expression/tovik_async_value.h"
#include "language/expression/tovik_expression_report.h"
#include "language/expression/tovik_invocable.h"
#include "language/functions/builtin_functions.h"
#include "language/tests/expression_test_scope.h"

namespace tovik::language {
namespace {

TEST(ExpressionReportTest, DegradeAndErrorTextsForThePreview) {
  TovikExpressionDegradeWarning warning{"a / b", "division by zero — read as 0", "lib/home.tovik", 40};
  EXPECT_EQ(tovikDegradeReportText(warning, std::string("lib/home.tovik:3")),
            "Expression {a / b} at lib/home.tovik:3: division by zero — read as 0. The screen renders, but the number "
            "in it is not the one you wrote — check what feeds this expression, or state the intent with `?? 0` "
            "where a value is legitimately absent.");
  // The key is built from the file and offset 40, while the text above shows the readable place
  // passed in separately.
  EXPECT_EQ(tovikExpressionReportKey(warning), "lib/home.tovik:40:a / b:division by zero — read as 0");
  // The assertion prefix is cut and runs of blanks and newlines shrink to one space, leaving "is
  // not true". With no source and no offset, the key starts with "null:null:".
  TovikExpressionEvalError error{"x", "Failed assertion: line 12 pos 7: 'ok': is   not\n true", std::nullopt,
                                 std::nullopt};
  EXPECT_EQ(tovikEvalErrorReportText(error, std::nullopt),
            "Expression {x} failed: is not true. A value of an unexpected shape reached this expression — check what "
            "feeds its variables (a declaration is visible only to its children; tovik_validate names out-of-scope "
            "reads).");
  EXPECT_EQ(tovikExpressionReportKey(error).substr(0, 10), "null:null:");
  struct Case {
    const char* text;
    const char* compacted;
  };
  // The assertion prefix goes only when a message follows the quoted condition; the second row has
  // none, so its text stays whole.
  for (const Case& c : std::vector<Case>{
           {"Error: Failed assertion: line 3 pos 4: 'x > 0': must be positive ", "must be positive"},
           {"Failed assertion: line 3 pos 4: 'x > 0'", "Failed assertion: line 3 pos 4: 'x > 0'"},
           {"  spaced \n out  ", "spaced out"},
       }) {
    EXPECT_EQ(tovikCompactErrorText(c.text), c.compacted) << c.text;
  }
  // 300 characters are cut to the first 220, and the ellipsis comes on top of that limit.
  std::string longText(300, 'e');
  EXPECT_EQ(tovikCompactErrorText(longText), std::string(220, 'e') + "…");
  EXPECT_EQ(std::string(kExpressionDegradedCode), "expr_degraded");
}

TEST(ExpressionReportTest, AFailedAsynchronousWriteIsReportedAndCompletesWithNone) {
  registerBuiltinExpressionFunctions();
  base::EventLoop loop;
  std::vector<std::string> messages;
  TovikExpressionContext::onDegrade = [&](const TovikExpressionDegradeWarning& w) { messages.push_back(w.message); };
  testing::ExpressionTestScope scope;
  // The dotted name works as one map key because the tokenizer does not cut at a dot.
  scope.values["records.add"] = TovikValue(std::make_shared<TovikInvocable>(
      [](const std::vector<TovikValue>&, const TovikMapPtr&) {
        return TovikValue(std::make_shared<TovikAsyncValue>(
            base::makeFailedFuture<TovikValue>(std::make_exception_ptr(std::runtime_error("disk full")))));
      }));
  auto prepared = testing::prepareExpression(scope, "records.add(\"c\", 1)");
  auto live = prepared.result.objectAs<TovikExpressionContext>();
  ASSERT_TRUE(live);  // a host call is an effect: not run at mount
  TovikValue result = live->evaluate();
  auto async = result.objectAs<TovikAsyncValue>();
  ASSERT_TRUE(async);
  // The future is examined only after the loop has run dry, since get needs a finished result.
  loop.runUntilIdle();
  ASSERT_TRUE(async->future().isReady());
  EXPECT_TRUE(async->future().get().isNone());
  EXPECT_EQ(messages, std::vector<std::string>{"the write failed: disk full"});
  TovikExpressionContext::onDegrade = nullptr;
}

}  // namespace
}  // namespace tovik::language
