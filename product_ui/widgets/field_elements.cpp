/*
 * Turns the parameters of three document elements into the studio's toggle, colour swatch and
 * numeric stepper. Each `build` reads the main value, replaces missing input with a default, wraps
 * the document's callbacks as C++ functions and returns a new control. Each `paramTable` describes
 * the same parameters through `fieldTable`. Defaults are written separately in the two places, so
 * a change to one in `build` must be repeated in its table.
 */
#include "product_ui/widgets/field_elements.h"

#include <cmath>

#include "editor_ui/controls/tovik_stepper.h"
#include "editor_ui/controls/tovik_swatch_field.h"
#include "editor_ui/controls/tovik_toggle.h"
#include "language/variables/tovik_callback_variable.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::product_ui {
namespace {

using render::TovikParams;

// The first positional value when there is one, else the named attribute.
template <class T>
std::optional<T> mainValue(const TovikParams& params) {
  // A positional value wins over the named one: with a positional true and a "value" of false, the
  // result is true. An explicit none in the first position counts as absent and lets "value"
  // through.
  if (!params[0].isNone()) return params.get<std::optional<T>>(0);
  return params.get<std::optional<T>>("value");
}

// A function calling the document's callback with one named "value", or none.
template <class T>
std::function<void(T)> valueCallback(const TovikParams& params, const char* name) {
  // The adapter lambda describes how to wrap a document callback once one is found under `name`.
  // With no callback the result is an empty function, so callers either pass it through
  // `orNothing` or assign it to an optional hook.
  return params.getCallback<std::function<void(T)>>(
      name, [](const language::TovikCallbackVariablePtr& callback) -> std::function<void(T)> {
        // The callback is captured by value, so the control's function keeps its own hold on it
        // after `build` has returned and the parameters are gone.
        return [callback](T value) {
          // A fresh argument map is made for each call, so a document that keeps or alters the map
          // it received does not affect the next call.
          auto arguments = std::make_shared<language::TovikMap>();
          arguments->set(language::TovikValue("value"), language::TovikValue(value));
          callback->call(arguments);
        };
      });
}

// Calling an empty `std::function` throws `std::bad_function_call`. A do-nothing function in its
// place lets the control call its change handler without checking it.
template <class T>
std::function<void(T)> orNothing(std::function<void(T)> callback) {
  return callback ? callback : [](T) {};
}

// Turns NaN and both infinities into "not given", so the caller's `value_or` applies to them as
// well. Zero and negative numbers pass unchanged: an infinite step becomes 1, but a step of 0
// stays 0.
std::optional<double> finite(std::optional<double> value) {
  return value && std::isfinite(*value) ? value : std::nullopt;
}

// Puts "value" first and "key" last around the element's own parameters, which keep their given
// order. `more` is taken by value so that its specs can be moved into the table.
render::TovikParamTable fieldTable(const char* summary, const char* valueType,
                                   std::vector<render::TovikParamSpec> more) {
  render::TovikParamTable table;
  table.summary = summary;
  table.params.push_back(render::tovikParamSpec("value", valueType, std::nullopt,
                                                "The value shown (also the first positional value)."));
  for (render::TovikParamSpec& spec : more) table.params.push_back(std::move(spec));
  table.params.push_back(render::tovikParamSpec("key", "String?", std::nullopt, "The view's key."));
  return table;
}

}  // namespace

// The child argument is ignored here and in the other two builders. A missing state shows as off.
quillon::ViewRef BoolFieldBuilder::build(const render::TovikParamsPtr& params, const quillon::ViewRef&) const {
  auto toggle = std::make_shared<editor_ui::TovikToggle>(mainValue<bool>(*params).value_or(false),
                                                         orNothing(valueCallback<bool>(*params, "onChanged")),
                                                         params->getWidgetKey());
  toggle->width = finite(params->get<std::optional<double>>("width")).value_or(26);
  toggle->height = finite(params->get<std::optional<double>>("height")).value_or(15);
  return toggle;
}

const render::TovikParamTable* BoolFieldBuilder::paramTable() const {
  // Built once, on the first call. Being static, it outlives the call, which the returned pointer
  // depends on.
  static const render::TovikParamTable table = fieldTable(
      "The studio's toggle.", "bool?",
      {render::tovikParamSpec("onChanged", "Function?", std::nullopt, "Called with the new state as \"value\"."),
       render::tovikParamSpec("width", "double?", "26", "Width of the toggle."),
       render::tovikParamSpec("height", "double?", "15", "Height of the toggle.")});
  return &table;
}

