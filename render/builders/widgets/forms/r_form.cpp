/*
 * Connects a form's state to its named fields, which are reactive variables held by the view.
 * Reading gathers their current values into a map, while saving and clearing share one write path;
 * both directions go through a value notifier around the variable.
 */
#include "render/builders/widgets/forms/r_form.h"

#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_value_notifier.h"

namespace tovik::render {

std::unique_ptr<quillon::State> RForm::createState() const { return std::make_unique<RFormState>(); }

language::TovikOrderedMap<std::string, language::TovikValue> RFormState::fieldValues() const {
  language::TovikOrderedMap<std::string, language::TovikValue> values;
  for (const auto& [name, variable] : form().fields) values.set(name, TovikValueNotifier(variable).value());
  return values;
}

void RFormState::saveFormField(const std::string& field, const std::string& value) {
  write(field, language::TovikValue(value));
}

// Clearing stores an empty value, not an empty string, and the field's name still appears in
// fieldValues.
void RFormState::clearFormField(const std::string& field) { write(field, language::TovikValue()); }

// Writes to the first field with this name and stops; an unknown name changes nothing and reports
// nothing.
void RFormState::write(const std::string& field, const language::TovikValue& value) {
  for (const auto& [name, variable] : form().fields) {
    if (name != field) continue;
    TovikValueNotifier(variable).setValue(value);
    return;
  }
}

quillon::ViewRef RFormState::buildBody(quillon::BuildContext&) {
  return form().child ? form().child : tovikEmptyBox();
}

}  // namespace tovik::render
