/*
 * Keeps a text controller and a document variable in step while the view's state lives. An edit
 * passes through the write-back into the variable, and a changed variable comes back through the
 * listener into the controller. Each direction compares before it writes, so one change does not
 * circle between them.
 */
#include "render/builders/widgets/text_input/tovik_bound_text_field.h"

#include "language/values/tovik_value.h"

namespace tovik::render {

std::string tovikBoundText(const TovikValueNotifier& notifier) {
  const language::TovikValue value = notifier.value();
  if (value.isNone()) return {};
  if (value.isText()) return value.asText();
  return language::tovikTextForm(value);
}

namespace {

class TovikBoundTextFieldState : public quillon::StateOf<TovikBoundTextField> {
 public:
  void initState() override {
    // The listener captures `this`, so `dispose` must remove it. The same object is kept for
    // removal and for moving to another variable.
    listener_ = language::makeTovikListener([this] { onVariableChanged(); });
    listenTo(view().notifier);
  }

  void didUpdateView(const quillon::View& oldView) override {
    // Every build reads a new notifier; only a different variable needs a new listener.
    const auto& old = static_cast<const TovikBoundTextField&>(oldView);
    const auto variableOf = [](const TovikValueNotifierPtr& n) { return n ? n->variable().get() : nullptr; };
    if (variableOf(old.notifier) != variableOf(view().notifier)) {
      // Removed through `listened_`, the notifier it was added to, as the view already holds the
      // new one.
      if (listened_) listened_->removeListener(listener_);
      listenTo(view().notifier);
      onVariableChanged();
    }
  }

  void dispose() override {
    if (listened_) listened_->removeListener(listener_);
    listened_.reset();
    controller_.reset();
  }

  quillon::ViewRef build(quillon::BuildContext&) override {
    // Created on the first build and reused afterwards, so a rebuild does not reset the text being
    // edited.
    if (!controller_)
      controller_ = std::make_shared<quillon::TextEditingController>(
          view().notifier ? tovikBoundText(*view().notifier) : std::string());
    if (!view().builder) return nullptr;
    return view().builder(controller_, [this](const std::string& text) { syncToVariable(text); });
  }

 private:
  void listenTo(const TovikValueNotifierPtr& notifier) {
    listened_ = notifier;
    if (listened_) listened_->addListener(listener_);
  }

  void syncToVariable(const std::string& text) {
    const TovikValueNotifierPtr& notifier = view().notifier;
    if (!notifier) return;
    if (!(notifier->value() == language::TovikValue(text))) notifier->setValue(language::TovikValue(text));
  }

  void onVariableChanged() {
    // A change before the first build can be skipped, because that build reads the variable
    // itself.
    if (!mounted() || !controller_ || !view().notifier) return;
    const std::string text = tovikBoundText(*view().notifier);
    if (controller_->text() != text) controller_->setText(text);
  }

  std::shared_ptr<quillon::TextEditingController> controller_;
  TovikValueNotifierPtr listened_;
  language::TovikListener listener_;
};

}  // namespace

std::unique_ptr<quillon::State> TovikBoundTextField::createState() const {
  return std::make_unique<TovikBoundTextFieldState>();
}

}  // namespace tovik::render
