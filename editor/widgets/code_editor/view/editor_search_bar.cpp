/*
 * Builds two bars for the editor: find and replace, and go to line. The find bar keeps no search
 * of its own: typed text, switches and buttons are passed to the shared EditorSearchBarState, and
 * build reads the query, matches and error back from it. Nothing here subscribes to that state, so
 * a change made elsewhere shows when the bar is next built. The go-to-line bar filters its field
 * to digits and hands the text to its owner's callbacks. Both ask for focus after their first
 * frame, and share the button and decoration helpers.
 */
#include "editor/widgets/code_editor/view/editor_search_bar.h"

#include <charconv>
#include <string>

#include "editor/widgets/code_editor/editor_search_bar_state.h"
#include "editor/widgets/code_editor/editor_text_utilities.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/focus/focus_node.h"
#include "quillon/keys/key_event.h"
#include "quillon/material/text_field.h"
#include "quillon/views/binding.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/ignore_pointer.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/text_views.h"
#include "quillon/widgets/focus/focus.h"

namespace tovik::editor {
namespace {

// A submit callback receives just the field's text, so Shift is read from the binding's keyboard
// state at the moment of the call.
bool searchBarShiftHeld() {
  return quillon::WidgetsQuillonBinding::instance()->focusManager().keyboard().isShiftPressed();
}

// Repeats count as presses, so a held key goes on acting; releases do not, so a single tap of a
// key is not handled twice.
bool searchBarKeyDown(const quillon::KeyEvent& event) {
  return event.kind == quillon::KeyEventKind::down || event.kind == quillon::KeyEventKind::repeat;
}

// A glyph button; dimmed and deaf while it has no action, filled while `active`.
quillon::ViewRef searchBarButton(const std::string& glyph, std::function<void()> action, const project::TovikColors& colors,
                                 bool active = false) {
  quillon::TextStyle style;
  style.fontSize = 13;
  // The action must be tested before it is moved into onTap below: a moved-from function may be
  // empty, and a live button would then look dimmed.
  style.color = quillon::Color(action ? colors.textPrimary : colors.textFaint);
  quillon::BoxDecoration box;
  box.color = quillon::Color(active ? colors.primarySoft : 0x00000000);
  box.borderRadius = quillon::BorderRadius::circular(3);
  auto button = std::make_shared<quillon::GestureDetector>(quillon::makeView<quillon::DecoratedBox>(
      box, quillon::makeView<quillon::SizedBox>(24.0, 22.0,
                                                quillon::makeView<quillon::Center>(quillon::makeView<quillon::Text>(glyph, style)))));
  // The whole 24 by 22 box takes the tap, not just the strokes of the glyph, even while the fill
  // is transparent.
  button->behavior = quillon::HitTestBehavior::opaque;
  button->onTap = std::move(action);
  return button;
}

// A given outline wins in both states, so the error colour stays visible while the user types in
// the focused field. Without one, the border is transparent at rest and takes the focused colour
// with focus. The width is 1 in each case, so a change of state moves nothing.
quillon::InputDecoration searchBarDecoration(std::optional<std::uint32_t> outline, std::uint32_t focused) {
  // Always an outline (transparent when none shows), so the field's structure never changes
  // while the user types.
  quillon::InputDecoration decoration;
  decoration.isDense = true;
  decoration.contentPadding = quillon::EdgeInsets::fromLTRB(6, 4, 6, 4);
  quillon::InputBorder border;
  border.kind = quillon::InputBorder::Kind::outline;
  border.borderSide = {quillon::Color(outline.value_or(0x00000000)), 1};
  decoration.enabledBorder = border;
  border.borderSide = {quillon::Color(outline.value_or(focused)), 1};
  decoration.focusedBorder = border;
  return decoration;
}

// The field with its hint laid over it while it is empty. The hint is not the decoration's: that
// one adds a layer around the text only while the field is empty, and the text's focus node then
// leaves the tree with the first typed character.
quillon::ViewRef searchBarHintedField(quillon::ViewRef field, const std::string& hint, bool showHint,
                                      const project::TovikColors& colors) {
  quillon::TextStyle style;
  // The same size that fieldStyle gives the typed text, so hint and text look alike in scale.
  style.fontSize = 12;
  style.color = quillon::Color(colors.textMuted);
  // An empty box stands in for a hidden hint, so the Stack has two children in either case and the
  // field keeps its place as the first.
  quillon::ViewRef shown = showHint ? quillon::makeView<quillon::Text>(hint, style) : quillon::makeView<quillon::SizedBox>(0.0, 0.0);
  // The hint lies above the field, so it has to ignore the pointer, or a click on it would not
  // reach the field and place the caret.
  return quillon::makeView<quillon::Stack>(
      quillon::ViewList{field, quillon::makeView<quillon::IgnorePointer>(quillon::makeView<quillon::Align>(
                                   quillon::Alignment::centerLeft(),
                                   quillon::makeView<quillon::Padding>(quillon::EdgeInsets::fromLTRB(7, 0, 6, 0), shown)))},
      quillon::AlignmentDirectional::topStart(), quillon::StackFit::expand);
}

// State of the find bar. Typing goes from the controller through onChanged to editQuery; a query
// set elsewhere comes back into the controller in build. The setState calls here cover what the
// bar itself holds: the open replace row and its hint.
class EditorSearchBarView : public quillon::StateOf<EditorSearchBar> {
 public:
  void initState() override {
    EditorSearchBarState& search = *view().search;
    showReplace_ = search.replaceRow();
    queryText_->setText(search.query());
    replaceText_->setText(search.replacement());
    // Added after both setText calls, so filling the fields from the search state neither writes
    // the replacement back nor asks for a rebuild during initState.
    listening_.push_back(replaceText_->addListener([this] {
      view().search->setReplacement(replaceText_->text());
      // A rebuild is needed just when the hint must come or go. Typing "ab" into the empty field
      // rebuilds at "a", where the text stops being empty, and not at "b".
      if (replaceHinted_ != replaceText_->text().empty()) setState([] {});
    }));
    // The field's node joins the focus tree with the first frame.
    std::weak_ptr<quillon::FocusNode> focus = queryFocus_;
    // The callback holds the node weakly: if the bar is gone before the frame ends, lock gives
    // null and nothing is focused.
    quillon::WidgetsQuillonBinding::instance()->scheduler().addPostFrameCallback([focus](auto) {
      if (auto node = focus.lock()) node->requestFocus();
    });
  }

