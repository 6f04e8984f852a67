/*
 * Turns "step" children into a quillon Stepper. Steps, callbacks and settings are gathered once in
 * build, and a Builder then creates the Stepper when a build context is available, which the press
 * handlers need. Slot attributes are read raw, while the stepper's own attributes go through
 * params.
 */
#include "render/builders/widgets/tables/tovik_stepper_builder.h"

#include "quillon/material/stepper.h"
#include "quillon/views/stateless_view.h"
#include "quillon/views/text_views.h"
#include "render/builders/widgets/buttons/tovik_button_callbacks.h"
#include "render/builders/widgets/selection/tovik_selection_callbacks.h"
#include "render/builders/widgets/tables/tovik_slot_raw.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_table_params.h"
#include "render/builders/widgets/text/param_rows.h"

namespace tovik::render {
namespace {

// Absent gives an empty text, so callers that must tell absent from empty check the raw attribute
// themselves.
std::string rawText(const language::TovikElement& element, const std::string& name) {
  const language::TovikValue value = tovikRawAttribute(element, name);
  return value.isNone() ? std::string() : language::tovikTextForm(value);
}

// An absent state arrives as an empty text and, like an unknown word, gives indexed.
quillon::StepState stateOf(const std::string& text) {
  if (text == "editing") return quillon::StepState::editing;
  if (text == "complete") return quillon::StepState::complete;
  if (text == "disabled") return quillon::StepState::disabled;
  if (text == "error") return quillon::StepState::error;
  return quillon::StepState::indexed;
}

// The step child serves twice: its attributes supply the header, and the element itself is built
// as the content.
quillon::Step stepOf(const language::TovikElementPtr& slot) {
  quillon::Step step;
  step.title = quillon::makeView<quillon::Text>(rawText(*slot, "title"));
  // The title is made even when its text is empty, but the subtitle stays unset when absent, so no
  // empty line of text is created for it.
  if (!tovikRawAttribute(*slot, "subtitle").isNone())
    step.subtitle = quillon::makeView<quillon::Text>(rawText(*slot, "subtitle"));
  quillon::ViewRef content = buildWidgetFromTovikElement(slot);
  step.content = content ? content : tovikEmptyBox();
  step.state = stateOf(rawText(*slot, "state"));
  step.isActive = tovikRawIsTrue(*slot, "isActive");
  return step;
}

}  // namespace

quillon::ViewRef TovikStepperBuilder::build(const TovikParamsPtr& params,
                                            const std::vector<language::TovikElementPtr>& children) const {
  const std::vector<language::TovikElementPtr> slots = tovikSlotChildren(children, "step");
  if (slots.empty()) return tovikEmptyBox();
  std::vector<quillon::Step> steps;
  for (const language::TovikElementPtr& slot : slots) steps.push_back(stepOf(slot));
  const TovikParamTable& table = *paramTable();
  // Stays an empty function unless onStepTapped is given, so the stepper can tell that nothing
  // listens.
  std::function<void(int)> tapped;
  // The index is widened to 64 bits for the script value and passed under the name "step": tapping
  // the third header sends 2.
  if (TovikNamedCall call = tovikNamedCallback(*params, "onStepTapped"))
    tapped = [call](int index) { call("step", language::TovikValue(static_cast<std::int64_t>(index))); };
  const TovikVoidCallback onContinue = params->getVoidCallback("onStepContinue");
  const TovikVoidCallback onCancel = params->getVoidCallback("onStepCancel");
  // Any word other than "horizontal" gives the vertical layout.
  const quillon::StepperType type = tovikTableGet<std::string>(*params, table, "type") == "horizontal"
                                        ? quillon::StepperType::horizontal
                                        : quillon::StepperType::vertical;
  const int current = tovikTableGet<int>(*params, table, "currentStep");
  quillon::KeyRef key = params->getWidgetKey();
  // Captures by copy, because the callback runs after build has returned and its locals are gone.
  // A new Stepper is made on each run, and the press handlers are bound to the context of that
  // run.
  return quillon::makeView<quillon::Builder>([=](quillon::BuildContext& context) -> quillon::ViewRef {
    auto stepper = std::make_shared<quillon::Stepper>(steps, key);
    stepper->type = type;
    stepper->currentStep = current;
    stepper->onStepTapped = tapped;
    stepper->onStepContinue = tovikPressHandler(onContinue, context);
    stepper->onStepCancel = tovikPressHandler(onCancel, context);
    return stepper;
  });
}

// The defaults, step 0 and "vertical", are declared here, which is why build reads both as plain
// values and not as optionals.
const TovikParamTable* TovikStepperBuilder::paramTable() const {
  static const TovikParamTable table{
      "A material-style stepper; each child with id \"step\" is one step, with title, subtitle, state and "
      "isActive.",
      {
          tovikNamedParam("currentStep", "int", "The index of the open step.", "0"),
          {.name = "type",
           .type = "String",
           .defaultValue = "vertical",
           .allowedValues = {"vertical", "horizontal"},
           .summary = "Steps down the page or headers in a row."},
          tovikNamedParam("onStepTapped", "Function?", "Called with `step`, the index of the tapped header."),
          tovikNamedParam("onStepContinue", "Function?",
               "Runs when Continue is pressed; absent: the button is disabled."),
          tovikNamedParam("onStepCancel", "Function?", "Runs when Cancel is pressed; absent: the button is disabled."),
      },
      {{std::string("step"), false}},
      false};
  return &table;
}

}  // namespace tovik::render
