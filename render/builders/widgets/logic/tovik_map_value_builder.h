#pragma once

#include <string>
#include <utility>
#include <vector>

#include "language/values/tovik_value.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "quillon/views/stateful_view.h"
#include "render/builders/widgets/logic/tovik_data_element_builder.h"

namespace tovik::render {

// `MapValue`: looks its input up in a table written in the element and writes the result into a variable.
TOVIK_DATA_ELEMENT_BUILDER(TovikMapValueBuilder, "MapValue");

class TovikMapValueWidget : public quillon::StatefulView {
 public:
  using Table = std::vector<std::pair<std::string, language::TovikValue>>;
  explicit TovikMapValueWidget(quillon::KeyRef key) : StatefulView(std::move(key)) {}

  language::TovikValue input;
  language::TovikSubscribeVariablePtr inputVariable;
  Table table;
  language::TovikValue defaultValue;
  language::TovikSubscribeVariablePtr target;
  quillon::ViewRef child;

  // The table's value for the input's text form; the default for a missing key or a none value.
  language::TovikValue lookUp(const language::TovikValue& current) const;
  std::unique_ptr<quillon::State> createState() const override;
};

}  // namespace tovik::render
