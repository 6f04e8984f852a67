/*
 * Draws the find-in-files panel and passes its input on to a FindInFilesController. Edits and the
 * two toggles go to the controller; when it notifies, the panel rebuilds and reads the status,
 * error and results back from it, with one foldable group per file. A tap on a match goes from the
 * group to the widget's onResultSelected with the path and the zero-based line. The controller and
 * both listeners live from initState to dispose.
 */
#include "editor/widgets/search_results/search_results_widget.h"

#include "quillon/views/binding.h"

#include <algorithm>

#include "base/files/path.h"
#include "base/text/utf8.h"
#include "editor/widgets/search_results/find_in_files.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/focus/focus_node.h"
#include "quillon/material/input_decorator.h"
#include "quillon/material/text_field.h"
#include "quillon/navigation/tooltip.h"
#include "quillon/scrolling/scroll_view.h"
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

// Without an editor theme above the context the dark palette applies.
project::TovikColors searchResultsColors(quillon::BuildContext& context) {
  const auto* theme = project::TovikEditorTheme::maybeOf(context);
  return theme ? theme->colors : project::TovikColors::dark;
}

// The text stays on one line and ends in an ellipsis when its slot is too narrow, so a long path
// or status cannot make its row taller.
quillon::ViewRef searchResultsText(const std::string& text, quillon::Color color, double size = 12, int weight = 400) {
  quillon::TextStyle style;
  style.fontSize = size;
  style.color = color;
  style.fontWeight = quillon::FontWeight{weight};
  auto label = std::make_shared<quillon::Text>(text, style);
  label->maxLines = 1;
  label->softWrap = false;
  label->overflow = quillon::TextOverflow::ellipsis;
  return label;
}

// Opaque hit testing lets the child's whole box take the tap, the gaps between its texts included,
// and not just the painted parts.
quillon::ViewRef searchResultsTap(quillon::ViewRef child, std::function<void()> onTap) {
  auto tap = std::make_shared<quillon::GestureDetector>(std::move(child));
  tap->behavior = quillon::HitTestBehavior::opaque;
  tap->onTap = std::move(onTap);
  return tap;
}

// The line without its indentation, the hit in the warning colour on its soft background.
quillon::ViewRef searchResultsHighlightedLine(const FileSearchMatch& match, const project::TovikColors& colors) {
  // The excerpt's offsets are treated as UTF-16 units, so the length is measured in the same units
  // and not in bytes: "é=1" has length 3, though it takes 4 bytes in UTF-8.
  const MatchExcerpt excerpt = matchLineExcerpt(match);
  const int length = int(base::utf16Length(excerpt.text));
  // The two clamps keep 0 <= start <= end <= length, so the substrings below stay in order and
  // inside the text. With length 10, a highlight of 8 to 14 becomes 8 to 10, and one of 12 to 14
  // becomes the empty range 10 to 10.
  const std::size_t start = std::size_t(std::clamp(excerpt.highlightStart, 0, length));
  const std::size_t end = std::size_t(std::clamp(excerpt.highlightEnd, int(start), length));
  quillon::TextStyle muted;
  muted.fontSize = 12;
  muted.color = quillon::Color(colors.textMuted);
  quillon::TextStyle hit = muted;
  hit.color = quillon::Color(colors.warning);
  hit.backgroundColor = quillon::Color(colors.warningSoft);
  quillon::TextSpan span{"", muted, {}};
  // The three pieces cover the excerpt without gap or overlap. A hit at the very start just leaves
  // the first piece empty.
  span.children = {{base::utf16Substring(excerpt.text, 0, start), muted, {}},
                   {base::utf16Substring(excerpt.text, start, end), hit, {}},
                   {base::utf16Substring(excerpt.text, end, std::size_t(length)), muted, {}}};
  auto text = std::make_shared<quillon::Text>(span);
  text->maxLines = 1;
  text->softWrap = false;
  text->overflow = quillon::TextOverflow::ellipsis;
  return text;
}

// One file's matches under a header that folds them. It holds its own copy of the result, so it
// does not depend on the list it was built from.
class FileResultGroupView : public quillon::StatefulView {
 public:
  FileResultGroupView(FileSearchResult result, std::optional<std::string> root,
                      std::function<void(const std::string&, int)> onSelected, quillon::KeyRef key)
      : StatefulView(std::move(key)), result(std::move(result)), root(std::move(root)), onSelected(std::move(onSelected)) {}
  FileSearchResult result;
  std::optional<std::string> root;
  std::function<void(const std::string&, int)> onSelected;
  std::unique_ptr<quillon::State> createState() const override;
};

