#pragma once

// What an expression needs from the element it is prepared against. The element tree
// implements these; expressions never see the element type itself.

#include <cstddef>
#include <string>

#include "language/values/tovik_value.h"

namespace tovik::language {

// An object parameter as a subscript target: positional values by index, named ones by name.
// A host object itself, so an element carries one table pointer for it and its scope.
class TovikSubscriptTarget : public TovikObject {
 public:
  virtual std::size_t positionalCount() const = 0;
  virtual TovikValue positionalAt(std::size_t index) const = 0;
  // The named value, or none when absent.
  virtual TovikValue namedValue(const std::string& name) const = 0;
};

// A scope is a subscript target too, for the same reason: one that is not an element (a test's
// or a tool's) holds no values of its own.
class TovikExpressionScope : public TovikSubscriptTarget {
 public:
  // Variable lookup through the enclosing elements and the resolvers; none when nothing is found.
  virtual TovikValue getVariableValue(const std::string& name) = 0;
  // Whether an enclosing element declares the name (resolvers not consulted).
  virtual bool hasVariable(const std::string& name) = 0;
  // One value token to its typed value: quoted text, number, duration, true/false/null, or the
  // token itself. Throws for a malformed number such as "1.5s".
  virtual TovikValue parseStringValue(const std::string& token) = 0;
  // The long form of a name in an abbreviated document; the name itself otherwise.
  virtual std::string expandName(const std::string& name) { return name; }

  std::string typeName() const override { return "TovikExpressionScope"; }
  std::size_t positionalCount() const override { return 0; }
  TovikValue positionalAt(std::size_t) const override { return {}; }
  TovikValue namedValue(const std::string&) const override { return {}; }
};

}  // namespace tovik::language