  // The listener captures this, so its handle is given up while the view still exists.
  void dispose() override { listening_.clear(); }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    EditorSearchBarState& search = *view().search;
    const project::TovikColors& colors = project::TovikEditorTheme::of(context).colors;
    const editor_ui::EditorLocalizations& texts = editor_ui::EditorLocalizations::of(context);
    // While the user types, onChanged has already passed the text on, so the two agree and the
    // field is not rewritten under the caret. They differ when the query was set from elsewhere;
    // then the field takes it, selected in full if the search state asks for that.
    if (queryText_->text() != search.query()) {
      queryText_->setText(search.query());
      if (search.querySelected()) queryText_->setSelection({0, lineLength(search.query())});
    }
    // An empty query is not a failed search, so it gets no error outline. A query with an error
    // counts as having no results even if matches are still listed.
    const bool noResults = !search.query().empty() && (search.matches().empty() || search.errorText());
    const bool anyMatch = !search.matches().empty();

    auto query = std::make_shared<quillon::TextField>();
    query->controller = queryText_;
    query->focusNode = queryFocus_;
    query->decoration = searchBarDecoration(noResults ? std::optional(colors.error) : std::nullopt, colors.primary);
    query->style = fieldStyle(colors);
    // Text that the search state already holds stops here, so a query copied into the field by
    // build is not sent back as a new edit.
    query->onChanged = [this](const std::string& text) {
      if (text != view().search->query()) view().search->editQuery(text);
    };
    // Enter goes to the next match and Shift+Enter to the previous one. Focus is asked for again
    // afterwards, so that pressing Enter repeatedly walks through the matches.
    query->onSubmitted = [this](const std::string&) {
      searchBarShiftHeld() ? view().search->navigatePrev() : view().search->navigateNext();
      queryFocus_->requestFocus();
    };
    auto queryKeys = std::make_shared<quillon::Focus>(
        searchBarHintedField(query, texts.search(), queryText_->text().empty(), colors));
    // The key wrappers only listen: Tab must land on the fields, never on them.
    queryKeys->canRequestFocus = false;
    queryKeys->skipTraversal = true;
    queryKeys->onKeyEvent = [this](quillon::FocusNode&, const quillon::KeyEvent& event) { return searchKey(event); };

    // The order matters: an error hides the match position, and "no matches" needs a query, so an
    // empty field without an error shows no status.
    std::string status;
    if (search.errorText()) status = texts.regexError();
    else if (anyMatch) status = texts.searchBarMatchPosition(search.currentIndex(), std::int64_t(search.matches().size()));
    else if (!search.query().empty()) status = texts.noMatches();
    quillon::TextStyle statusStyle;
    statusStyle.fontSize = 12;
    // The error is tested again because noResults is false for an empty query, and an error
    // message must have the error colour even then.
    statusStyle.color = quillon::Color(noResults || search.errorText() ? colors.error : colors.textMuted);

