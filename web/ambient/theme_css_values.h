#pragma once

// Theme file values written into the theme's style sheet. A theme comes with the project, which
// can come from anyone, so a value is taken only in a form the style layer understands and a
// name only as an identifier; anything else is left out and reported.

#include <optional>
#include <string>
#include <vector>

#include "base/json/json_fwd.h"
#include "web/compile_warning.h"

namespace tovik::web {

class ThemeCssValues {
 public:
  // A custom property name part: letters, digits, "-", "_" and non-ASCII characters.
  std::optional<std::string> name(const std::string& section, const std::string& name);
  // A colour as the element styles read one.
  std::optional<std::string> color(const std::string& property, const base::Json& value);
  // A number in px, or a length text.
  std::optional<std::string> length(const std::string& property, const base::Json& value);
  // A number, or one word such as "bold" or "normal".
  std::optional<std::string> word(const std::string& property, const base::Json& value);

  const std::vector<CompileWarning>& warnings() const { return warnings_; }

 private:
  std::nullopt_t warn_(const std::string& message);
  std::nullopt_t refuse_(const std::string& property, const base::Json& value);

  std::vector<CompileWarning> warnings_;
};

}  // namespace tovik::web
