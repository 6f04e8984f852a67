/*
 * Implements the four style-driven buttons with one build method and one attribute list, the kind
 * stored in the builder deciding which toolkit class and which table are used. Callbacks and style
 * are read first, then a Builder view creates the button once a context exists. Appearance comes
 * in through the style object alone, so these buttons have no separate colour or size attributes.
 */
#include "render/builders/widgets/buttons/tovik_style_button_builders.h"

#include "quillon/material/elevated_button.h"
#include "quillon/material/filled_button.h"
#include "quillon/material/outlined_button.h"
#include "quillon/material/text_button.h"
#include "quillon/views/stateless_view.h"
#include "render/builders/widgets/buttons/tovik_button_attributes.h"
#include "render/builders/widgets/buttons/tovik_button_callbacks.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_param_table.h"

namespace tovik::render {
namespace {

// Returns the common base type, so the caller can set handlers and style without knowing which
// button it got. Child and key are taken by value and moved on, since a single branch uses them.
std::shared_ptr<quillon::ButtonStyleButton> makeButton(TovikStyleButtonBuilder::Kind kind, quillon::ViewRef child,
                                                       quillon::KeyRef key) {
  using Kind = TovikStyleButtonBuilder::Kind;
  switch (kind) {
    case Kind::elevated: return std::make_shared<quillon::ElevatedButton>(std::move(child), std::move(key));
    case Kind::text: return std::make_shared<quillon::TextButton>(std::move(child), std::move(key));
    case Kind::outlined: return std::make_shared<quillon::OutlinedButton>(std::move(child), std::move(key));
    // Leaves the switch for the return below, so there is a return on every path out of the
    // function, even for a value outside the enum.
    case Kind::filled: break;
  }
  return std::make_shared<quillon::FilledButton>(std::move(child), std::move(key));
}

}  // namespace

// A null child is kept for the elevated kind and replaced for the other three, before the closure
// is made. For example, a childless TextButton wraps an empty box, while a childless
// ElevatedButton is constructed with null.
quillon::ViewRef TovikStyleButtonBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  TovikVoidCallback onPressed = params->getVoidCallback("onPressed");
  // Entering and leaving are two attributes in the document but one handler on the toolkit button;
  // they are joined below.
  TovikVoidCallback onHover = params->getVoidCallback("onHover");
  TovikVoidCallback onExit = params->getVoidCallback("onExit");
  std::optional<quillon::ButtonStyle> style =
      tovikReadObjectAttribute(*params, "style", "ButtonStyle", [](const TovikValueObject& object) {
        return tovikToolkitButtonStyle(TovikValueParser::parseButtonStyle(object));
      });
  // The elevated button shows nothing in place of a missing child; the others an empty box.
  quillon::ViewRef content = child || kind_ == Kind::elevated ? child : tovikEmptyBox();
  quillon::KeyRef key = params->getWidgetKey();
  // A local copy, because naming kind_ inside the closure would capture the builder's this pointer
  // and tie the view to the builder's lifetime.
  const Kind kind = kind_;
  return quillon::makeView<quillon::Builder>([=](quillon::BuildContext& context) -> quillon::ViewRef {
    auto button = makeButton(kind, content, key);
    button->onPressed = tovikPressHandler(onPressed, context);
    // Empty when neither callback was given. With onExit alone a handler is still set, and it does
    // nothing when the pointer enters.
    button->onHover = tovikHoverHandler(onHover, onExit, context);
    button->style = style;
    return button;
  });
}

const TovikParamTable* TovikStyleButtonBuilder::paramTable() const {
  // Declared before the tables because all four are built from it, and statics in a function are
  // initialised in order of declaration. An attribute added here shows up for every kind, but
  // build must read it too.
  static const std::vector<TovikParamSpec> params = {
      {"onPressed", std::nullopt, "Function?", std::nullopt, {}, {}, {},
       "Runs when the button is pressed: a callback or an action text; absent disables the button."},
      {"onHover", std::nullopt, "Function?", std::nullopt, {}, {}, {}, "Runs when the pointer enters the button."},
      {"onExit", std::nullopt, "Function?", std::nullopt, {}, {}, {}, "Runs when the pointer leaves the button."},
      {"style", std::nullopt, "ButtonStyle?", std::nullopt, {}, {}, {},
       "Colours, sizes, padding and shape of the button, by state."},
  };
  // The first call makes all four tables, whatever the kind; only their descriptions differ.
  static const TovikParamTable elevated{"A raised material-style button.", params, {{std::nullopt, false}}};
  static const TovikParamTable text{"A material-style button of text alone.", params, {{std::nullopt, false}}};
  static const TovikParamTable outlined{"A material-style button framed by an outline.", params, {{std::nullopt, false}}};
  static const TovikParamTable filled{"A material-style button filled with the primary colour.", params,
                                      {{std::nullopt, false}}};
  switch (kind_) {
    case Kind::elevated: return &elevated;
    case Kind::text: return &text;
    case Kind::outlined: return &outlined;
    case Kind::filled: break;
  }
  return &filled;
}

}  // namespace tovik::render
