#pragma once

// Two passes that shorten the run of one-line statements at the end of a page script without
// changing what it does: equal effects on several elements become one effect over all of
// them, and statements of one shape become calls of one generated function.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tovik::web {

// What a fannable effect sets: one property kind of one element from one value.
struct EffectFan {
  std::string elementId;  // "r" + idNumber
  std::string property;   // "text", "attr:" + name or "style:" + property
  std::string value;
  bool operator==(const EffectFan&) const = default;
};

struct Effect {
  std::vector<std::string> keys;
  std::string body;
  std::optional<EffectFan> fan;
  bool operator==(const Effect&) const = default;
};

std::string plainEffect(const Effect& effect);
std::string fannedEffect(const Effect& effect, const std::vector<std::string>& ids);

struct FanOut {
  std::vector<std::string> kinds;  // "text", "attr", "style", in order of first use
  std::vector<std::string> statements;
};
FanOut fanOutEffects(const std::vector<Effect>& effects);
// The browser functions the fanned effects call.
std::string fanRuntime(const std::vector<std::string>& kinds);

struct HoistedShapes {
  std::vector<std::string> functions;
  std::vector<std::string> statements;
};
HoistedShapes hoistShapes(const std::vector<std::string>& statements);

}  // namespace tovik::web
