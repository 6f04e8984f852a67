/*
 * Turns the dialog elements of a document into toolkit views. Each builder pairs a table, which
 * describes the attributes and child slots its element takes, with a build method that reads those
 * attributes and places the children. All three share one set of surface rows and one reader for
 * them, so the look is read the same way for each. The alert and simple dialogs get raw child
 * elements and build them here, while the plain one gets a finished child view and may return a
 * named declaration in place of a visible surface.
 */
#include "render/builders/widgets/dialogs/tovik_dialog_builders.h"

#include "quillon/material/dialog.h"
#include "render/builders/widgets/dialogs/tovik_declared_dialog.h"
#include "render/builders/widgets/dialogs/tovik_dialog_reads.h"
#include "render/builders/widgets/slivers/tovik_sliver_app_bar_builders.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_table_params.h"
#include "render/values/tovik_value_parser.h"

namespace tovik::render {
namespace {

// Puts the six shared rows first and the element's own after them, so the alert table lists 6 + 4
// = 10. Duplicates are not looked for: a new row must not reuse a shared name such as shape.
std::vector<TovikParamSpec> withSurfaceRows(std::vector<TovikParamSpec> rows) {
  std::vector<TovikParamSpec> all = tovikDialogSurfaceRows();
  all.insert(all.end(), rows.begin(), rows.end());
  return all;
}

}  // namespace

// The table is made on the first call and kept for the rest of the program, so the pointer stays
// good and build can ask for it on each run without making it again.
const TovikParamTable* TovikAlertDialogBuilder::paramTable() const {
  static const TovikParamTable table{
      "A material-style alert dialog drawn in place: icon, title, content and a row of actions.",
      withSurfaceRows({
          tovikParamSpec("titlePadding", "EdgeInsets?", std::nullopt, "Room around the title."),
          tovikParamSpec("contentPadding", "EdgeInsets?", std::nullopt, "Room around the content."),
          tovikParamSpec("actionsPadding", "EdgeInsets?", std::nullopt, "Room around the action row."),
          tovikParamSpec("actionsAlignment", "String?", std::nullopt, "How the actions share the row.",
                         {"start", "end", "center", "spaceBetween", "spaceAround", "spaceEvenly"}),
      }),
      {{std::string("icon"), false},
       {std::string("title"), false},
       {std::string("content"), false},
       {std::string("action"), false}}};
  return &table;
}

quillon::ViewRef TovikAlertDialogBuilder::build(
    const TovikParamsPtr& params, const std::vector<language::TovikElementPtr>& children) const {
  const TovikParams& p = *params;
  auto dialog = std::make_shared<quillon::AlertDialog>(p.getWidgetKey());
  dialog->icon = tovikBuildSlot(children, "icon");
  dialog->title = tovikBuildSlot(children, "title");
  dialog->content = tovikBuildSlot(children, "content");
  dialog->actions = tovikBuildSlotChildren(children, "action");
  dialog->style = tovikDialogSurfaceStyle(p, *paramTable());
  dialog->titlePadding = tovikInsetsParam(p, "titlePadding");
  dialog->contentPadding = tovikInsetsParam(p, "contentPadding");
  dialog->actionsPadding = tovikInsetsParam(p, "actionsPadding");
  // Without the attribute the dialog keeps the alignment it was constructed with.
  if (auto word = tovikTableGet<std::optional<std::string>>(p, *paramTable(), "actionsAlignment"))
    dialog->actionsAlignment = TovikValueParser::parseMainAxisAlignment(*word);
  return dialog;
}

const TovikParamTable* TovikSimpleDialogBuilder::paramTable() const {
  static const TovikParamTable table{
      "A material-style dialog drawn in place: a title above a column of options (every child that is not "
      "the title).",
      withSurfaceRows({
          tovikParamSpec("titlePadding", "EdgeInsets?", std::nullopt,
                         "Room around the title; absent: 24 left, top and right, none below."),
          tovikParamSpec("contentPadding", "EdgeInsets?", std::nullopt,
                         "Room around the options; absent: 12 above and 16 below."),
      }),
      {{std::string("title"), false}, {std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikSimpleDialogBuilder::build(
    const TovikParamsPtr& params, const std::vector<language::TovikElementPtr>& children) const {
  const TovikParams& p = *params;
  auto dialog = std::make_shared<quillon::SimpleDialog>(p.getWidgetKey());
  dialog->title = tovikBuildSlot(children, "title");
  // Each child whose id is not the text "title" becomes an option, in document order: title, a, b
  // gives the options a and b. A second child with that id is left out too.
  for (const language::TovikElementPtr& child : children) {
    if (!child) continue;
    // The id may be absent or something other than text, so both are tested before asText. A child
    // with the id 7 stays an option.
    const language::TovikValue* id = child->params.find("id");
    if (id && id->isText() && id->asText() == "title") continue;
    // A child that builds to no view is dropped, so the option list holds no null.
    if (quillon::ViewRef option = buildWidgetFromTovikElement(child))
      dialog->children.push_back(std::move(option));
  }
  dialog->style = tovikDialogSurfaceStyle(p, *paramTable());
  // A given value replaces all four sides at once and is not merged with these defaults. The
  // numbers are repeated in the table's descriptions, so change both together.
  dialog->titlePadding =
      tovikInsetsParam(p, "titlePadding").value_or(quillon::EdgeInsets::fromLTRB(24.0, 24.0, 24.0, 0.0));
  dialog->contentPadding =
      tovikInsetsParam(p, "contentPadding").value_or(quillon::EdgeInsets::fromLTRB(0.0, 12.0, 0.0, 16.0));
  return dialog;
}

const TovikParamTable* TovikDialogBuilder::paramTable() const {
  static const TovikParamTable table{
      "A material-style dialog surface around its child; with an `id`, a dialog that `navigator.showDialog` "
      "opens "
      "by that name and `navigator.close` closes, taking no room in the page.",
      withSurfaceRows(
          {tovikParamSpec("id", "String?", std::nullopt,
                          "The name the dialog is opened by; the look attributes then do not apply.")}),
      {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikDialogBuilder::build(const TovikParamsPtr& params,
                                           const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  const std::string name = p.get<std::string>("id", std::string());
  // A non-empty id returns before the surface attributes are read, so a bad elevation on a named
  // dialog is not reported from here.
  if (!name.empty()) return quillon::makeView<TovikDeclaredDialog>(name, child);
  auto dialog = std::make_shared<quillon::Dialog>(child, p.getWidgetKey());
  dialog->style = tovikDialogSurfaceStyle(p, *paramTable());
  return dialog;
}

}  // namespace tovik::render
