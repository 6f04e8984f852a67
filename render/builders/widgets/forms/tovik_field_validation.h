#pragma once

#include <functional>
#include <optional>
#include <string>

#include "project/validators/tovik_validator.h"
#include "render/values/validators/tovik_field_validators.h"

namespace tovik::render {

// Checks a field's text against its written rules: the "No such validator" text when a rule
// name is unknown, else the first rule's error in written order, else none. The form's values
// are asked for at most once, and only when a `match` rule needs them.
std::optional<std::string> tovikValidateField(const TovikFieldValidators& validators,
                                              const std::optional<std::string>& text,
                                              const std::function<project::FormFieldValues()>& formValues);

}  // namespace tovik::render