// Keeps nothing but the fold. The matches are read from view() in each build, so new results for
// the same file show up without unfolding a folded group.
class FileResultGroupState : public quillon::StateOf<FileResultGroupView> {
 public:
  quillon::ViewRef build(quillon::BuildContext& context) override {
    const project::TovikColors colors = searchResultsColors(context);
    const FileSearchResult& result = view().result;
    // Only the path is Expanded: it takes the width left over and is cut when space runs out,
    // while the arrow and the match count stay whole.
    auto header = searchResultsTap(
        quillon::makeView<quillon::Padding>(
            quillon::EdgeInsets::symmetric(6, 3),
            quillon::makeView<quillon::Row>(quillon::ViewList{
                searchResultsText(expanded_ ? "▾" : "▸", quillon::Color(colors.textMuted)),
                quillon::makeView<quillon::SizedBox>(4.0, 0.0), searchResultsText("▪", quillon::Color(colors.textMuted)),
                quillon::makeView<quillon::SizedBox>(4.0, 0.0),
                quillon::makeView<quillon::Expanded>(searchResultsText(searchResultRelativePath(result.path, view().root),
                                                                       quillon::Color(colors.textSecondary))),
                searchResultsText(std::to_string(result.matches.size()), quillon::Color(colors.textMuted), 11)})),
        [this] { setState([this] { expanded_ = !expanded_; }); });
    quillon::ViewList rows{header};
    if (expanded_) {
      for (const FileSearchMatch& match : result.matches) {
        quillon::TextStyle number;
        number.fontSize = 11;
        number.color = quillon::Color(colors.textMuted);
        auto lineNumber = std::make_shared<quillon::Text>(std::to_string(match.line + 1), number);
        lineNumber->textAlign = quillon::TextAlign::right;
        auto item = quillon::makeView<quillon::Padding>(
            quillon::EdgeInsets::fromLTRB(4, 2, 6, 2),
            quillon::makeView<quillon::Row>(quillon::ViewList{
                quillon::makeView<quillon::SizedBox>(36.0, std::nullopt, lineNumber),
                quillon::makeView<quillon::SizedBox>(8.0, 0.0),
                quillon::makeView<quillon::Expanded>(searchResultsHighlightedLine(match, colors))}));
        // Path and line are copied into the tap callback because `result` and `match` are
        // references into the view's data, which a later rebuild can replace. The onSelected
        // callback is looked up at the tap instead, so the current one is called.
        const std::string path = result.path;
        const int line = match.line;
        rows.push_back(searchResultsTap(item, [this, path, line] {
          if (view().onSelected) view().onSelected(path, line);
        }));
      }
    }
    // Stretching gives the rows the full width, so a tap beside a short text still counts. The
    // minimal main size keeps the group only as tall as its rows, as an item of a scrolling list
    // must be.
    quillon::FlexConfig stretch;
    stretch.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
    stretch.mainAxisSize = quillon::MainAxisSize::min;
    return quillon::makeView<quillon::Column>(rows, stretch);
  }

 private:
  bool expanded_ = true;
};

std::unique_ptr<quillon::State> FileResultGroupView::createState() const {
  return std::make_unique<FileResultGroupState>();
}

// The field with its hint laid over it while it is empty. The decoration's own hint would wrap
// the text in another layer only while the field is empty, so the first typed character would
// rebuild the field and take its focus node out of the tree: the keyboard, Escape included,
// would no longer reach it.
quillon::ViewRef searchResultsHintedField(quillon::ViewRef field, const std::string& hint, bool showHint,
                                          const project::TovikColors& colors) {
  // Either way a view fills the hint's place, so the stack keeps two children and the field stays
  // first among them whether the hint shows or not.
  quillon::ViewRef shown = showHint ? searchResultsText(hint, quillon::Color(colors.textMuted), 12)
                                    : quillon::makeView<quillon::SizedBox>(0.0, 0.0);
  // The hint lies above the field and must let the pointer through, or it would catch the click
  // meant for the field. The expanding fit gives both layers the full size of the row.
  return quillon::makeView<quillon::Stack>(
      quillon::ViewList{field, quillon::makeView<quillon::IgnorePointer>(quillon::makeView<quillon::Align>(
                                   quillon::Alignment::centerLeft(),
                                   quillon::makeView<quillon::Padding>(quillon::EdgeInsets::fromLTRB(4, 0, 4, 0), shown)))},
      quillon::AlignmentDirectional::topStart(), quillon::StackFit::expand);
}

