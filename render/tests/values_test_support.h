#pragma once

#include <gtest/gtest.h>

#include <string>

#include "language/elements/tovik_element.h"
#include "language/elements/tovik_root_element.h"
#include "language/parser/tovik_element_parser.h"
#include "render/values/tovik_value_parser.h"

namespace tovik::render::testing {

// Parses `Box` with the given indented lines and keeps the document alive for the objects read from it.
struct ValuesDocument {
  explicit ValuesDocument(const std::string& body) {
    root = language::TovikElementParser::fromString("Box\n" + body);
    box = root->childElements().at(0);
    box->setMountedToWidgetTree();
  }
  TovikValue attribute(const std::string& key) const {
    const TovikValue* found = box->params.find(key);
    return found ? *found : TovikValue();
  }
  TovikValueObject object(const std::string& key, const TovikValueReportFunction* report = nullptr) const {
    auto object = TovikValueObject::of(attribute(key), report);
    if (!object) throw std::runtime_error("no object parameter " + key);
    return *object;
  }
  language::TovikRootElementPtr root;
  language::TovikElementPtr box;
};

// An object parameter of one line, such as "#padding all 8".
inline ValuesDocument objectLine(const std::string& line) { return ValuesDocument("  " + line + "\n"); }

}  // namespace tovik::render::testing
