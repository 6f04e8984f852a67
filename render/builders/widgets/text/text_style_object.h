#pragma once

#include <optional>
#include <string>

#include "render/pipeline/params/tovik_params.h"
#include "render/values/tovik_value_parser.h"

namespace tovik::render {

// A style attribute of an element read as its object, with what the parser cannot read reported
// against the element under "<attribute>.<entry>".
class TovikStyleObjectReader {
 public:
  TovikStyleObjectReader(const TovikParams& params, std::string attribute);
  TovikStyleObjectReader(const TovikStyleObjectReader&) = delete;
  TovikStyleObjectReader& operator=(const TovikStyleObjectReader&) = delete;

  // None when the attribute is absent or holds no object.
  const std::optional<TovikValueObject>& object() const { return object_; }
  std::optional<TovikTextStyle> parsedStyle() const;
  // The object's `textTransform` as a text, or none.
  std::optional<std::string> transformWord() const;

 private:
  TovikValueReportFunction report_;
  std::optional<TovikValueObject> object_;
};

}  // namespace tovik::render
