#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tovik::project {

// A positional argument of a rule as written in markup: a number or a text.
using ValidatorArgument = std::variant<double, std::string>;
// The current values of a form's fields, as text (absent when a field has no value).
using FormFieldValues = std::map<std::string, std::optional<std::string>>;

// One rule of the form field validator catalogue.
struct TovikValidator {
  using Check = std::optional<std::string> (*)(const std::optional<std::string>& value,
                                               const std::vector<ValidatorArgument>& arguments,
                                               const FormFieldValues& form);

  std::string_view name;
  int argumentCount = 0;
  std::string_view defaultMessage;
  bool skipsBlank = false;
  // Absent when the value passes, else the message. A blank value passes the rules that skip
  // blanks without being checked.
  Check check = nullptr;
  // The browser expression over v (value), a (arguments) and f (form values), true when the
  // value passes; the web page compiler embeds it.
  std::string_view scriptCheck;
};

// The eleven rules in catalogue order.
const std::vector<TovikValidator>& validatorCatalogue();
const TovikValidator* findValidator(std::string_view name);
std::vector<std::string> validatorNames();

}  // namespace tovik::project
