/*
 * Parses short page sources into element trees and compares what the web layer derives from them
 * with expected texts and values: JavaScript, variable origins and keys, literals and subscripts,
 * CSS values and container queries. The usual path is that ExprPage builds the page,
 * OriginModel::analyze walks its root, and the emitter or translator asks that model for names
 * through a callback. Table tests write marks such as K where a generated key belongs and fill
 * them in per page. Each case builds its own page, so variables are not shared between cases.
 */
#include <gtest/gtest.h>

#include "language/elements/tovik_element.h"
#include "language/expression/tovik_expression_context.h"
#include "language/functions/builtin_functions.h"
#include "language/variables/tovik_callback_variable.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/reactive/container_expr.h"
#include "web/reactive/expr_literals.h"
#include "web/reactive/js_emitter.h"
#include "web/reactive/origin_model.h"
#include "web/reactive/style_translator.h"
#include "web/reactive/style_var_naming.h"
#include "web/reactive/subscript_visitors.h"
#include "web/tests/web_test_support.h"

namespace tovik::web {
namespace {

using language::TovikExpressionContext;
using language::TovikSubscribeVariable;

// A page declaring the variables; the expression sits in the child's parameter `e`.
// Function calls are read as calls only once the built-in functions are known.
struct BuiltinFunctions {
  // Runs again for each ExprPage, so the registration has to tolerate being repeated.
  BuiltinFunctions() { language::registerBuiltinExpressionFunctions(); }
};

// The lookups dereference what `find` returns without a check, so ask only for names that the
// declarations contain.
struct ExprPage {
  // With "@k: 8" and "k / 2" the source is a Column line holding `@k: 8 onTap: (){k = k}` and,
  // indented below it, `Text e: {k / 2}`. The handler is there even on pages that declare no k.
  explicit ExprPage(const std::string& declarations, const std::string& expression)
      : doc("Column " + declarations + " onTap: (){k = k}\n  Text e: {" + expression + "}\n") {}
  language::TovikElement& column() { return doc.first(); }
  // The pointer can be empty when `e` was not kept as an expression, which is why the first test
  // asserts it before dereferencing.
  std::shared_ptr<TovikExpressionContext> expression() {
    return column().childElements().at(0)->params.find("e")->objectAs<TovikExpressionContext>();
  }
  VariablePtr variable(const std::string& name) {
    return column().params.find(name)->objectAs<TovikSubscribeVariable>();
  }
  // `origins` must come from this page's own root; a variable the model has not seen gets a "v_"
  // key instead.
  std::string key(const OriginModel& origins, const std::string& name) {
    return origins.jsKey(*variable(name));
  }
  // Must stay above `doc`: members are initialised in declaration order, and calls such as
  // padLeft(s, 3) are parsed while `doc` is constructed.
  BuiltinFunctions functions;
  testing::Doc doc;
};

// A text literal on either side makes `+` a plain JavaScript concatenation, while `k + s` needs
// the runtime helper because neither operand is a literal. A constant condition drops the branch
// not taken, and `<` is escaped so that a text cannot end an inline script element.
TEST(ReactiveJsEmitter, TranslatesExpressions) {
  struct Case {
    std::string expression;
    std::string script;  // "K" stands for state.<key of k>, "S" for state.<key of s>
  } cases[] = {
      {"k == null", "(K === null)"},
      {"'x' + k", "('x' + K)"},
      {"k + s", "R$op.add(K, S)"},
      {"k ~/ 2", "R$op.idiv(K, 2)"},
      {"k / 0", "R$op.div(K, 0)"},
      {"k + \"It's\"", "(K + 'It\\'s')"},
      {"true ? k : 2", "K"},
      {"k > 3 ? 'on' : 'off'", "(R$op.t(R$op.gt(K, 3)) ? 'on' : 'off')"},
      {"s[0]", "S?.[0]"},
      {"padLeft(s, 3)", "R$.padLeft(S, 3)"},
      {"k + \"</script>\"", "(K + '\\u003c/script>')"},
  };
  for (const auto& c : cases) {
    ExprPage page("@k: 8 @s: \"t\"", c.expression);
    ASSERT_TRUE(page.expression()) << c.expression;
    OriginModel origins = OriginModel::analyze(*page.doc.root);
    JsEmitter emitter([&](const TovikSubscribeVariable& v) { return origins.jsKey(v); });
    std::string expected = c.script;
    // The search starts over after each replacement, so it ends only because the inserted keys are
    // lower case. Neither a key nor the rest of an expected script may contain a capital K or S.
    // With the key k_0, "R$op.idiv(K, 2)" becomes "R$op.idiv(state.k_0, 2)".
    for (auto [mark, name] : {std::pair{"K", "k"}, std::pair{"S", "s"}}) {
      std::size_t at;
      while ((at = expected.find(mark)) != std::string::npos)
        expected.replace(at, 1, "state." + page.key(origins, name));
    }
    EXPECT_EQ(emitter.valueOf(*page.expression()), expected) << c.expression;
  }
}

// Both comparisons have only literal operands, so they are decided while emitting: 1 and 1.0 count
// as equal, and 'a' != 'a' is false. The naming callback returns a fixed "k", which keeps the
// expected text free of generated keys.
TEST(ReactiveJsEmitter, FoldsLiteralEqualityInHandlers) {
  testing::Doc doc("Column @k: 0\n  Text \"x\" onTap: (){k = 1 == 1.0; k = 'a' != 'a'}\n");
  auto callback = doc.first().childElements().at(0)->params.find("onTap")->objectAs<language::TovikCallbackVariable>();
  auto* body = dynamic_cast<TovikExpressionContext*>(callback->expression().get());
  ASSERT_TRUE(body);
  JsEmitter emitter([](const TovikSubscribeVariable&) { return "k"; });
  EXPECT_EQ(emitter.bodyOf(*body), "state.k = true; state.k = false;");
}

TEST(ReactiveJsEmitter, RefusesWhatTheBrowserCannotRun) {
  ExprPage page("@f: 0", "f(1)");
  JsEmitter emitter([](const TovikSubscribeVariable& v) { return "v_" + std::to_string(v.id()); });
  try {
    // Has to throw; returning normally reaches FAIL, which ends the test.
    emitter.valueOf(*page.expression());
    FAIL() << "a positional call of a function variable is refused";
  } catch (const UnsupportedExpression& error) {
    EXPECT_TRUE(error.textForm().starts_with("UnsupportedExpression(the call of \"")) << error.textForm();
  }
  ExprPage named("@f: 0", "f()");
  // The state value is passed in once as `_f` and called only if it is a function, so any other
  // value yields undefined instead of an error.
  EXPECT_EQ(emitter.valueOf(*named.expression()),
            "(function(_f){ if (typeof _f === \"function\") return _f(); })(state.v_" +
                std::to_string(named.variable("f")->id()) + ")");
  // The row emitter prints the row's index variable as the row function's parameter.
  ExprPage row("@i: 0 @k: 2", "i + k");
  // The index variable bypasses the naming callback and the `state.` prefix: i prints as `_i`,
  // while k still becomes a state read.
  ItemEmitter item([](const TovikSubscribeVariable& v) { return "v_" + std::to_string(v.id()); }, row.variable("i"));
  EXPECT_EQ(item.valueOf(*row.expression()), "R$op.add(_i, state.v_" + std::to_string(row.variable("k")->id()) + ")");
}

TEST(ReactiveOriginModel, OriginsNamesAndKeys) {
  testing::Doc doc(
      "Column @count: 0\n"
      "  Storage @saved: 1 @kept: 2 onTap: (){saved = 3}\n"
      "  Storage @tab: \"a\" scope: session\n"
      "  Storage @other: \"a\" scope: Session\n"
      "  Text \"x\" onTap: (){count++; ghost = 1}\n");
  OriginModel model = OriginModel::analyze(*doc.root);
  // Child -1 selects the Column itself, otherwise the index counts its children: 0 holds saved and
  // kept, 1 holds tab, 2 holds other.
  auto var = [&](int child, const std::string& name) {
    auto& element = child < 0 ? doc.first() : *doc.first().childElements().at(child);
    return element.params.find(name)->objectAs<TovikSubscribeVariable>();
  };
  EXPECT_EQ(model.originOf(*var(-1, "count")), VarOrigin::clientMutated);
  // Written in the browser outranks restored from storage; it still is a storage variable.
  EXPECT_EQ(model.originOf(*var(0, "saved")), VarOrigin::clientMutated);
  EXPECT_TRUE(model.isStorage(*var(0, "saved")));
  EXPECT_EQ(model.originOf(*var(0, "kept")), VarOrigin::storage);
  EXPECT_TRUE(model.isSessionScoped(*var(1, "tab")));
  // The scope word is matched case-sensitively: `session` counts, `Session` does not.
  EXPECT_FALSE(model.isSessionScoped(*var(2, "other")));
  // Numbered per name in the order the page declares them, not by the process-wide variable ids.
  EXPECT_EQ(model.jsKey(*var(-1, "count")), "count_0");
  EXPECT_EQ(model.jsKey(*var(1, "tab")), "tab_0");
  // Belongs to no page, so the model falls back to a constant origin and a "v_" key instead of
  // failing.
  TovikSubscribeVariable stranger;
  EXPECT_EQ(model.originOf(stranger), VarOrigin::constant);
  EXPECT_TRUE(model.jsKey(stranger).starts_with("v_"));
  auto data = std::make_shared<TovikSubscribeVariable>(language::TovikValue(5));
  // The variable holds 5 but is registered with 7, and the registered value is the one reported as
  // initial.
  model.addClientData(data, language::TovikValue(7));
  EXPECT_TRUE(model.jsKey(*data).starts_with("d_"));
  EXPECT_EQ(model.initialValue(*data), language::TovikValue(7));
}

TEST(ReactiveVisitors, LiteralsAndSubscripts) {
  ExprPage literals("@x: 1", "x > 3 ? 'on' : 'off'");
  auto values = ExprLiterals::of(*literals.expression());
  // The literals are 3, 'on' and 'off'; the variable x adds none.
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[0], language::TovikValue(3));
  ExprPage rows("@rows: [1] @i: 0", "rows[i] + 1");
  SubscriptByIndex byIndex(rows.variable("i"), {rows.variable("rows")});
  // The subscript is found although it is nested inside an addition, and the result is the list
  // variable, not the index.
  EXPECT_EQ(byIndex.search(*rows.expression()), rows.variable("rows"));
  ExprPage shifted("@rows: [1] @i: 0", "rows[i + 1]");
  SubscriptByIndex other(shifted.variable("i"), {shifted.variable("rows")});
  // Only the bare index variable counts here, so `i + 1` gives null. SubscriptOf still matches the
  // same expression with its computed index.
  EXPECT_EQ(other.search(*shifted.expression()), nullptr);
  EXPECT_TRUE(SubscriptOf::in(*shifted.expression(), {shifted.variable("rows")}));
}

// A custom property carries the build-time value as its fallback: 8 for k, and 1 for f, which is
// true. Booleans become arithmetic, so `f ? 16 : 8` is 8px + 8px * 1 = 16px when f is true and 8px
// when it is 0. An empty `css` means the translation is refused, as for an unknown unit or a zero
// divisor.
TEST(ReactiveStyleTranslator, CustomPropertiesAndCalc) {
  struct Case {
    std::string expression;
    std::optional<std::string> unit;
    std::optional<std::string> css;  // "K" and "F" stand for the keys
  } cases[] = {
      {"k", "px", "calc(var(--v-K, 8) * 1px)"},
      {"k", "deg", "calc(var(--v-K, 8) * 1deg)"},
      {"k", std::nullopt, "var(--v-K, 8)"},
      {"k * 2", "px", "calc(calc(var(--v-K, 8) * 2) * 1px)"},
      {"k * 2", "deg", "calc(var(--v-K, 8) * 2 * 1deg)"},
      {"k + 2", "deg", "calc(calc(var(--v-K, 8) + 2) * 1deg)"},
      {"f ? 16 : 8", "px", "calc(8px + 8px * var(--b-F, 1))"},
      {"f ? 8 : 8", "px", "calc(8 * 1px)"},
      {"f ? '#ff0000' : '#0000ff'", "color", "color-mix(in srgb, #ff0000 calc(var(--b-F, 1) * 100%), #0000ff)"},
      {"c * 2", "px", std::nullopt},
      {"k / 0", "px", std::nullopt},
      {"clamp(k, 4, 12)", std::nullopt, "clamp(4, var(--v-K, 8), 12)"},
      {"k * 2", "furlong", std::nullopt},
  };
  for (const auto& c : cases) {
    ExprPage page("@k: 8 @f: true @c: 3 onPressed: (){k = 1; f = false}", c.expression);
    OriginModel origins = OriginModel::analyze(*page.doc.root);
    StyleVarNaming naming(origins);
    // c is never assigned in a handler, so this answers false for it and `c * 2` gets no CSS.
    IsClientVariable isClient = [&](const TovikSubscribeVariable& v) {
      return origins.originOf(v) == VarOrigin::clientMutated;
    };
    auto css = translateStyleValue(*page.expression(), naming, c.unit, isClient);
    std::optional<std::string> expected = c.css;
    if (expected) {
      for (auto [mark, name] : {std::pair{"K", "k"}, std::pair{"F", "f"}}) {
        // Terminates only while keys contain neither mark; the hex colours in the table are lower
        // case for the same reason.
        std::size_t at;
        while ((at = expected->find(mark)) != std::string::npos)
          expected->replace(at, 1, page.key(origins, name));
      }
    }
    EXPECT_EQ(css, expected) << c.expression;
  }
}

TEST(ReactiveContainerTranslator, QueriesAndLengths) {
  // The page is destroyed when the lambda returns, so the result has to own its texts and values.
  auto translate = [](const std::string& expression) {
    ExprPage page("@w: 800", expression);
    VariableSet widths;
    widths.add(page.variable("w"));
    return translateContainerExpr(*page.expression(), widths);
  };
  auto condition = translate("w < 600");
  ASSERT_TRUE(condition);
  // CSS `max-width` includes its bound, so `w < 600` is written as 599.98px to leave out 600
  // itself. 599 is a whole width that meets the condition and 600 is one that does not.
  EXPECT_EQ(std::get<ContainerCondition>(*condition),
            (ContainerCondition{"max-width: 599.98px", "min-width: 600px", 599, 600}));
  auto mirrored = translate("600 > w");
  ASSERT_TRUE(mirrored);
  EXPECT_EQ(std::get<ContainerCondition>(*mirrored), std::get<ContainerCondition>(*condition));
  for (auto [expression, css] : {std::pair{"w - 32", "calc(100cqi - 32px)"}, std::pair{"w / 2", "calc(100cqi / 2)"}}) {
    auto length = translate(expression);
    ASSERT_TRUE(length && std::holds_alternative<ContainerLength>(*length)) << expression;
    EXPECT_EQ(std::get<ContainerLength>(*length).css, css);
  }
  // A product of two widths, a zero divisor and an equality test all give an empty result.
  for (const char* refused : {"w * w", "w / 0", "w == 600"}) EXPECT_FALSE(translate(refused)) << refused;
  // The addition is carried into both choices: the narrow branch is 16 + 8 = 24, and the fallback
  // for widths from 600 up is 24 + 8 = 32.
  auto ladder = translate("(w < 600 ? 16 : 24) + 8");
  ASSERT_TRUE(ladder);
  const auto& branch = std::get<ContainerBranch>(*ladder);
  EXPECT_EQ(branch.fallback, language::TovikValue(32.0));
  ASSERT_EQ(branch.branches.size(), 1u);
  EXPECT_EQ(branch.branches[0].value, language::TovikValue(24));
  EXPECT_EQ(containerPx(12.5), "12.50px");
}

}  // namespace
}  // namespace tovik::web
