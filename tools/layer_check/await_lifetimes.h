#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace tovik::layers {

// What a coroutine reads after it first waits may have ended while it waited: its caller's
// referents, its closure, its object. Reported, for each coroutine (a body holding co_await):
//  - a parameter taken by reference, pointer or view (`string_view`, `span`) read after a wait,
//    unless every use of the function's name in the sources is a call its caller waits for
//    (`co_await f(x)`, or `Future<T> named = f(x);` awaited later with `x` a name the caller
//    holds, read from no member of the caller's object), or the parameter is an event loop;
//  - a capture of a coroutine lambda read after a wait (captures live in the closure, which the
//    caller may free as the first wait begins), and a default capture (`[&]`, `[=]`) at all;
//  - a member (a name ending in `_`, or `this`) read after a wait with no lifetime check between:
//    an `if` on a token held in the frame (`alive.ended()`, `weak.lock()`, `life->disposed`, a
//    local made by `lock()`) that leaves the coroutine, or that guards the read; none is needed
//    when the frame holds its object from before its first wait (`shared_from_this()`). Member coroutines
//    of an owner that names its own promise (a `std::coroutine_traits<…, Owner&, …>`
//    specialisation) are covered by it, its const ones only by a `const Owner&` one.
// A read after a wait counts when it follows the wait's operand, or sits in a loop that waits.
// A comment `survives-wait(name, …): why` in the coroutine or just above it accepts those names
// (`this` for its members; above a class, for all its member coroutines). Limits: it reads text, not types:
// members are found by the `_` convention, overloads and same-named functions are one name, a jump past a
// check is not seen.
struct AwaitLifetime {
  std::string file;  // relative to the source root
  int line = 0;      // of the read
  int waitLine = 0;  // of the wait it follows
  std::string function;
  std::string name;
  std::string kind;
};

// Classes whose member coroutines need no lifetime check: those that take an owner-bound promise
// (their const ones as `const Name`, when a specialisation names `const Name&`), and those a
// `survives-wait(this): why` comment just above the class says outlive every wait of theirs.
struct CoveredClasses {
  std::set<std::string> ownerBound;
  std::set<std::string> kept;
};
CoveredClasses coveredClasses(const std::string& text);

std::vector<AwaitLifetime> findAwaitLifetimes(const std::string& file, const std::string& text,
                                              const CoveredClasses& covered = {});
std::vector<AwaitLifetime> findAwaitLifetimes(const std::filesystem::path& sourceRoot);

std::string describe(const AwaitLifetime& found);

}  // namespace tovik::layers
