#pragma once

#include <string>

#include "quillon/views/element.h"

namespace tovik::render {

// Raised by a text form field when its form saves it with a non-empty text.
struct TovikFormSaveActionIntent {
  std::string field;
  std::string value;
  bool operator==(const TovikFormSaveActionIntent&) const = default;

  // Hands the intent to the nearest form above `context`; nothing when there is none.
  static void invoke(quillon::BuildContext& context, const std::string& field, const std::string& value);
};

// Raised by a text form field when its form saves it with an empty or absent text.
struct TovikFormClearActionIntent {
  std::string field;
  bool operator==(const TovikFormClearActionIntent&) const = default;

  static void invoke(quillon::BuildContext& context, const std::string& field);
};

// Raised by a control that submits the enclosing form (validate, save, then "form:submit").
struct TovikFormSubmitActionIntent {
  bool operator==(const TovikFormSubmitActionIntent&) const = default;

  static void invoke(quillon::BuildContext& context);
};

}  // namespace tovik::render
