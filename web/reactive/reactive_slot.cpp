/*
 * Finds the parameters in an element tree that hold a reactive expression or a bare variable, and
 * works out which other values each can take. collectReactiveSlots builds the slots; a slot keeps
 * a raw pointer to its element, so the tree must outlive it, and read and write go straight to
 * that element. The probing methods put samples into the variables an expression reads, without
 * notifying, evaluate it and keep results that differ from its present value. Restore brackets
 * each probe, so the variables hold their former values when a method returns.
 */
#include "web/reactive/reactive_slot.h"

#include <algorithm>

#include "language/elements/tovik_element.h"
#include "language/elements/tovik_object_element.h"
#include "language/expression/tovik_expression_context.h"
#include "language/variables/tovik_member_subscribe_variable.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/reactive/any_map.h"
#include "web/reactive/expr_literals.h"
#include "web/reactive/subscript_visitors.h"

namespace tovik::web {

using language::TovikValue;

namespace {

// Keys that steer the compile rather than the builder.
bool isBuilderKey(const std::string& key) { return key != "if" && key != "key" && key != "id"; }

bool contains(const std::vector<TovikValue>& values, const TovikValue& value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// A failed evaluation counts as none, so a probe can go on when the present values make the
// expression throw; a later result other than none then counts as a change.
TovikValue evaluateOrNone(language::TovikExpressionContext& expression) {
  try {
    return expression.evaluate();
  } catch (const std::exception&) {
    return {};
  }
}

// Plain variables can take a sample; member views are left at their value.
bool assignable(const VariablePtr& variable) {
  return !std::dynamic_pointer_cast<language::TovikMemberSubscribeVariable>(variable);
}

// Puts the remembered values back when the probe ends, also on a failure.
class Restore {
 public:
  // Reads the values at once, so it must be built before the first sample is set.
  explicit Restore(const std::vector<VariablePtr>& variables) {
    for (const auto& variable : variables) saved_.emplace_back(variable, variable->value());
  }
  ~Restore() {
    for (auto& [variable, value] : saved_) variable->setValueWithoutNotify(value);
  }

 private:
  std::vector<std::pair<VariablePtr, TovikValue>> saved_;
};

}  // namespace

// The kind of the present value picks the samples: a number gives 0 and 97, a text the empty text
// and "x". None says nothing about the kind, so it gets all eight: two bools, two numbers, two
// texts and two maps. A list gets no samples.
std::vector<TovikValue> samplesFor(const TovikValue& value) {
  if (value.isBool()) return {TovikValue(true), TovikValue(false)};
  if (value.isInt() || value.isReal()) return {TovikValue(std::int64_t{0}), TovikValue(std::int64_t{97})};
  if (value.isText()) return {TovikValue(std::string()), TovikValue(std::string("x"))};
  auto anyMaps = [] {
    return std::vector<TovikValue>{TovikValue(std::make_shared<AnyMap>(AnyMapAnswer::falseForAll)),
                                   TovikValue(std::make_shared<AnyMap>(AnyMapAnswer::trueForAll))};
  };
  if (value.isMap()) return anyMaps();
  if (value.isNone()) {
    std::vector<TovikValue> samples = {TovikValue(true),          TovikValue(false),
                                       TovikValue(std::int64_t{0}), TovikValue(std::int64_t{97}),
                                       TovikValue(std::string()),   TovikValue(std::string("x"))};
    for (auto& map : anyMaps()) samples.push_back(std::move(map));
    return samples;
  }
  return {};
}

void collectReactiveSlots(language::TovikElement& element, std::vector<ReactiveSlot>& out) {
  // A bare variable in a State element is not a slot, though a reactive expression there still is.
  const bool isState = element.name == std::optional<std::string>("State");
  for (auto& [key, value] : element.params) {
    // An object element's slots go in where its parameter stands, so the result runs depth first,
    // with named parameters before positional ones.
    if (auto object = value.objectAs<language::TovikObjectElement>()) {
      collectReactiveSlots(*object, out);
    } else if (auto expression = value.objectAs<language::TovikExpressionContext>()) {
      // The key filter below applies to bare variables alone: a reactive expression under "if"
      // does become a slot.
      if (expression->isReactive()) out.push_back({&element, key, -1, expression, nullptr});
    } else if (auto variable = value.objectAs<language::TovikSubscribeVariable>()) {
      if (!isState && isBuilderKey(key)) out.push_back({&element, key, -1, nullptr, variable});
    }
  }
  for (std::size_t i = 0; i < element.positional.size(); ++i) {
    const TovikValue& value = element.positional[i];
    if (auto object = value.objectAs<language::TovikObjectElement>()) {
      collectReactiveSlots(*object, out);
    } else if (auto expression = value.objectAs<language::TovikExpressionContext>()) {
      if (expression->isReactive()) out.push_back({&element, "", static_cast<int>(i), expression, nullptr});
    } else if (auto variable = value.objectAs<language::TovikSubscribeVariable>()) {
      if (!isState) out.push_back({&element, "", static_cast<int>(i), nullptr, variable});
    }
  }
}

VariableSet ReactiveSlot::reads() const {
  if (expression) return readsOf(*expression);
  VariableSet set;
  set.add(variable);
  return set;
}

TovikValue ReactiveSlot::read() const {
  // An index past the end reads as none, just like a missing key.
  if (index >= 0) return static_cast<std::size_t>(index) < element->positional.size() ? element->positional[index] : TovikValue();
  const TovikValue* found = element->params.find(key);
  return found ? *found : TovikValue();
}

void ReactiveSlot::write(const TovikValue& value) const {
  if (index >= 0) {
    // An index past the end is ignored; the list is not grown to fit it.
    if (static_cast<std::size_t>(index) < element->positional.size()) element->positional[index] = value;
  } else {
    element->params.set(key, value);
  }
}

std::vector<TovikValue> ReactiveSlot::literalValues() const {
  if (!expression) return {};
  TovikValue base = evaluateOrNone(*expression);
  std::vector<TovikValue> out;
  // If the literals are 10 and 20 and the expression now gives 10, only 20 comes back.
  for (const auto& literal : ExprLiterals::of(*expression)) {
    if (!(literal == base)) out.push_back(literal);
  }
  return out;
}

// Works in stages: each variable alone, then several together, and generic samples for subscripted
// data only if neither stage changed the result. A bare variable has nothing to evaluate and
// returns its samples directly.
std::vector<TovikValue> ReactiveSlot::perturbedValues() const {
  if (variable) return samplesFor(variable->value());
  std::vector<VariablePtr> readVariables;
  const VariableSet reads = readsOf(*expression);
  for (const auto& read : reads.items()) {
    if (assignable(read)) readVariables.push_back(read);
  }
  std::vector<TovikValue> literals = ExprLiterals::of(*expression);
  // The base has to be taken before any sample is set, since consider compares against it.
  TovikValue base = evaluateOrNone(*expression);
  std::vector<TovikValue> result;
  auto consider = [&] {
    TovikValue value;
    try {
      value = expression->evaluate();
    } catch (const std::exception&) {
      // A sample the expression cannot handle is dropped rather than recorded as none.
      return;
    }
    if (!(value == base) && !contains(result, value)) result.push_back(value);
  };
  for (const auto& read : readVariables) {
    // Restored at the end of each pass, so the next variable is probed with the others at their
    // real values.
    Restore restore({read});
    std::vector<TovikValue> candidates = samplesFor(read->value());
    // Literals reach comparisons that the samples miss: n == 3 is false for both 0 and 97 but true
    // for 3.
    for (const auto& literal : literals) {
      if (!contains(candidates, literal)) candidates.push_back(literal);
    }
    for (const auto& candidate : candidates) {
      read->setValueWithoutNotify(candidate);
      consider();
    }
  }
  // Some results need several variables to move at once: with a and b both 1, a > 50 && b > 50
  // stays false for either alone and turns true when both are 97.
  if (readVariables.size() >= 2) {
    Restore restore(readVariables);
    const TovikValue zero(std::int64_t{0}), high(std::int64_t{97});
    std::vector<std::vector<TovikValue>> combinations;
    combinations.emplace_back(readVariables.size(), zero);
    combinations.emplace_back(readVariables.size(), high);
    // One variable against all the others, both ways round. Three variables give eight
    // combinations in all, counting the two uniform ones.
    for (std::size_t i = 0; i < readVariables.size(); ++i) {
      std::vector<TovikValue> one(readVariables.size(), zero), other(readVariables.size(), high);
      one[i] = high;
      other[i] = zero;
      combinations.push_back(one);
      combinations.push_back(other);
    }
    if (readVariables.size() == 2) {
      // The pools must be built before the loop below sets samples, because they read the
      // variables' real values. The limit of 8 values keeps the pairs to 64 at most.
      auto pool = [&](const VariablePtr& read) {
        std::vector<TovikValue> values;
        for (const auto& sample : samplesFor(read->value())) {
          if ((sample.isInt() || sample.isReal()) && !contains(values, sample)) values.push_back(sample);
        }
        for (const auto& literal : literals) {
          if ((literal.isInt() || literal.isReal()) && !contains(values, literal) && values.size() < 8)
            values.push_back(literal);
        }
        return values;
      };
      for (const auto& a : pool(readVariables[0])) {
        for (const auto& b : pool(readVariables[1])) combinations.push_back({a, b});
      }
    }
    for (const auto& combination : combinations) {
      for (std::size_t i = 0; i < readVariables.size(); ++i) readVariables[i]->setValueWithoutNotify(combination[i]);
      consider();
    }
  }
  if (!result.empty()) return result;
  std::vector<VariablePtr> data;
  // Uses every variable read, member views included, since nothing is assigned here.
  for (const auto& read : reads.items()) {
    TovikValue current = read->value();
    if (current.isList() || current.isMap()) data.push_back(read);
  }
  if (data.empty() || !SubscriptOf::in(*expression, data)) return {};
  // The result of a subscript can be of any kind, so the samples for none stand in, unevaluated,
  // with the numeric literals added.
  std::vector<TovikValue> samples = samplesFor(TovikValue());
  for (const auto& literal : literals) {
    if ((literal.isInt() || literal.isReal()) && !contains(samples, literal)) samples.push_back(literal);
  }
  return samples;
}

std::vector<TovikValue> ReactiveSlot::valuesAcrossWidths(const VariableSet& widthVariables, double widestBand) const {
  if (!expression) return {};
  const VariableSet reads = readsOf(*expression);
  if (reads.empty()) return {};
  for (const auto& read : reads.items()) {
    // One variable that carries no width is enough to give up, as its value would not follow from
    // the layout.
    if (!widthVariables.contains(read.get())) return {};
  }
  TovikValue base;
  try {
    base = expression->evaluate();
  } catch (const std::exception&) {
    return {};
  }
  Restore restore(reads.items());
  std::vector<TovikValue> result;
  // With a widest band of 600 the widths are 1 and 1200. For w < 600 ? 10 : 20 at a present width
  // of 800, only 10 is returned, as 20 is the base. Whole widths are passed as integers.
  for (double width : {1.0, 2 * widestBand}) {
    const TovikValue sample = width == static_cast<double>(static_cast<std::int64_t>(width))
                                  ? TovikValue(static_cast<std::int64_t>(width))
                                  : TovikValue(width);
    for (const auto& read : reads.items()) read->setValueWithoutNotify(sample);
    TovikValue value;
    try {
      value = expression->evaluate();
    } catch (const std::exception&) {
      continue;
    }
    if (!(value == base) && !contains(result, value)) result.push_back(value);
  }
  return result;
}

}  // namespace tovik::web
