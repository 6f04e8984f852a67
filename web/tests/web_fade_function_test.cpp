/*
 * Checks how a web replacement for the language's fade function treats colours, and how
 * withWebFunctions swaps it in for the time of a callback. The first test wraps the built-in
 * function directly. The second goes through the function registry that TovikExpressionContext
 * exposes, so both register the built-ins before looking up "fade".
 */
#include "web/compile/web_fade_function.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "language/expression/tovik_expression_context.h"
#include "language/functions/builtin_functions.h"

namespace tovik::web {
namespace {

using language::TovikExpressionContext;
using language::TovikValue;

// Calls the function with positional arguments under the integer keys 0 and 1. A none alpha leaves
// key 1 unset, so the callee sees a missing argument, not an empty one.
TovikValue fadeOf(const language::TovikExpressionFunction& fade, TovikValue colour, TovikValue alpha = {}) {
  language::TovikMap args;
  args.set(TovikValue(0), std::move(colour));
  if (!alpha.isNone()) args.set(TovikValue(1), std::move(alpha));
  return fade.call(args);
}

TEST(WebFade, CssVariablesBecomeColorMix) {
  language::registerBuiltinExpressionFunctions();
  auto builtin = TovikExpressionContext::getFunction("fade");
  ASSERT_NE(builtin, nullptr);
  WebFadeFunction fade(builtin);
  EXPECT_TRUE(fadeOf(fade, TovikValue("var(--c)"), TovikValue(0.25)) ==
              TovikValue("color-mix(in srgb, var(--c) 25%, transparent)"));
  // The leading space must be trimmed, and the omitted alpha counts as 1, giving 100%.
  EXPECT_TRUE(fadeOf(fade, TovikValue(" var(--c)")) ==
              TovikValue("color-mix(in srgb, var(--c) 100%, transparent)"));
  // Alpha is clamped to 0..1 before it becomes a percentage: 2 gives 100% and -1 gives 0%.
  EXPECT_TRUE(fadeOf(fade, TovikValue("var(--c)"), TovikValue(2)) ==
              TovikValue("color-mix(in srgb, var(--c) 100%, transparent)"));
  EXPECT_TRUE(fadeOf(fade, TovikValue("var(--c)"), TovikValue(-1)) ==
              TovikValue("color-mix(in srgb, var(--c) 0%, transparent)"));
  // Other colours behave exactly as the language's own fade.
  EXPECT_TRUE(fadeOf(fade, TovikValue("#336699"), TovikValue(0.5))
                  .identical(fadeOf(*builtin, TovikValue("#336699"), TovikValue(0.5))));
}

TEST(WebFade, TheRegisteredFadeComesBackAfterAFailure) {
  language::registerBuiltinExpressionFunctions();
  auto before = TovikExpressionContext::getFunction("fade");
  EXPECT_THROW(withWebFunctions([] {
                 EXPECT_EQ(TovikExpressionContext::getFunction("fade")->className(), "_WebFadeFunction");
                 throw std::runtime_error("compile failed");
               }),
               std::runtime_error);
  // Pointer equality shows that the same function object is back, not merely an equal one.
  EXPECT_EQ(TovikExpressionContext::getFunction("fade"), before);
}

}  // namespace
}  // namespace tovik::web
