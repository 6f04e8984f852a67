#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "language/values/tovik_value.h"
#include "quillon/foundation/color.h"

namespace tovik::language {
class TovikElement;
}

namespace tovik::render {

using language::TovikValue;

// Receives a key whose value could not be read as the asked type (key, expected type text, value got).
using TovikValueReportFunction =
    std::function<void(const std::string& key, const std::string& expected, const TovikValue& got)>;

// Read access to one object parameter (a `#name` line) for the value parsers: positional values,
// named entries, and typed reads that fall back to a default and report what they could not read.
class TovikValueObject {
 public:
  explicit TovikValueObject(const language::TovikElement& element,
                            const TovikValueReportFunction* report = nullptr)
      : element_(&element), report_(report) {}

  // The object held by a value, when it holds an object parameter.
  static std::optional<TovikValueObject> of(const TovikValue& value,
                                            const TovikValueReportFunction* report = nullptr);

  std::size_t positionalCount() const;
  TovikValue positional(std::size_t index) const;
  TovikValue named(const std::string& key) const;
  bool has(const std::string& key) const { return !named(key).isNone(); }
  // The named entries' keys in the order written.
  std::vector<std::string> namedKeys() const;

  // Positional 0 when it is a text.
  std::optional<std::string> kindWord() const;

  // A number, or a text that reads as one; absent gives the default, anything else is reported.
  double getReal(const std::string& key, double absent) const;
  std::optional<double> getOptionalReal(const std::string& key) const;
  double positionalReal(std::size_t index, double absent) const;
  std::optional<std::string> getText(const std::string& key) const;
  // A truth value, or the text "true" or "false".
  bool getBool(const std::string& key, bool absent) const;
  // An integer, or a real or text that reads as a whole number.
  std::optional<std::int64_t> getOptionalInt(const std::string& key) const;
  // The runtime scope key of the document the object belongs to.
  std::optional<std::string> scopeKey() const;
  // A nested object; a present value that is not one is reported and counts as absent.
  std::optional<TovikValueObject> getObject(const std::string& key) const;
  // A colour as a colour attribute reads one: absent gives `absent`, unreadable is reported and transparent.
  quillon::Color getColor(const std::string& key, quillon::Color absent) const;
  std::optional<quillon::Color> getOptionalColor(const std::string& key) const;
  quillon::Color colorOf(const TovikValue& value, const std::string& key) const;

  void report(const std::string& key, const std::string& expected, const TovikValue& got) const;
  const TovikValueReportFunction* reporter() const { return report_; }
  const language::TovikElement& element() const { return *element_; }

 private:
  const language::TovikElement* element_;
  const TovikValueReportFunction* report_;
};

// A number, or a text that reads as a decimal number.
std::optional<double> tovikReadReal(const TovikValue& value);

}  // namespace tovik::render