// Holds what must outlast a rebuild: the controller, the query text and the focus node. The views
// themselves are made anew in each build from these.
class SearchResultsWidgetState : public quillon::StateOf<SearchResultsWidget> {
 public:
  void initState() override {
    // The controller takes the file system, root and filter as they are when the state starts.
    controller_ = std::make_unique<FindInFilesController>(view().fileSystem, view().rootPath, view().filter);
    // The empty setState only asks for a rebuild, since build() reads everything from the
    // controller. The mounted check drops a notification that comes while the state is not in the
    // tree.
    listening_ = controller_->addListener([this] {
      if (mounted()) setState([] {});
    });
    query_ = std::make_shared<quillon::TextEditingController>();
    // The hint depends only on whether the query is empty, so this rebuilds just when that differs
    // from what was last drawn. Going from "" to "a" rebuilds and sets hinted_ to false; going on
    // to "ab" does not rebuild.
    queryListening_ = query_->addListener([this] {
      if (mounted() && hinted_ != query_->text().empty()) setState([] {});
    });
    focus_ = std::make_shared<quillon::FocusNode>();
    focus_->requestFocus();
    // The node joins the focus tree with the field's first build: ask again once that is done,
    // so the query takes the keys from the code editor that opened the panel.
    if (auto* binding = quillon::WidgetsQuillonBinding::instance()) {
      // The callback can run after the panel has gone, so it holds the node weakly and does
      // nothing once the node no longer exists.
      std::weak_ptr<quillon::FocusNode> focus = focus_;
      binding->scheduler().addPostFrameCallback([focus](quillon::FrameDuration) {
        if (std::shared_ptr<quillon::FocusNode> node = focus.lock()) node->requestFocus();
      });
    }
  }

