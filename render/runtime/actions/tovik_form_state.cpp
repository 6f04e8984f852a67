/*
 * Gives a form view its actions, which arrive either as intents from widgets below or as action
 * text. Both routes end in the same methods: submitting validates the form and then saves it,
 * while storing or clearing a single field is left to the subclass. The form key made in the
 * constructor ties the built form to the later lookup of its state, so the form must be in place
 * before anything is submitted.
 */
#include "render/runtime/actions/tovik_form_state.h"

#include "quillon/views/global_key.h"
#include "quillon/views/stateless_view.h"
#include "quillon/widgets/form.h"
#include "render/pipeline/params/tovik_action_intent.h"
#include "render/runtime/actions/tovik_actions.h"
#include "render/runtime/actions/tovik_form_intents.h"

namespace tovik::render {
namespace {

constexpr std::string_view kSubmit = "form:submit";
constexpr std::string_view kSavePrefix = "form:save:";
constexpr std::string_view kClearPrefix = "form:clear:";

// What `.` refuses in a pattern: the four line terminators.
bool hasLineTerminator(std::string_view text) {
  if (text.find('\n') != std::string_view::npos || text.find('\r') != std::string_view::npos) return true;
  return text.find("\xE2\x80\xA8") != std::string_view::npos || text.find("\xE2\x80\xA9") != std::string_view::npos;
}

}  // namespace

TovikFormState::TovikFormState() : formKey_(std::make_shared<quillon::GlobalKey>("form")) {}

quillon::ViewRef TovikFormState::build(quillon::BuildContext&) {
  TovikIntentHandlers actions;
  actions[typeid(TovikFormSubmitActionIntent)] = [this](const quillon::Intent&) {
    validateAndSubmit();
    return true;
  };
  actions[typeid(TovikFormSaveActionIntent)] = [this](const quillon::Intent& intent) {
    const auto* save = intent.as<TovikFormSaveActionIntent>();
    if (save) saveFormField(save->field, save->value);
    return true;
  };
  actions[typeid(TovikFormClearActionIntent)] = [this](const quillon::Intent& intent) {
    const auto* clear = intent.as<TovikFormClearActionIntent>();
    if (clear) clearFormField(clear->field);
    return true;
  };
  // The body is built by a builder view below the form, so that fields built in it find the form.
  auto form = std::make_shared<quillon::Form>(
      quillon::makeView<quillon::Builder>([this](quillon::BuildContext& inner) { return buildBody(inner); }),
      formKey_);
  form->autovalidateMode = quillon::AutovalidateMode::disabled;
  return quillon::makeView<TovikActions>([this](const std::string& action) { return handleTovikAction(action); },
                                         std::move(form), std::move(actions), scopeKey());
}

bool TovikFormState::handleTovikAction(const std::string& action) {
  const std::string_view text(action);
  if (text == kSubmit) {
    validateAndSubmit();
    return true;
  }
  if (text.substr(0, kSavePrefix.size()) == kSavePrefix) {
    // ^form:save:([^:]+):(.+)$ — the field has no colon, the value may hold colons.
    const std::string_view rest = text.substr(kSavePrefix.size());
    // Splitting at the first colon keeps later ones in the value: "form:save:url:a:b" gives field
    // "url" and value "a:b".
    const std::size_t colon = rest.find(':');
    // An empty field or value changes nothing: for "name:" the colon is at 4 and the size is 5, so
    // 4 + 1 < 5 fails, yet the text still counts as handled.
    if (colon != std::string_view::npos && colon > 0 && colon + 1 < rest.size()) {
      const std::string_view value = rest.substr(colon + 1);
      if (!hasLineTerminator(value)) saveFormField(std::string(rest.substr(0, colon)), std::string(value));
    }
    return true;
  }
  if (text.substr(0, kClearPrefix.size()) == kClearPrefix) {
    // ^form:clear:([^:]+)$
    const std::string_view field = text.substr(kClearPrefix.size());
    // Here a second colon rejects the text, since a field name cannot hold one: "form:clear:a:b"
    // clears nothing.
    if (!field.empty() && field.find(':') == std::string_view::npos) clearFormField(std::string(field));
    return true;
  }
  return false;
}

void TovikFormState::validateAndSubmit() {
  quillon::FormState* form = quillon::FormState::ofKey(formKey_);
  if (!form) throw TovikFormStateError("Form state is null");
  // An invalid form ends here, so neither save nor submitForm runs.
  if (!form->validate()) return;
  form->save();
  submitForm();
}

// context() is this state's own place, above the TovikActions that build returns, so the text does
// not come back to handleTovikAction and validate again.
void TovikFormState::submitForm() { TovikActionIntent::invoke(context(), std::string(kSubmit)); }

}  // namespace tovik::render
