/*
 * Shows two modal dialogs, one asking for a kit name and one asking before a deletion, and turns
 * each into a value the caller can await. Both build a card from the same small helpers, and their
 * button handlers pass an answer to Navigator::pop, which comes back from showDialog as a
 * std::any. The coroutine then casts that any to the type its own handlers pop and takes anything
 * else as a refusal, so the popped type and the cast type have to change together.
 */
#include "product_ui/widgets/brand_kit_dialogs.h"

#include <any>
#include <memory>

#include "editor/builders/studio_shell_style.h"
#include "editor_ui/controls/tovik_button.h"
#include "product_ui/widgets/brand_kit_texts.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/foundation/key.h"
#include "quillon/material/text_field.h"
#include "quillon/navigation/dialog_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"

namespace tovik::product_ui {
namespace {

namespace style = editor::studio_style;
using editor_ui::TovikButton;
using editor_ui::TovikButtonVariant;

// The key stays the same whatever language the label is in, so a button can be found by a fixed
// name.
quillon::ViewRef kitDialogButton(std::string label, std::function<void()> pressed, TovikButtonVariant variant,
                                 const std::string& key) {
  return std::make_shared<TovikButton>(std::move(label), std::move(pressed), variant,
                                       quillon::makeValueKey(key));
}

quillon::ViewRef kitDialogButtons(quillon::ViewList buttons) {
  quillon::FlexConfig row;
  row.spacing = 8;
  row.mainAxisAlignment = quillon::MainAxisAlignment::end;
  return quillon::makeView<quillon::Row>(std::move(buttons), row);
}

// The column takes only the height its rows need, and stretch gives each row the full inner width
// of the 420-wide card. The Center around the box lets it keep that width in a larger dialog area.
quillon::ViewRef kitDialogCard(quillon::BuildContext& context, quillon::ViewList rows) {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  quillon::FlexConfig column;
  column.spacing = 14;
  column.mainAxisSize = quillon::MainAxisSize::min;
  column.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  auto box = style::box(quillon::makeView<quillon::Column>(std::move(rows), column),
                        {.fill = colors.backgroundElevated, .outline = colors.border, .radius = 14});
  box->padding = quillon::EdgeInsets::all(24);
  box->width = 420;
  return quillon::makeView<quillon::Center>(box);
}

// Over the screen's own navigator: the product window's pages live in it.
quillon::DialogOptions kitDialogOptions() {
  quillon::DialogOptions options;
  options.useRootNavigator = false;
  return options;
}

}  // namespace

base::Future<std::optional<std::string>> promptBrandKitName(
    quillon::BuildContext& context, std::shared_ptr<const editor_ui::EditorLocalizations> texts) {
  // Created outside the builder, so a rebuild of the dialog keeps what was typed; the field and
  // the confirm handler share it.
  auto name = std::make_shared<quillon::TextEditingController>();
  quillon::DialogRoute::Builder builder = [texts, name](quillon::BuildContext& inner) -> quillon::ViewRef {
    const auto& colors = project::TovikEditorTheme::of(inner).colors;
    // The handlers pop through the dialog's own context, which sits inside the pushed route, and
    // not through the caller's.
    quillon::Element* at = &inner;
    auto field =
        std::make_shared<quillon::TextField>(quillon::makeValueKey(std::string("brandKitNameField")));
    field->controller = name;
    field->autofocus = true;
    // Enter pops a std::string just as the confirm button does, because that is the type the cast
    // after the await looks for.
    field->onSubmitted = [at](const std::string& text) { quillon::Navigator::pop(*at, text); };
    return kitDialogCard(
        inner, {style::label(brandKitText("add", *texts), 16, colors.textPrimary, true), field,
                kitDialogButtons({kitDialogButton(
                                      brandKitText("cancel", *texts), [at] { quillon::Navigator::pop(*at); },
                                      TovikButtonVariant::ghost, "brandKitNameCancel"),
                                  kitDialogButton(
                                      brandKitText("add", *texts),
                                      [at, name] { quillon::Navigator::pop(*at, name->text()); },
                                      TovikButtonVariant::primary, "brandKitNameConfirm")})});
  };
  base::Future<std::any> shown = quillon::showDialog(context, std::move(builder), kitDialogOptions());
  const std::any result = co_await shown;
  // The pointer form of any_cast gives null instead of throwing when the any is empty or holds
  // another type, so Cancel, which pops no value, comes out as nullopt. Confirming an empty field
  // still returns an engaged optional holding "", which the caller has to handle.
  const auto* text = std::any_cast<std::string>(&result);
  if (!text) co_return std::nullopt;
  co_return *text;
}

base::Future<bool> confirmBrandKitDelete(quillon::BuildContext& context,
                                         std::shared_ptr<const editor_ui::EditorLocalizations> texts,
                                         std::string name) {
  // The closure holds its own copies of the name and the texts pointer, so it can be run again on
  // a rebuild.
  quillon::DialogRoute::Builder builder = [texts, name](quillon::BuildContext& inner) -> quillon::ViewRef {
    const auto& colors = project::TovikEditorTheme::of(inner).colors;
    quillon::Element* at = &inner;
    return kitDialogCard(
        inner,
        {style::label(brandKitText("deleteTitle", *texts), 16, colors.textPrimary, true),
         style::paragraph(texts->brandKitDeleteDetail(name), 13, colors.textSecondary),
         kitDialogButtons({kitDialogButton(
                               brandKitText("cancel", *texts), [at] { quillon::Navigator::pop(*at, false); },
                               TovikButtonVariant::ghost, "brandKitDeleteCancel"),
                           kitDialogButton(
                               brandKitText("delete", *texts), [at] { quillon::Navigator::pop(*at, true); },
                               TovikButtonVariant::primary, "brandKitDeleteConfirm")})});
  };
  base::Future<std::any> shown = quillon::showDialog(context, std::move(builder), kitDialogOptions());
  const std::any result = co_await shown;
  // Three outcomes reduce to one bool: Delete pops true, Cancel pops false, and a result without a
  // bool gives a null pointer. The null test has to come first, before the pointer is read.
  const bool* confirmed = std::any_cast<bool>(&result);
  co_return confirmed&&* confirmed;
}

}  // namespace tovik::product_ui