  void dispose() override {
    // The listener handles go before the controller, so its teardown cannot call back into this
    // state.
    queryListening_.reset();
    listening_.reset();
    controller_.reset();
  }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    const project::TovikColors colors = searchResultsColors(context);
    // The test looks at the start of the name: "ru" and "ru_RU" give Russian, anything else, the
    // empty name included, gives English. `texts` must stay in scope because `t` refers into it.
    const auto texts =
        editor_ui::lookupEditorLocalizationsByName(view().locale.rfind("ru", 0) == 0 ? "ru" : "en");
    const editor_ui::EditorLocalizations& t = *texts;
    auto header = quillon::makeView<quillon::Padding>(
        quillon::EdgeInsets::symmetric(8, 4),
        quillon::makeView<quillon::Row>(quillon::ViewList{
            searchResultsText(t.searchResultsHeading(), quillon::Color(colors.textMuted), 10, 700),
            quillon::spacer(),
            searchResultsTap(searchResultsText("✕", quillon::Color(colors.textMuted)), [this] {
              if (view().onClose) view().onClose();
            })}));
    quillon::ViewList column{header, queryRow_(colors, t)};
    // While there is no status text the row is left out and the list moves up. An error uses the
    // same row in the error colour.
    if (auto status = controller_->statusText(t)) {
      const quillon::Color color = controller_->error() ? quillon::Color(colors.error) : quillon::Color(colors.textMuted);
      column.push_back(quillon::makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(8, 3),
                                                           searchResultsText(*status, color, 11)));
    }
    // The list asks for its rows through a callback that can run after this build, when the
    // controller may already hold other results. The shared copy keeps the row count and the
    // indexed rows in step.
    auto results = std::make_shared<std::vector<FileSearchResult>>(controller_->results());
    auto list = quillon::ListView::builder(
        [this, results](quillon::BuildContext&, int index) -> quillon::ViewRef {
          const FileSearchResult& result = (*results)[std::size_t(index)];
          // The path as key ties the fold to the file and not to the row. When a new search puts
          // another file in row 0, that group starts unfolded instead of taking over the old one's
          // fold.
          return std::make_shared<FileResultGroupView>(result, view().rootPath, view().onResultSelected,
                                                       std::make_shared<quillon::ValueKey<std::string>>(result.path));
        },
        int(results->size()));
    // A scrolling list needs a bounded height inside a column; Expanded gives it what the rows
    // above leave.
    column.push_back(quillon::makeView<quillon::Expanded>(list));
    quillon::FlexConfig stretch;
    stretch.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
    return quillon::makeView<quillon::ColoredBox>(quillon::Color(colors.backgroundSurface),
                                                  quillon::makeView<quillon::Column>(column, stretch));
  }

  FindInFilesController& controller() { return *controller_; }

 private:
  // Besides building the row it stores in hinted_ whether the hint is shown. The query listener
  // compares against that value, so the two must be kept together.
  quillon::ViewRef queryRow_(const project::TovikColors& colors, const editor_ui::EditorLocalizations& t) {
    auto field = std::make_shared<quillon::TextField>();
    field->controller = query_;
    field->focusNode = focus_;
    // Edits reach the controller here, which waits out its pause before searching. The listener on
    // query_ deals with the hint alone.
    field->onChanged = [this](const std::string& text) { controller_->onQueryChanged(text); };
    // The text and its padding fit the row's 26 pixels, so the query shows whole letters.
    quillon::TextStyle text;
    text.fontSize = 13;
    text.color = quillon::Color(colors.textPrimary);
    field->style = text;
    quillon::InputDecoration decoration;
    decoration.isDense = true;
    decoration.contentPadding = quillon::EdgeInsets::symmetric(8, 4);
    // An error outlines the field whether it has the focus or not; otherwise only the focused
    // field has an outline.
    if (controller_->error()) {
      const auto outline = quillon::InputBorder::outline(quillon::BorderSide{quillon::Color(colors.error)});
      decoration.border = decoration.enabledBorder = decoration.focusedBorder = outline;
    } else {
      decoration.border = decoration.enabledBorder = quillon::InputBorder::none();
      decoration.focusedBorder = quillon::InputBorder::outline(quillon::BorderSide{quillon::Color(colors.primary)});
    }
    field->decoration = decoration;
    hinted_ = query_->text().empty();
    auto escape = std::make_shared<quillon::Focus>(
        searchResultsHintedField(field, t.searchResultsHint(), hinted_, colors));
    // This node is there to see the keys pressed in the field it wraps, and must not become a
    // focus stop of its own.
    escape->canRequestFocus = false;
    escape->onKeyEvent = [this](quillon::FocusNode&, const quillon::KeyEvent& event) {
      // Only the press counts, not the release, so one stroke does not close twice. Without an
      // onClose the key is left for others to handle.
      if (event.kind == quillon::KeyEventKind::down && event.logicalKey == quillon::keys::escape && view().onClose) {
        view().onClose();
        return quillon::KeyEventResult::handled;
      }
      return quillon::KeyEventResult::ignored;
    };
    return quillon::makeView<quillon::Padding>(
        quillon::EdgeInsets::symmetric(8, 2),
        quillon::makeView<quillon::Row>(
            quillon::ViewList{quillon::makeView<quillon::Expanded>(
                                  quillon::makeView<quillon::SizedBox>(std::nullopt, 26.0, escape)),
                              toggle_("Aa", t.matchCase(), !controller_->ignoreCase(), colors,
                                      [this] { controller_->toggleMatchCase(); }),
                              toggle_(".*", t.useRegularExpression(), controller_->useRegex(), colors,
                                      [this] { controller_->toggleRegex(); })}));
  }

  // The button keeps no state: `active` is read from the controller in each build, and a tap only
  // calls back into it.
  static quillon::ViewRef toggle_(const std::string& glyph, const std::string& tooltip, bool active,
                                  const project::TovikColors& colors, std::function<void()> onTap) {
    quillon::BoxDecoration decoration;
    decoration.borderRadius = quillon::BorderRadius::circular(3);
    if (active) decoration.color = quillon::Color(colors.primarySoft);
    auto box = quillon::makeView<quillon::DecoratedBox>(
        decoration, quillon::makeView<quillon::Padding>(
                        quillon::EdgeInsets::symmetric(5, 3),
                        searchResultsText(glyph, quillon::Color(active ? colors.primary : colors.textMuted), 11, 600)));
    return quillon::makeView<quillon::Padding>(
        quillon::EdgeInsets::fromLTRB(4, 0, 0, 0),
        std::make_shared<quillon::Tooltip>(tooltip, searchResultsTap(box, std::move(onTap))));
  }

  std::unique_ptr<FindInFilesController> controller_;
  quillon::ListenerHandle listening_;
  // Owned here because queryRow_ makes a new field each time; the typed text would otherwise be
  // lost with the old one.
  std::shared_ptr<quillon::TextEditingController> query_;
  quillon::ListenerHandle queryListening_;
  // Whether the last build showed the hint.
  bool hinted_ = true;
  // Shared with each new field for the same reason, so a rebuild does not drop the keyboard focus.
  std::shared_ptr<quillon::FocusNode> focus_;
};

}  // namespace

std::unique_ptr<quillon::State> SearchResultsWidget::createState() const {
  return std::make_unique<SearchResultsWidgetState>();
}

std::string searchResultRelativePath(const std::string& path, const std::optional<std::string>& root) {
  // The slash test keeps a folder that merely begins with the root's name out. With root "/a/lib",
  // "/a/lib/x/y.txt" gives "x/y.txt", but "/a/library/z.txt" has 'r' after the root and gives
  // "z.txt". The length test comes first, so the index is in range and the remainder is not empty.
  if (root && !root->empty() && path.size() > root->size() + 1 && path.compare(0, root->size(), *root) == 0 &&
      path[root->size()] == '/')
    return path.substr(root->size() + 1);
  return base::fileName(path);
}

}  // namespace tovik::editor
