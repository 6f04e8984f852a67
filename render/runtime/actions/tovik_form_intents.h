#pragma once

#include <string>

namespace tovik::render {

// Raised by a text form field when its form saves it with a non-empty text.
struct TovikFormSaveActionIntent {
  std::string field;
  std::string value;
};

// Raised by a text form field when its form saves it with an empty or absent text.
struct TovikFormClearActionIntent {
  std::string field;
};

// Raised by a control that submits the enclosing form (validate, save, then "form:submit").
struct TovikFormSubmitActionIntent {};

}  // namespace tovik::render
