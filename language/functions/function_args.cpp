/*
 * Gives the built-in functions one way to read their arguments. The argument map uses 0-based
 * integers as keys for positional arguments, and at() turns a missing one into a shared none so
 * that callers need no null check. The list, map and callback readers build on it: absent or none
 * is accepted silently, while another type is reported and replaced by an empty or null result.
 */
#include "language/functions/function_args.h"

#include "language/expression/tovik_expression_context.h"

namespace tovik::language::args {

namespace {
// Returned by reference from at(), so it has to outlive the calls; hence a constant of the file
// and not a local.
const TovikValue kNone;
}

const TovikValue& at(const TovikMap& args, int position) {
  const TovikValue* found = args.find(TovikValue(position));
  return found ? *found : kNone;
}

// Tells an argument given as none from one not given at all, a difference that at() hides.
bool passed(const TovikMap& args, int position) { return args.contains(TovikValue(position)); }

int positionalCount(const TovikMap& args) {
  // Counting stops at the first gap: with positions 0, 1 and 3 present the result is 2.
  int count = 0;
  while (passed(args, count)) ++count;
  return count;
}

void report(const std::string& function, const std::string& message) {
  TovikExpressionContext::reportArgumentDegraded(function, message);
}

const TovikList& emptyList() {
  // One const instance can be handed out by reference as often as needed, because nobody can
  // change it through that reference.
  static const TovikList empty;
  return empty;
}

const TovikMap& emptyMap() {
  static const TovikMap empty;
  return empty;
}

const TovikList& listRule(const TovikMap& args, const std::string& function) {
  const TovikValue& value = at(args, 0);
  if (value.isList()) return *value.asList();
  if (!value.isNone())
    report(function, "argument 1 must be a list, got " + tovikTypeName(value) + " — the original was dropped");
  return emptyList();
}

const TovikMap& mapRule(const TovikMap& args, const std::string& function) {
  const TovikValue& value = at(args, 0);
  if (value.isMap()) return *value.asMap();
  if (!value.isNone())
    report(function, "argument 1 must be a map, got " + tovikTypeName(value) + " — the original was dropped");
  return emptyMap();
}

TovikCallbackVariablePtr callback(const TovikMap& args, int position, const std::string& function) {
  const TovikValue& value = at(args, position);
  if (auto cb = value.objectAs<TovikCallbackVariable>()) return cb;
  if (!value.isNone())
    report(function, "argument " + std::to_string(position + 1) + " must be a callback `(x){…}`, got " +
                         tovikTypeName(value) + " — returned nothing");
  return nullptr;
}

}  // namespace tovik::language::args
