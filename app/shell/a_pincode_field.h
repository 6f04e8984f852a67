#pragma once

#include <memory>
#include <string>

#include "quillon/views/stateful_view.h"

namespace tovik::language {
class TovikMacrosElement;
}

namespace tovik::app {

// An entry field for a numeric code of fixed length: one hidden digits-only text field, shown
// as `length` copies of the document's cell macro. A full code submits the enclosing form.
class APincodeField : public quillon::StatefulView {
 public:
  APincodeField(std::string name, int length, bool enabled, std::shared_ptr<language::TovikMacrosElement> cellTemplate,
                quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)),
        name(std::move(name)),
        length(length),
        enabled(enabled),
        cellTemplate(std::move(cellTemplate)) {}

  std::string name;
  int length;
  bool enabled;
  std::shared_ptr<language::TovikMacrosElement> cellTemplate;

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "APincodeField"; }
};

}  // namespace tovik::app
