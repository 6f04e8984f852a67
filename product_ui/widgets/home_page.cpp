/*
 * Builds the home screen from a model and a set of callbacks, stacking banner, greeting, prompt
 * card and recent projects in one scrolling column. The builders read HomePageModel and report
 * taps and choices through HomePageActions; apart from the text controllers the fields edit, they
 * change nothing in the model, so a toggle shows only when the owner builds the page again with
 * updated values. Generate is the exception: it listens to the prompt controller and refreshes
 * itself as the text changes. Handlers that run after the build hold copies or shared pointers,
 * not references to the model.
 */
#include "product_ui/widgets/home_page.h"

#include "editor/builders/studio_shell_style.h"
#include "editor_ui/controls/submit_on_enter.h"
#include "editor_ui/controls/tovik_button.h"
#include "editor_ui/controls/tovik_icon_button.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "product_ui/widgets/product_choice_parts.h"
#include "product_ui/widgets/product_page_parts.h"
#include "product_ui/widgets/recent_project_row.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/foundation/key.h"
#include "quillon/material/popup_menu.h"
#include "quillon/material/text_field.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/keyed_subtree.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/value_listenable_builder.h"

namespace tovik::product_ui {
// Named: the unity build joins this file's helpers with other pages'.
namespace home_parts {

namespace style = editor::studio_style;
using platform::AccountStatus;
using project::TovikColors;

// Shared settings for the rows and columns here. With `min` the row or column shrinks to its
// children; passing false leaves the config's default main axis size in place. The rows with an
// Expanded child pass false, since such a child needs spare width to fill.
quillon::FlexConfig flex(double spacing,
                         quillon::CrossAxisAlignment cross = quillon::CrossAxisAlignment::center,
                         bool min = true) {
  quillon::FlexConfig config;
  config.spacing = spacing;
  config.crossAxisAlignment = cross;
  if (min) config.mainAxisSize = quillon::MainAxisSize::min;
  return config;
}

quillon::ViewRef keyed(quillon::ViewRef child, const std::string& key) {
  return quillon::makeView<quillon::KeyedSubtree>(std::move(child), quillon::makeValueKey(key));
}

// Makes any view tappable under a key. Opaque hit testing lets the whole area take the tap,
// including gaps between the child's painted parts, such as the space between the variants' box
// and its label.
quillon::ViewRef onTap(quillon::ViewRef child, std::function<void()> tap, const std::string& key) {
  auto detector = std::make_shared<quillon::GestureDetector>(std::move(child), quillon::makeValueKey(key));
  detector->onTap = std::move(tap);
  detector->behavior = quillon::HitTestBehavior::opaque;
  return detector;
}

// Strips whitespace at both ends and keeps it inside. For "  hi \n" the first kept index is 2 and
// the last is 3, so the length is 3 - 2 + 1 = 2. Text of whitespace alone has no first index and
// must return early, before substr gets npos as its start.
std::string trimmed(const std::string& text) {
  const std::size_t start = text.find_first_not_of(" \t\n\r\f\v");
  if (start == std::string::npos) return "";
  return text.substr(start, text.find_last_not_of(" \t\n\r\f\v") - start + 1);
}

// Returns null when the user is signed in and online, and the caller then leaves out the banner.
// The other cases are an expired session, being offline while signed in, and any remaining status,
// which is treated as signed out.
quillon::ViewRef banner(const HomePageModel& model, const HomePageActions& actions, const TovikColors& colors,
                        const editor_ui::EditorLocalizations& t) {
  const platform::AccountState& account = model.account;
  if (account.status == AccountStatus::signedIn && !account.offline) return nullptr;
  std::string text;
  std::string button;
  bool muted = false;
  // Tested before the offline case, so an expired session asks for a new sign-in even when the
  // account is also offline.
  if (account.status == AccountStatus::needsReauth) {
    text = t.homeSessionExpiredSignIn();
    button = t.homeSignInAgain();
  } else if (account.status == AccountStatus::signedIn) {
    text = t.homeYoureOfflineTovikCant();
    // Offline is the one case that leaves `button` empty: it gets the quiet colours and no sign-in
    // button, while the other two get the warning colours and the button.
    muted = true;
  } else {
    text = t.homeSignInSyncProjects();
    button = t.settingsSignIn();
  }
  quillon::ViewList parts{
      style::label(muted ? "⌁" : "⚠", 16, muted ? colors.textMuted : colors.warning),
      quillon::makeView<quillon::Expanded>(style::paragraph(text, 13, colors.textPrimary))};
  if (!button.empty())
    parts.push_back(std::make_shared<editor_ui::TovikButton>(
        button, actions.signIn, editor_ui::TovikButtonVariant::secondary,
        quillon::makeValueKey(std::string("homeBannerSignIn"))));
  auto box = style::box(
      quillon::makeView<quillon::Row>(std::move(parts), flex(12, quillon::CrossAxisAlignment::center, false)),
      {.fill = muted ? colors.backgroundSurface : colors.warningSoft,
       .outline = muted ? colors.borderSoft : colors.warning,
       .radius = 10});
  box->padding = quillon::EdgeInsets::symmetric(16, 12);
  return keyed(box, "homeBanner");
}

// The pill shows the chosen kit and opens a menu to change it. Choosing only calls chooseKit; the
// pill's own face comes from model.selectedKit and changes with the next build.
quillon::ViewRef kitPill(const HomePageModel& model, const HomePageActions& actions,
                         const TovikColors& colors, const editor_ui::EditorLocalizations& t) {
  const std::string none = t.homeNoBrandKit();
  quillon::ViewList face{style::label("◆", 12, colors.textMuted)};
  // A kit may have no colours, and front() on an empty list is undefined, so the swatch appears
  // only when there is a first colour to show.
  if (model.selectedKit && !model.selectedKit->colours.empty()) {
    auto swatch = style::box(nullptr, {.fill = model.selectedKit->colours.front().second, .radius = 3});
    swatch->width = 12;
    swatch->height = 12;
    face.push_back(swatch);
  }
  face.push_back(style::label(model.selectedKit ? model.selectedKit->name : none, 12, colors.textSecondary));
  auto pill = style::box(quillon::makeView<quillon::Row>(std::move(face), flex(6)),
                         {.fill = colors.backgroundPage, .outline = colors.border, .radius = 999});
  pill->padding = quillon::EdgeInsets::symmetric(10, 6);
  // The menu builder keeps its own copies of the kits, the label and the colours, because it can
  // run when the menu opens, after this function's arguments are gone.
  const std::vector<BrandKitSummary> kits = model.brandKits;
  auto menu = std::make_shared<quillon::PopupMenuButton>(
      [kits, none, colors] {
        // The first entry carries an empty string, which chooseKit takes as "no brand kit". It
        // must be a std::string like the kit ids, or the cast in onSelected would not recognise
        // it.
        std::vector<quillon::PopupMenuItem> items{
            {std::string(), style::label(none, 13, colors.textPrimary)}};
        // The divider is a disabled item one pixel high with an empty std::any as its value. It is
        // added only when kits follow it, so a menu without kits holds the single "none" entry.
        if (!kits.empty())
          items.push_back(
              {std::any(),
               quillon::makeView<quillon::ColoredBox>(
                   style::color(colors.borderSoft), quillon::makeView<quillon::SizedBox>(std::nullopt, 1.0)),
               1.0, false});
        for (const BrandKitSummary& kit : kits)
          items.push_back({kit.id, style::label(kit.name, 13, colors.textPrimary)});
        return items;
      },
      quillon::makeValueKey(std::string("homeKitPill")));
  // The pointer form of any_cast gives null instead of throwing when the value is not a string, so
  // a value such as the divider's is ignored. An unset chooseKit is ignored too.
  menu->onSelected = [choose = actions.chooseKit](const std::any& value) {
    if (const auto* id = std::any_cast<std::string>(&value); id && choose) choose(*id);
  };
  menu->child = pill;
  menu->padding = quillon::EdgeInsets::all(0);
  menu->position = quillon::PopupMenuPosition::under;
  return menu;
}

// The attach card, 300 wide, with a file area above a link field. The link's text lives in
// model.link, which the owner holds, so it does not depend on this view, which exists only while
// attachOpen is set.
quillon::ViewRef attachPopover(const HomePageModel& model, const HomePageActions& actions,
                               const TovikColors& colors, const editor_ui::EditorLocalizations& t) {
  auto drop =
      style::box(quillon::makeView<quillon::Column>(
                     quillon::ViewList{style::label(t.homeDropFileHere(), 13, colors.textPrimary, true),
                                       style::label(t.homePngJpgPdfFigma(), 11, colors.textMuted)},
                     flex(4)),
                 {.fill = colors.backgroundPage, .outline = colors.border, .radius = 8});
  drop->padding = quillon::EdgeInsets::all(16);
  auto field = std::make_shared<quillon::TextField>(quillon::makeValueKey(std::string("homeAttachLink")));
  field->controller = model.link;
  field->decoration = page_parts::bareInput(t.homePasteLinkFigmaMockup(), colors);
  field->style = page_parts::textStyle(12, colors.textPrimary);
  auto fieldBox = style::box(field, {.fill = colors.backgroundPage, .outline = colors.border, .radius = 8});
  fieldBox->padding = quillon::EdgeInsets::symmetric(10, 6);
  // The line on either side of the "or" label. Each call makes a new Expanded view, so the two
  // share the leftover width equally and the label stays in the middle. Capturing `colors` by
  // reference works because both calls happen during this build.
  auto rule = [&colors] {
    return quillon::makeView<quillon::Expanded>(quillon::makeView<quillon::ColoredBox>(
        style::color(colors.borderSoft), quillon::makeView<quillon::SizedBox>(std::nullopt, 1.0)));
  };
  auto card = style::box(
      quillon::makeView<quillon::Column>(
          quillon::ViewList{
              style::label(t.homeAttach(), 14, colors.textPrimary, true),
              style::paragraph(t.homeUploadFilePasteLink(), 12, colors.textMuted), drop,
              quillon::makeView<quillon::Row>(
                  quillon::ViewList{rule(), style::label(t.homeOr(), 11, colors.textMuted), rule()},
                  flex(8, quillon::CrossAxisAlignment::center, false)),
              quillon::makeView<quillon::Row>(
                  quillon::ViewList{
                      quillon::makeView<quillon::Expanded>(fieldBox),
                      std::make_shared<editor_ui::TovikButton>(
                          t.homeAdd(), actions.closeAttach, editor_ui::TovikButtonVariant::secondary,
                          quillon::makeValueKey(std::string("homeAttachAdd")))},
                  flex(8, quillon::CrossAxisAlignment::center, false))},
          [] {
            quillon::FlexConfig config;
            config.spacing = 10;
            config.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
            config.mainAxisSize = quillon::MainAxisSize::min;
            return config;
          }()),
      {.fill = colors.backgroundElevated, .outline = colors.border, .radius = 12});
  // The finished card goes into an opaque detector with an empty handler. Without it, a tap on the
  // card's blank parts would reach the page's backdrop detector and close the popover.
  card->padding = quillon::EdgeInsets::all(16);
  card->width = 300;
  // Taps inside the popover stay there.
  return onTap(
      card, [] {}, "homeAttachPopover");
}

// Joins the prompt field with the row of controls under it, and adds the attach popover when it is
// open. The model must carry a prompt controller, since both the submit handler and the Generate
// button use it.
quillon::ViewRef promptCard(const HomePageModel& model, const HomePageActions& actions,
                            const TovikColors& colors, const editor_ui::EditorLocalizations& t) {
  auto field = std::make_shared<quillon::TextField>(quillon::makeValueKey(std::string("homePrompt")));
  field->controller = model.prompt;
  field->minLines = 3;
  field->maxLines = 8;
  field->decoration = page_parts::bareInput(t.homeAskSomethingDescribeWhat(), colors);
  field->style = page_parts::textStyle(14, colors.textPrimary);
  auto prompt = model.prompt;
  // Shared by the Enter key and the Generate button, so both send the same trimmed text and both
  // ignore a blank prompt. It reads the controller when it runs, not when the card is built, and
  // therefore sends what is in the field at that moment. The captured shared pointer keeps the
  // controller alive as long as the handler.
  auto submitTyped = [prompt, submit = actions.submit] {
    const std::string text = trimmed(prompt->text());
    if (!text.empty() && submit) submit(text);
  };
  auto attach = std::make_shared<editor_ui::TovikIconButton>(
      "⊕", actions.toggleAttach, quillon::makeValueKey(std::string("homeAttach")));
  attach->tooltip = t.homeAttach();
  attach->active = model.attachOpen;
  // The helper borrows the locals by reference because it is called only during this build. The
  // tap handler inside it outlives the build, so it copies the callback and the kind. The
  // highlight follows model.kind and moves only when the owner has taken up the change.
  auto kindSegment = [&](const std::string& label, HomeKind kind, const char* key) {
    return choice_parts::segment(
        colors, label, model.kind == kind, [set = actions.setKind, kind] { set(kind); }, key);
  };
  // The box and its label form one tap target. The tick is drawn from model.showVariants, so the
  // tap asks for a change and does not draw it.
  auto variants = onTap(
      style::box(quillon::makeView<quillon::Row>(
                     quillon::ViewList{style::label(model.showVariants ? "☑" : "☐", 14,
                                                    model.showVariants ? colors.primary : colors.textMuted),
                                       style::label(t.homeShowVariants(), 12, colors.textSecondary)},
                     flex(6)),
                 {.radius = 8}),
      actions.toggleVariants, "homeVariants");
  // Generate follows every change of the prompt.
  auto generate = std::make_shared<quillon::ValueListenableBuilder<quillon::TextEditingValue>>(
      std::static_pointer_cast<quillon::ValueListenable<quillon::TextEditingValue>>(prompt),
      [label = t.homeGenerate(), submitTyped](quillon::Element&,
                                              const quillon::TextEditingValue& value) -> quillon::ViewRef {
        // Uses the same trimming as submitTyped, so the button gets a handler exactly when a
        // submit would have text to send. A prompt of "  " yields an empty string and a null
        // handler.
        const bool ready = !trimmed(value.text).empty();
        return std::make_shared<editor_ui::TovikButton>(
            label, ready ? std::function<void()>(submitTyped) : nullptr,
            editor_ui::TovikButtonVariant::primary, quillon::makeValueKey(std::string("homeGenerate")));
      });
  // The empty Expanded in the middle takes the spare width, which keeps the kit pill and the
  // attach button at the left and the kind, variants and Generate controls at the right.
  auto controls = quillon::makeView<quillon::Row>(
      quillon::ViewList{
          kitPill(model, actions, colors, t), attach,
          quillon::makeView<quillon::Expanded>(quillon::SizedBox::shrink()),
          choice_parts::segmentedRow(
              colors, {kindSegment("UI", HomeKind::ui, "homeKind-ui"),
                       kindSegment(t.settingsTaskCarousel(), HomeKind::carousel, "homeKind-carousel")}),
          variants, generate},
      flex(10, quillon::CrossAxisAlignment::center, false));
  // The field sits inside SubmitOnEnter, which gets the same submitTyped as the button. Stretching
  // the column gives the field and the controls the card's full width.
  auto card = style::box(
      quillon::makeView<quillon::Column>(
          quillon::ViewList{quillon::makeView<editor_ui::SubmitOnEnter>(submitTyped, field), controls},
          [] {
            quillon::FlexConfig config;
            config.spacing = 12;
            config.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
            config.mainAxisSize = quillon::MainAxisSize::min;
            return config;
          }()),
      {.fill = colors.backgroundSurface, .outline = colors.border, .radius = 16});
  card->padding = quillon::EdgeInsets::all(16);
  if (!model.attachOpen) return card;
  // The popover opens under the card, by the attach button.
  return quillon::makeView<quillon::Column>(
      quillon::ViewList{card,
                        quillon::makeView<quillon::Padding>(
                            quillon::EdgeInsets::fromLTRB(120, 8, 0, 0),
                            quillon::makeView<quillon::Align>(quillon::Alignment::topLeft(),
                                                              attachPopover(model, actions, colors, t)))},
      [] {
        quillon::FlexConfig config;
        config.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
        config.mainAxisSize = quillon::MainAxisSize::min;
        return config;
      }());
}

// Builds one recent row from local project data, adding cloud details where there are some.
quillon::ViewRef recentRow(const editor::RecentProjectInfo& project, const HomePageModel& model,
                           const HomePageActions& actions) {
  // The cloud catalogue tells the project's state and workspace once it is loaded.
  std::optional<platform::ProjectListItemState> state;
  std::optional<std::string> workspace;
  // The catalogue is looked up by the project's path. Without a match both optionals stay empty,
  // and the row is still built from the local data, so recents can be shown before the catalogue
  // arrives or for projects it does not list.
  if (auto found = model.cloudStates.find(project.path); found != model.cloudStates.end()) {
    state = found->second.state;
    workspace = found->second.workspaceName;
  }
  return std::make_shared<RecentProjectRow>(project, actions.open, actions.remove, state, workspace,
                                            "homeRecent");
}

// The heading and the "see all" link are present even when there are no projects; a short note
// then takes the place of the rows.
quillon::ViewRef recentSection(const HomePageModel& model, const HomePageActions& actions,
                               const TovikColors& colors, const editor_ui::EditorLocalizations& t) {
  auto seeAll =
      onTap(style::label(t.homeSeeAllProjects(), 13, colors.primary), actions.seeAllProjects, "homeSeeAll");
  quillon::ViewList parts{quillon::makeView<quillon::Row>(
      quillon::ViewList{quillon::makeView<quillon::Expanded>(
                            style::label(t.homeRecentProjects(), 16, colors.textPrimary, true)),
                        seeAll},
      flex(8, quillon::CrossAxisAlignment::center, false))};
  if (model.recents.empty()) parts.push_back(style::label(t.homeNoProjectsYet(), 13, colors.textMuted));
  // At most three rows, in the order the model gives them: five recents show the first three, two
  // show both, and none skips the loop. Any sorting has to happen before the model gets here.
  const std::size_t shown = std::min<std::size_t>(model.recents.size(), 3);
  for (std::size_t i = 0; i < shown; ++i) parts.push_back(recentRow(model.recents[i], model, actions));
  quillon::FlexConfig config = flex(8, quillon::CrossAxisAlignment::stretch);
  return quillon::makeView<quillon::Column>(std::move(parts), config);
}

// Looks up colours and texts once and hands them to the section builders by reference, so none of
// them needs the build context.
quillon::ViewRef page(quillon::BuildContext& context, const HomePageModel& model,
                      const HomePageActions& actions) {
  const TovikColors& colors = project::TovikEditorTheme::of(context).colors;
  const editor_ui::EditorLocalizations* texts = editor_ui::EditorLocalizations::maybeOf(context);
  // Uses the localizations found in the context, or else what editorLocalizationsOrEnglish
  // supplies. The builders below can then take a reference and need no null check.
  const editor_ui::EditorLocalizations& t =
      texts ? *texts : *editor_ui::editorLocalizationsOrEnglish(context);
  quillon::ViewList parts;
  // The gap is added together with the banner, so without a banner the greeting starts right at
  // the page's top padding.
  if (quillon::ViewRef shown = banner(model, actions, colors, t)) {
    parts.push_back(shown);
    parts.push_back(quillon::makeView<quillon::SizedBox>(0.0, 24.0));
  }
  // The column stretches its children to full width, so the greeting lines need a Center of their
  // own to sit in the middle. The prompt card and the recents are added without it and fill the
  // column.
  auto centred = [](quillon::ViewRef child) { return quillon::makeView<quillon::Center>(std::move(child)); };
  parts.push_back(
      centred(style::label(homeGreetingLine(model.account.email, model.hour, t), 14, colors.textMuted)));
  parts.push_back(quillon::makeView<quillon::SizedBox>(0.0, 8.0));
  parts.push_back(centred(style::label(t.homeWhereShallWeStart(), 30, colors.textPrimary, true)));
  parts.push_back(quillon::makeView<quillon::SizedBox>(0.0, 8.0));
  parts.push_back(centred(style::paragraph(t.homeAskAnythingHandOver(), 14, colors.textSecondary)));
  parts.push_back(quillon::makeView<quillon::SizedBox>(0.0, 24.0));
  parts.push_back(promptCard(model, actions, colors, t));
  parts.push_back(quillon::makeView<quillon::SizedBox>(0.0, 32.0));
  parts.push_back(recentSection(model, actions, colors, t));
  quillon::FlexConfig column;
  column.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  column.mainAxisSize = quillon::MainAxisSize::min;
  // Caps the content at 720 and keeps it centred at the top of a wider window; in a narrower one
  // it shrinks with the space left inside the side padding of 32.
  auto content = quillon::makeView<quillon::Align>(
      quillon::Alignment::topCenter(), quillon::makeView<quillon::ConstrainedBox>(
                                           quillon::BoxConstraints{0, 720, 0, quillon::kInfinity},
                                           quillon::makeView<quillon::Column>(std::move(parts), column)));
  // A tap no control takes closes the attach popover.
  quillon::ViewRef scroll = quillon::makeView<quillon::SingleChildScrollView>(
      quillon::makeView<quillon::Padding>(quillon::EdgeInsets::fromLTRB(32, 40, 32, 40), content));
  // The backdrop wraps the whole scroll view, but only while the popover is open, so at other
  // times there is no page-wide detector to take taps.
  if (model.attachOpen) scroll = onTap(scroll, actions.closeAttach, "homeBackdrop");
  return quillon::makeView<quillon::ColoredBox>(style::color(colors.backgroundPage), scroll);
}

}  // namespace home_parts

// Picks the greeting from the account name and the local hour, and falls back to the plain welcome
// when there is no name to use.
std::string homeGreetingLine(const std::optional<std::string>& email, int hour,
                             const editor_ui::EditorLocalizations& t) {
  // Without an "@", find gives npos and substr keeps the whole string as the name. An e-mail that
  // starts with "@" gives an empty name and so gets the plain welcome, as a missing e-mail does.
  const std::string name = email ? email->substr(0, email->find('@')) : std::string();
  if (name.empty()) return t.editorWelcomeTitle();
  // Hours 0 to 11 are morning, 12 to 17 afternoon and 18 onwards evening, so 12 already says
  // afternoon and 18 evening.
  const std::string word = hour < 12 ? t.homeMorning() : hour < 18 ? t.homeAfternoon() : t.homeEvening();
  return t.homeGreeting(word, name);
}

quillon::ViewRef homePage(quillon::BuildContext& context, const HomePageModel& model,
                          const HomePageActions& actions) {
  return home_parts::page(context, model, actions);
}

}  // namespace tovik::product_ui
