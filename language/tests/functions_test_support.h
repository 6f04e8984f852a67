#pragma once

// Evaluating calls of built-in functions in tests, with the degrade reports they make.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "language/functions/builtin_functions.h"
#include "language/tests/expression_test_scope.h"

namespace tovik::language::testing {

// A value written so that kinds stay visible: texts quoted, reals with their fraction.
inline std::string show(const TovikValue& value) {
  if (value.isText()) return "\"" + value.asText() + "\"";
  if (value.isList()) {
    std::string out = "[";
    bool first = true;
    for (const auto& item : value.asList()->items) {
      out += (first ? "" : ", ") + show(item);
      first = false;
    }
    return out + "]";
  }
  if (value.isMap()) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, item] : value.asMap()->entries()) {
      out += (first ? "" : ", ") + show(key) + ": " + show(item);
      first = false;
    }
    return out + "}";
  }
  return tovikTextForm(value);
}

class FunctionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerBuiltinExpressionFunctions();
    TovikExpressionContext::onDegrade = [this](const TovikExpressionDegradeWarning& w) {
      reports.push_back(w.message);
    };
  }
  void TearDown() override { TovikExpressionContext::onDegrade = nullptr; }

  std::string run(const std::string& source) { return show(evaluateExpression(scope, source)); }

  struct Case {
    const char* source;
    const char* result;
    const char* report;  // the one report expected, or nullptr for none
  };
  void check(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
      reports.clear();
      EXPECT_EQ(run(c.source), c.result) << c.source;
      if (c.report) {
        EXPECT_EQ(reports, std::vector<std::string>{c.report}) << c.source;
      } else {
        EXPECT_TRUE(reports.empty()) << c.source << ": " << (reports.empty() ? "" : reports[0]);
      }
    }
  }

  ExpressionTestScope scope;
  std::vector<std::string> reports;
};

}  // namespace tovik::language::testing
