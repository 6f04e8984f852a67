#pragma once

#include <string>
#include <vector>

#include "project/validators/tovik_validator.h"

namespace tovik::render {

// One written rule: the catalogue entry and its arguments as written.
struct TovikFieldRule {
  const project::TovikValidator* validator = nullptr;
  std::vector<project::ValidatorArgument> args;
  bool operator==(const TovikFieldRule&) const = default;
};

// The rules of a `validators` object in written order, and the names that match no validator.
struct TovikFieldValidators {
  std::vector<TovikFieldRule> rules;
  std::vector<std::string> unrecognisedNames;
  bool operator==(const TovikFieldValidators&) const = default;
};

}  // namespace tovik::render
