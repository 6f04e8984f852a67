// The built-in expression functions are registered once per process, whichever thread's analysis
// comes first, and never again over a function a host registered since.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "analysis/diagnostics/tovik_document_analyzer.h"
#include "analysis/validators/expressions/expression_call_validator.h"
#include "analysis/validators/expressions/expression_variable_validator.h"
#include "language/expression/tovik_expression_context.h"
#include "language/functions/tovik_builtin_function.h"

namespace tovik::analysis {
namespace {

namespace functions_once_test {

language::TovikValue hostSum(const language::TovikMap&, const std::string&) { return {}; }

// A host's own `sum` that takes two arguments, so that a document's one-argument call shows
// which of the two the rules read.
std::shared_ptr<const language::TovikExpressionFunction> hostsSum() {
  language::TovikFnSignature pair;
  pair.minArgs = 2;
  pair.maxArgs = 2;
  return std::make_shared<const language::TovikBuiltinFunction>("sum", "HostSumFunction", pair, hostSum);
}

std::vector<std::string> arityMessages(const std::vector<Diagnostic>& list) {
  std::vector<std::string> messages;
  for (const Diagnostic& d : list)
    if (d.code == "wrong_arity") messages.push_back(d.message);
  return messages;
}

}  // namespace functions_once_test

TEST(ExpressionFunctionsRegistration, TwoAnalysesOnTwoThreadsKeepTheHostsFunction) {
  const TovikDocumentAnalyzer first;
  const auto builtin = language::TovikExpressionContext::getFunction("sum");
  const auto host = functions_once_test::hostsSum();
  language::TovikExpressionContext::registerFunction(host);

  const std::string text = "Column\n  Text {sum(items)}\n  Text {upper(sum(items))}\n";
  std::vector<Diagnostic> fromAnalyzer;
  std::vector<Diagnostic> fromRules;
  std::thread analyzing([&] { fromAnalyzer = TovikDocumentAnalyzer().analyze(text).diagnostics; });
  std::thread validating([&] {
    const SourceMap map = SourceMap::fromString(text);
    ExpressionCallValidator().validate(text, map, fromRules);
    ExpressionVariableValidator().validate(text, map, fromRules);
  });
  analyzing.join();
  validating.join();

  EXPECT_EQ(language::TovikExpressionContext::getFunction("sum"), host);
  language::TovikExpressionContext::registerFunction(builtin);
  const std::vector<std::string> expected(2, "'sum' expects 2 argument(s), got 1.");
  EXPECT_EQ(functions_once_test::arityMessages(fromAnalyzer), expected);
  EXPECT_EQ(functions_once_test::arityMessages(fromRules), expected);
}

}  // namespace
}  // namespace tovik::analysis