    // The button actions run after build has returned, so they capture this pointer by value.
    EditorSearchBarState* state = &search;
    // "Aa" is filled while case matters, hence the negated ignoreCase. Without a match the arrows
    // get an empty function, which searchBarButton shows as dimmed.
    quillon::ViewList first{
        quillon::makeView<quillon::Expanded>(quillon::makeView<quillon::SizedBox>(std::nullopt, EditorSearchBar::kFieldHeight, queryKeys)),
        searchBarButton("Aa", [state] { state->setIgnoreCase(!state->ignoreCase()); }, colors, !search.ignoreCase()),
        searchBarButton(".*", [state] { state->setRegularExpression(!state->regularExpression()); }, colors,
                        search.regularExpression()),
        quillon::makeView<quillon::Padding>(quillon::EdgeInsets::fromLTRB(6, 0, 6, 0), quillon::makeView<quillon::Text>(status, statusStyle)),
        searchBarButton("↑", anyMatch ? std::function<void()>([state] { state->navigatePrev(); }) : nullptr, colors),
        searchBarButton("↓", anyMatch ? std::function<void()>([state] { state->navigateNext(); }) : nullptr, colors),
        searchBarButton(showReplace_ ? "▴" : "▾", [this] { setState([this] { showReplace_ = !showReplace_; }); }, colors),
        searchBarButton("×", view().onClose, colors)};
    quillon::ViewList rows{quillon::makeView<quillon::Row>(std::move(first))};
    // The row is made just while it is open; its text lives in replaceText_, so closing and
    // reopening the row keeps what was typed.
    if (showReplace_) {
      auto replacement = std::make_shared<quillon::TextField>();
      replacement->controller = replaceText_;
      replacement->focusNode = replaceFocus_;
      replacement->decoration = searchBarDecoration(std::nullopt, colors.primary);
      replacement->style = fieldStyle(colors);
      // Enter replaces the current match and focus returns here, so repeated Enter can replace one
      // match after another.
      replacement->onSubmitted = [this](const std::string&) {
        view().search->replaceCurrent();
        replaceFocus_->requestFocus();
      };
      // Records what this build draws; the listener from initState compares against it to decide
      // on the next rebuild.
      replaceHinted_ = replaceText_->text().empty();
      auto replaceKeys =
          std::make_shared<quillon::Focus>(searchBarHintedField(replacement, texts.replace(), replaceHinted_, colors));
      replaceKeys->canRequestFocus = false;
      replaceKeys->skipTraversal = true;
      replaceKeys->onKeyEvent = [this](quillon::FocusNode&, const quillon::KeyEvent& event) { return replaceKey(event); };
      rows.push_back(quillon::makeView<quillon::SizedBox>(std::nullopt, 4.0));
      // Replacing one needs a match, while replacing all is enabled by any non-empty query.
      rows.push_back(quillon::makeView<quillon::Row>(quillon::ViewList{
          quillon::makeView<quillon::Expanded>(quillon::makeView<quillon::SizedBox>(std::nullopt, EditorSearchBar::kFieldHeight, replaceKeys)),
          searchBarButton("⇥", anyMatch ? std::function<void()>([state] { state->replaceCurrent(); }) : nullptr, colors),
          searchBarButton("⇶", search.query().empty() ? nullptr : std::function<void()>([state] { state->replaceAll(); }),
                          colors)}));
    }
    return quillon::makeView<quillon::ColoredBox>(
        quillon::Color(colors.backgroundSurface),
        quillon::makeView<quillon::Padding>(quillon::EdgeInsets::fromLTRB(8, 4, 8, 4), quillon::makeView<quillon::Column>(std::move(rows))));
  }

 private:
  static quillon::TextStyle fieldStyle(const project::TovikColors& colors) {
    quillon::TextStyle style;
    style.fontSize = 12;
    style.color = quillon::Color(colors.textPrimary);
    return style;
  }

  // Tab goes straight to the replacement field, but just while its row is open, since otherwise no
  // field in the tree uses that node. Other keys are reported as ignored, which leaves them to
  // other handlers.
  quillon::KeyEventResult searchKey(const quillon::KeyEvent& event) {
    if (!searchBarKeyDown(event)) return quillon::KeyEventResult::ignored;
    if (event.logicalKey == quillon::keys::tab && showReplace_ && !searchBarShiftHeld()) {
      replaceFocus_->requestFocus();
      return quillon::KeyEventResult::handled;
    }
    return quillon::KeyEventResult::ignored;
  }

  // The way back: Shift+Tab returns to the query field. Plain Tab is left to the normal traversal.
  quillon::KeyEventResult replaceKey(const quillon::KeyEvent& event) {
    if (!searchBarKeyDown(event)) return quillon::KeyEventResult::ignored;
    if (event.logicalKey == quillon::keys::tab && searchBarShiftHeld()) {
      queryFocus_->requestFocus();
      return quillon::KeyEventResult::handled;
    }
    return quillon::KeyEventResult::ignored;
  }

