#pragma once

#include <memory>
#include <vector>

#include "quillon/editing/text_editing_controller.h"
#include "quillon/focus/focus_node.h"
#include "render/builders/widgets/text_input/tovik_bound_text_field.h"
#include "render/pipeline/builders/tovik_element_builder.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::render {

// "TextField": the material-style text field, plain when it needs nothing more, else with its
// own or a bound controller, and with key bindings, submit on Enter, input-controller
// registration and focus and token publishing when asked.
class TovikTextFieldBuilder : public TovikMultiWidgetBuilder {
 public:
  TovikTextFieldBuilder() : TovikMultiWidgetBuilder("TextField") {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;

  // The toolkit field from the attributes. Without a controller the field keeps its own text
  // and carries the element's key.
  quillon::ViewRef buildField(const TovikParams& params, const std::vector<language::TovikElementPtr>& children,
                              const std::shared_ptr<quillon::TextEditingController>& controller,
                              const TovikTextWriteBack& writeBack,
                              const std::shared_ptr<quillon::FocusNode>& focusNode) const;
};

}  // namespace tovik::render
