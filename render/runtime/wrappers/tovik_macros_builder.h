#pragma once

#include <memory>
#include <optional>
#include <string>

#include "language/elements/tovik_ordered_map.h"
#include "language/elements/tovik_single_child_element.h"
#include "language/values/tovik_value.h"
#include "quillon/views/stateful_view.h"

namespace tovik::render {

using TovikMacrosArguments = language::TovikOrderedMap<std::string, language::TovikValue>;

// One expansion of a macro definition with a map of arguments. When only the values of
// variable arguments (`TovikVariable`) change, the expansion stays and the new values are
// written into its variables after the frame.
class TovikMacrosBuilder : public quillon::StatefulView {
 public:
  TovikMacrosBuilder(std::shared_ptr<language::TovikMacrosElement> macrosTemplate, TovikMacrosArguments arguments,
                     std::optional<std::string> childName = std::nullopt, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)),
        macrosTemplate(std::move(macrosTemplate)),
        arguments(std::move(arguments)),
        childName(std::move(childName)) {}

  std::shared_ptr<language::TovikMacrosElement> macrosTemplate;
  TovikMacrosArguments arguments;
  // When given, an empty element of that name marks the innermost point of the expansion.
  std::optional<std::string> childName;

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "TovikMacrosBuilder"; }
};

}  // namespace tovik::render
