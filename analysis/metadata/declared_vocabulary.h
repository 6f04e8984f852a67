#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/metadata/builder_type.h"

namespace tovik::analysis {

// The vocabulary as builders declare it in code: one parameter table per builder, the same table
// its parameter reading uses. The metadata generator turns it into metadata documents.

struct DeclaredParam;

// One form a parameter's value may take: a tag (first letter lower-case, "solid") or a value type
// (first letter upper-case, "TovikParams").
struct DeclaredVariant {
  std::string tagOrType;
  std::vector<std::string> allowedValues;
  std::vector<DeclaredParam> params;

  friend bool operator==(const DeclaredVariant&, const DeclaredVariant&);
};

// A named parameter, or a positional argument when `name` is empty.
struct DeclaredParam {
  std::string name;
  // The argument's position; arguments without one are numbered in declaration order.
  std::optional<std::int64_t> index;
  // "double", "Color", "String?" (a trailing "?" marks an optional value).
  std::string type;
  std::optional<std::string> defaultValue;
  std::vector<std::string> allowedValues;
  std::vector<DeclaredVariant> variants;
  // The fields of an object parameter.
  std::vector<DeclaredParam> params;
  // One line for completion and hover.
  std::string summary;
  // The runtime version that introduced the parameter; none: always there.
  std::optional<std::int64_t> since;
  // The parameter takes the variable the element writes into.
  bool output = false;

  friend bool operator==(const DeclaredParam&, const DeclaredParam&) = default;
};

struct DeclaredChildSlot {
  // None: the unnamed child slot.
  std::optional<std::string> name;
  bool required = false;

  friend bool operator==(const DeclaredChildSlot&, const DeclaredChildSlot&) = default;
};

struct DeclaredBuilder {
  std::string name;
  BuilderType type = BuilderType::widget;
  std::string summary;
  std::vector<DeclaredParam> params;
  std::vector<DeclaredChildSlot> childSlots;
  // Accepts parameters it does not declare.
  bool dynamicParams = false;
  // What the layout checks need to know of the element: it holds variants, is a sliver, makes a
  // viewport of its own, or hands navigation to its children; and the version it came in.
  bool variantContainer = false;
  bool sliver = false;
  bool viewport = false;
  bool navigationSource = false;
  std::optional<std::int64_t> since;

  friend bool operator==(const DeclaredBuilder&, const DeclaredBuilder&) = default;
};

// A value type that parameters may name, with its own table.
struct DeclaredValueType {
  std::string name;
  std::string summary;
  std::vector<std::string> allowedValues;
  std::vector<DeclaredParam> params;

  friend bool operator==(const DeclaredValueType&, const DeclaredValueType&) = default;
};

struct DeclaredVocabulary {
  std::vector<DeclaredBuilder> builders;
  std::vector<DeclaredValueType> valueTypes;

  friend bool operator==(const DeclaredVocabulary&, const DeclaredVocabulary&) = default;
};

}  // namespace tovik::analysis
