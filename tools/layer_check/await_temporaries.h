#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tovik::layers {

// g++ 12 destroys some temporaries of an expression holding a co_await twice (or frees them
// before their last use). Found by small programs under the address checker:
//  - an aggregate built with an initializer anywhere in that full expression: a lambda with a
//    capture by copy (its closure is such an aggregate), `Options{x}`, `f({a, b})`;
//  - a conditional operator inside the awaited operand, unless both its branches are plain names
//    (`co_await (c ? make() : other())`, `co_await f(c ? A() : b)`).
// Sound, and not reported: class temporaries built by a constructor (`f(std::string("x"))`), empty
// braces, lambdas capturing only by reference or `this`, the awaited future itself a temporary,
// `(co_await x).field`, `f(co_await x)`, `co_await x != y`, a `for` range, `co_return co_await`.
struct AwaitTemporary {
  std::string file;  // relative to the source root
  int line = 0;
  std::string what;
};

std::vector<AwaitTemporary> findAwaitTemporaries(const std::string& file, const std::string& text);
std::vector<AwaitTemporary> findAwaitTemporaries(const std::filesystem::path& sourceRoot);

std::string describe(const AwaitTemporary& found);

}  // namespace tovik::layers
