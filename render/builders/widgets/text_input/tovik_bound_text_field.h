#pragma once

#include <functional>
#include <memory>
#include <string>

#include "quillon/editing/text_editing_controller.h"
#include "quillon/views/stateful_view.h"
#include "render/pipeline/params/tovik_value_notifier.h"

namespace tovik::render {

// Writes an edited text back into the bound variable.
using TovikTextWriteBack = std::function<void(const std::string& text)>;
// Makes the field shown inside a bound view, given the view's controller and its write-back.
using TovikBoundFieldBuilder = std::function<quillon::ViewRef(
    const std::shared_ptr<quillon::TextEditingController>& controller, const TovikTextWriteBack& writeBack)>;

// Binds a text controller two ways to a document variable: the controller starts with the
// variable's text, every edit handed to the write-back goes into the variable, and every change
// of the variable that differs from the shown text replaces it. The controller lives as long as
// the view keeps its place, so text, selection and registrations survive rebuilds.
class TovikBoundTextField : public quillon::StatefulView {
 public:
  TovikBoundTextField(TovikValueNotifierPtr notifier, TovikBoundFieldBuilder builder, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), notifier(std::move(notifier)), builder(std::move(builder)) {}

  TovikValueNotifierPtr notifier;
  TovikBoundFieldBuilder builder;

  std::unique_ptr<quillon::State> createState() const override;
};

// The text a bound variable shows: its text, a number or boolean in document form, "" for none.
std::string tovikBoundText(const TovikValueNotifier& notifier);

}  // namespace tovik::render
