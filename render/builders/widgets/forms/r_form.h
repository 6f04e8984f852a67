#pragma once

#include <optional>
#include <string>

#include "render/pipeline/params/tovik_params.h"
#include "render/runtime/actions/tovik_form_state.h"

namespace tovik::render {

// The view of a `Form` element: its child, and the form variables (every attribute that holds a
// reactive variable) that named fields save into.
class RForm : public quillon::StatefulView {
 public:
  RForm(quillon::ViewRef child, TovikParams::Subscriptions fields, std::optional<std::string> scopeKey,
        quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), child(std::move(child)), fields(std::move(fields)), scopeKey(std::move(scopeKey)) {}

  quillon::ViewRef child;
  TovikParams::Subscriptions fields;
  // The runtime scope of the document, whose `action` texts the form answers.
  std::optional<std::string> scopeKey;

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "RForm"; }
};

class RFormState : public TovikFormState {
 public:
  language::TovikOrderedMap<std::string, language::TovikValue> fieldValues() const override;
  void saveFormField(const std::string& field, const std::string& value) override;
  void clearFormField(const std::string& field) override;
  quillon::ViewRef buildBody(quillon::BuildContext& context) override;
  std::optional<std::string> scopeKey() const override { return form().scopeKey; }

 private:
  const RForm& form() const { return static_cast<const RForm&>(viewBase()); }
  // Writes a plain variable only; a member path views another value and stays as it is.
  void write(const std::string& field, const language::TovikValue& value);
};

}  // namespace tovik::render