  // Controllers and focus nodes outlive each build: the TextField views are made anew, and sharing
  // these objects is what keeps text, selection and focus.
  std::shared_ptr<quillon::TextEditingController> queryText_ = std::make_shared<quillon::TextEditingController>();
  std::shared_ptr<quillon::TextEditingController> replaceText_ = std::make_shared<quillon::TextEditingController>();
  std::shared_ptr<quillon::FocusNode> queryFocus_ = std::make_shared<quillon::FocusNode>("SearchQuery");
  std::shared_ptr<quillon::FocusNode> replaceFocus_ = std::make_shared<quillon::FocusNode>("SearchReplace");
  std::vector<quillon::ListenerHandle> listening_;
  // Taken from replaceRow() once in initState, then changed by the toggle button alone.
  bool showReplace_ = false;
  bool replaceHinted_ = true;
};

// State of the go-to-line bar. It does not parse the number: onSubmit gets the field's text, which
// can be empty or have more digits than an int holds, since the filter removes nothing but other
// characters.
class GoToLineBarView : public quillon::StateOf<GoToLineBar> {
 public:
  void initState() override {
    field_->setText(std::to_string(view().currentLine));
    field_->setSelection({0, int(std::to_string(view().currentLine).size())});
    // Pasting "1a2" leaves "12". The comparison ends the recursion: if setText notifies this
    // listener again, the digits equal the text and nothing more is set.
    digitsOnly_ = field_->addListener([this] {
      std::string digits;
      for (char c : field_->text())
        if (c >= '0' && c <= '9') digits += c;
      if (digits != field_->text()) field_->setText(digits);
    });
    std::weak_ptr<quillon::FocusNode> focus = focus_;
    std::weak_ptr<quillon::TextEditingController> field = field_;
    quillon::WidgetsQuillonBinding::instance()->scheduler().addPostFrameCallback([focus, field](auto) {
      if (auto node = focus.lock()) node->requestFocus();
      // Selected again once focus has been requested, so the first digit typed replaces the old
      // number.
      if (auto text = field.lock()) text->setSelection({0, int(text->text().size())});
    });
  }

  void dispose() override { digitsOnly_.reset(); }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    const project::TovikColors& colors = project::TovikEditorTheme::of(context).colors;
    const editor_ui::EditorLocalizations& texts = editor_ui::EditorLocalizations::of(context);
    quillon::TextStyle label;
    label.fontSize = 12;
    label.color = quillon::Color(colors.textSecondary);
    auto field = std::make_shared<quillon::TextField>();
    field->controller = field_;
    field->focusNode = focus_;
    field->decoration = searchBarDecoration(std::nullopt, colors.primary);
    field->style = label;
    field->onSubmitted = [this](const std::string& text) { view().onSubmit(text); };
    auto keys = std::make_shared<quillon::Focus>(field);
    // Repeats are not accepted here, unlike in searchBarKeyDown, so holding Escape does not call
    // onClose again and again.
    keys->onKeyEvent = [this](quillon::FocusNode&, const quillon::KeyEvent& event) {
      if (event.kind != quillon::KeyEventKind::down || event.logicalKey != quillon::keys::escape)
        return quillon::KeyEventResult::ignored;
      view().onClose();
      return quillon::KeyEventResult::handled;
    };
    return quillon::makeView<quillon::ColoredBox>(
        quillon::Color(colors.backgroundSurface),
        quillon::makeView<quillon::Padding>(
            quillon::EdgeInsets::fromLTRB(8, 4, 8, 4),
            quillon::makeView<quillon::Row>(quillon::ViewList{
                quillon::makeView<quillon::Text>(texts.goToLine(), label), quillon::makeView<quillon::SizedBox>(6.0, std::nullopt),
                quillon::makeView<quillon::SizedBox>(80.0, EditorSearchBar::kFieldHeight, keys),
                quillon::makeView<quillon::SizedBox>(6.0, std::nullopt),
                quillon::makeView<quillon::Text>(texts.goToLineOfCount(view().lineCount), label), quillon::spacer(),
                searchBarButton("×", view().onClose, colors)})));
  }

 private:
  std::shared_ptr<quillon::TextEditingController> field_ = std::make_shared<quillon::TextEditingController>();
  std::shared_ptr<quillon::FocusNode> focus_ = std::make_shared<quillon::FocusNode>("GoToLine");
  quillon::ListenerHandle digitsOnly_;
};

}  // namespace

// Defined here rather than in the header because the state classes are local to this translation
// unit. The caller owns the new state.
std::unique_ptr<quillon::State> EditorSearchBar::createState() const { return std::make_unique<EditorSearchBarView>(); }
std::unique_ptr<quillon::State> GoToLineBar::createState() const { return std::make_unique<GoToLineBarView>(); }

}  // namespace tovik::editor
