/*
 * Builds an iOS-style text field through one shared function, either standing alone or bound to a
 * variable. Without a notifier for `value` the field is made at once, with neither controller nor
 * write-back. With one, a bound view is returned instead, and its state calls the same function on
 * each build, supplying the controller and the write-back it owns.
 */
#include "render/builders/widgets/text_input/tovik_cupertino_text_field_builder.h"

#include "quillon/cupertino/cupertino_text_field.h"
#include "render/builders/widgets/buttons/tovik_button_attributes.h"
#include "render/builders/widgets/selection/tovik_selection_callbacks.h"
#include "render/builders/widgets/text_input/tovik_bound_text_field.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_table_params.h"
#include "render/values/tovik_value_parser.h"
#include "render/builders/widgets/text/param_rows.h"

namespace tovik::render {
namespace {

// The iOS-style twin of the bound material field: the same binding, its own kind of view.
class BoundCupertinoTextField : public TovikBoundTextField {
 public:
  using TovikBoundTextField::TovikBoundTextField;
};

quillon::ViewRef buildField(const TovikParams& params, const TovikParamTable& table,
                            const std::shared_ptr<quillon::TextEditingController>& controller,
                            const TovikTextWriteBack& writeBack) {
  // The key goes on the field only when it stands alone. A bound field sits inside a view that
  // already carries the key, and the same key would otherwise be used twice.
  auto field = std::make_shared<quillon::CupertinoTextField>(controller ? nullptr : params.getWidgetKey());
  field->controller = controller;
  field->placeholder = tovikTableGet<std::optional<std::string>>(params, table, "placeholder");
  // Falls back to 6 on every side when no padding could be read. The table row has no default for
  // this, only a summary naming the number, so the two must be changed together.
  field->padding = tovikReadObjectAttribute(params, "padding", "EdgeInsets", [](const TovikValueObject& o) {
                     return TovikValueParser::parseEdgeInsets(o);
                   }).value_or(quillon::EdgeInsets::all(6));
  if (auto style = tovikReadObjectAttribute(params, "style", "TextStyle", TovikValueParser::parseTextStyle))
    field->style = style->style;
  field->obscureText = tovikTableGet<bool>(params, table, "obscureText");
  field->readOnly = tovikTableGet<bool>(params, table, "readOnly");
  field->autofocus = tovikTableGet<bool>(params, table, "autofocus");
  field->maxLines = tovikTableGet<int>(params, table, "maxLines");
  field->maxLength = tovikTableGet<std::optional<int>>(params, table, "maxLength");
  auto onChanged = tovikTextCallback(params, "onChanged");
  if (writeBack) {
    // The variable is written before the document's handler runs. When "a" is edited to "ab", the
    // variable already holds "ab" by the time `onChanged` is called with "ab". Both functions are
    // captured by value because they are called long after this function has returned.
    field->onChanged = [writeBack, onChanged](const std::string& text) {
      writeBack(text);
      if (onChanged) onChanged(text);
    };
  } else {
    // With nothing bound, the document's handler is the field's only one, and it may be empty.
    field->onChanged = onChanged;
  }
  field->onSubmitted = tovikTextCallback(params, "onSubmitted");
  return field;
}

}  // namespace

quillon::ViewRef TovikCupertinoTextFieldBuilder::build(const TovikParamsPtr& params,
                                                       const quillon::ViewRef&) const {
  const TovikParamTable* table = paramTable();
  // The notifier alone decides between the two forms: none means the field keeps its own text.
  TovikValueNotifierPtr notifier = params->getValueNotifier("value", "String");
  if (!notifier) return buildField(*params, *table, nullptr, nullptr);
  // The lambda runs later, whenever the bound view builds. It holds the shared `params` by value
  // to keep them alive until then, while the plain `table` pointer relies on the table being
  // static.
  return std::make_shared<BoundCupertinoTextField>(
      notifier,
      [params, table](const std::shared_ptr<quillon::TextEditingController>& controller,
                      const TovikTextWriteBack& writeBack) {
        return buildField(*params, *table, controller, writeBack);
      },
      params->getWidgetKey());
}

const TovikParamTable* TovikCupertinoTextFieldBuilder::paramTable() const {
  // Must stay static, because bound views keep a pointer to it after `build` returns. `maxLines`
  // has a default and is read as a plain int, whereas `maxLength` has none and may be absent.
  static const TovikParamTable table{
      "An iOS-style text field; a variable in `value` is bound two ways.",
      {
          tovikNamedParam("value", "String?", "The bound text: a variable or an expression."),
          tovikNamedParam("placeholder", "String?", "Grey text shown while the field is empty."),
          tovikNamedParam("padding", "EdgeInsets?", "Space around the text; absent: 6 on every side."),
          tovikNamedParam("style", "TextStyle?", "Style of the text."),
          tovikNamedParam("obscureText", "bool", "Whether the text is hidden behind dots.", "false"),
          tovikNamedParam("readOnly", "bool", "Whether the text cannot be changed.", "false"),
          tovikNamedParam("autofocus", "bool", "Whether the field takes the focus when shown.", "false"),
          tovikNamedParam("maxLines", "int", "Most lines shown.", "1"),
          tovikNamedParam("maxLength", "int?", "Most characters accepted."),
          tovikNamedParam("onChanged", "Function?", "Called with `value`, the new text, after each edit."),
          tovikNamedParam("onSubmitted", "Function?", "Called with `value`, the text, when the user submits."),
      },
      {},
      false};
  return &table;
}

}  // namespace tovik::render