// The callbacks use `const std::string&` as their value type, so the colour text is copied only
// when it is put into the argument map.
quillon::ViewRef ColorFieldBuilder::build(const render::TovikParamsPtr& params, const quillon::ViewRef&) const {
  auto field = std::make_shared<editor_ui::TovikSwatchField>(
      mainValue<std::string>(*params).value_or(""),
      orNothing(valueCallback<const std::string&>(*params, "onChanged")), params->getWidgetKey());
  // Left without `orNothing`, so the hook stays empty when the document gives no "onPreview".
  field->onPreview = valueCallback<const std::string&>(*params, "onPreview");
  field->size = finite(params->get<std::optional<double>>("size")).value_or(28);
  field->showHex = params->get<std::optional<bool>>("showHex").value_or(true);
  field->placeholder = params->get<std::optional<std::string>>("placeholder").value_or("\u2014");
  // Neither label gets a default here; an absent one reaches the field as an empty optional.
  field->cancelLabel = params->get<std::optional<std::string>>("cancelLabel");
  field->okLabel = params->get<std::optional<std::string>>("okLabel");
  return field;
}

const render::TovikParamTable* ColorFieldBuilder::paramTable() const {
  static const render::TovikParamTable table = fieldTable(
      "The studio's colour swatch with its picker.", "String?",
      {render::tovikParamSpec("onChanged", "Function?", std::nullopt, "Called with the chosen colour as \"value\"."),
       render::tovikParamSpec("onPreview", "Function?", std::nullopt, "Called with each colour tried in the picker."),
       render::tovikParamSpec("size", "double?", "28", "Size of the swatch."),
       render::tovikParamSpec("showHex", "bool?", "true", "Whether the hex text shows beside the swatch."),
       render::tovikParamSpec("placeholder", "String?", "\u2014", "Shown when there is no colour."),
       render::tovikParamSpec("cancelLabel", "String?", std::nullopt, "The picker's cancel label."),
       render::tovikParamSpec("okLabel", "String?", std::nullopt, "The picker's confirm label.")});
  return &table;
}

quillon::ViewRef NumberFieldBuilder::build(const render::TovikParamsPtr& params, const quillon::ViewRef&) const {
  // The finite check comes before the default, so a NaN value starts the stepper at 0 just as a
  // missing one does.
  auto stepper = std::make_shared<editor_ui::TovikStepper>(finite(mainValue<double>(*params)).value_or(0),
                                                           orNothing(valueCallback<double>(*params, "onChanged")),
                                                           params->getWidgetKey());
  stepper->onCommit = valueCallback<double>(*params, "onCommitted");
  // A missing or non-finite bound stays empty, which leaves that side without a limit from here.
  // The two bounds are passed on as given, with no check of their order.
  stepper->min = finite(params->get<std::optional<double>>("min"));
  stepper->max = finite(params->get<std::optional<double>>("max"));
  stepper->step = finite(params->get<std::optional<double>>("step")).value_or(1);
  // Clamped while still 64 bits wide, then narrowed. Narrowing first could wrap a huge number into
  // the accepted range: 4294967298 would typically become 2, whereas this order gives 12. A
  // negative count gives 0.
  stepper->decimals = int(std::clamp<std::int64_t>(params->get<std::optional<std::int64_t>>("decimals").value_or(0), 0, 12));
  stepper->suffix = params->get<std::optional<std::string>>("suffix").value_or("");
  stepper->width = finite(params->get<std::optional<double>>("width"));
  return stepper;
}

// The table gives "decimals" as a plain int; the 0 to 12 range is applied in `build` and not
// stated here.
const render::TovikParamTable* NumberFieldBuilder::paramTable() const {
  static const render::TovikParamTable table = fieldTable(
      "The studio's numeric stepper.", "double?",
      {render::tovikParamSpec("onChanged", "Function?", std::nullopt, "Called with every new value as \"value\"."),
       render::tovikParamSpec("onCommitted", "Function?", std::nullopt, "Called when a value is committed."),
       render::tovikParamSpec("min", "double?", std::nullopt, "Lower bound."),
       render::tovikParamSpec("max", "double?", std::nullopt, "Upper bound."),
       render::tovikParamSpec("step", "double?", "1", "Amount of one step."),
       render::tovikParamSpec("decimals", "int?", "0", "Digits after the decimal point."),
       render::tovikParamSpec("suffix", "String?", std::nullopt, "Unit shown after the value."),
       render::tovikParamSpec("width", "double?", std::nullopt, "Width of the field.")});
  return &table;
}

}  // namespace tovik::product_ui
