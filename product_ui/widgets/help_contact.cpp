/*
 * Builds the help page's contact card as one stretched column: header, topic chips, message box,
 * note and send row. The state object owns the two things that must outlast a rebuild, the chosen
 * topic and the message's text controller. A tap on a chip stores its label through `setState`,
 * and the following build compares that label with each chip to decide which is highlighted.
 * Colours and texts are looked up afresh in each build and passed down to the helpers.
 */
#include "product_ui/widgets/help_contact.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "editor/builders/studio_shell_style.h"
#include "editor_ui/controls/tovik_button.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "product_ui/widgets/help_texts.h"
#include "product_ui/widgets/product_page_parts.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/foundation/key.h"
#include "quillon/material/text_field.h"
#include "quillon/rendering/render_wrap.h"
#include "quillon/transitions/animated_container.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"

namespace tovik::product_ui {
namespace {

namespace style = editor::studio_style;
using project::TovikColors;

// Selection changes the text colour, weight, fill and border colour, while the padding and border
// width stay the same in both states. The chip holds no selection of its own; the caller passes it
// in and handles the tap.
quillon::ViewRef topicChip(const TovikColors& colors, const std::string& label, bool selected,
                           std::function<void()> choose, const std::string& key) {
  quillon::TextStyle text = page_parts::textStyle(13, selected ? colors.primary : colors.textSecondary);
  if (selected) text.fontWeight = quillon::FontWeight{600};
  auto face = std::make_shared<quillon::AnimatedContainer>(std::make_shared<quillon::Text>(label, text));
  // When a rebuild changes the decoration, the container moves to the new fill and border over 150
  // ms instead of switching at once.
  face->duration = std::chrono::milliseconds(150);
  face->padding = quillon::EdgeInsets::symmetric(14, 7);
  quillon::BoxDecoration decoration;
  // An unselected chip gets no fill, so the card's surface shows through.
  if (selected) decoration.color = style::color(colors.primarySoft);
  decoration.border = quillon::Border::all({style::color(selected ? colors.primary : colors.borderSoft), 1});
  // A radius far larger than half the chip's height gives fully rounded ends whatever the label's
  // length.
  decoration.borderRadius = quillon::BorderRadius::circular(999);
  face->decoration = decoration;
  auto detector = std::make_shared<quillon::GestureDetector>(face, quillon::makeValueKey(key));
  // Makes the whole chip take the tap, including the padding around the label, which has no fill
  // while the chip is unselected.
  detector->behavior = quillon::HitTestBehavior::opaque;
  detector->onTap = std::move(choose);
  return detector;
}

quillon::ViewRef fieldLabel(const TovikColors& colors, const std::string& text) {
  return style::label(text, 12, colors.textSecondary, true);
}

class HelpContactState : public quillon::StateOf<HelpContact> {
 public:
  // Drops this state's reference to the controller. `build` hands `message_` to the text field, so
  // it must not run after this.
  void dispose() override { message_.reset(); }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    const std::shared_ptr<const editor_ui::EditorLocalizations> texts =
        editor_ui::editorLocalizationsOrEnglish(context);
    // The spacing also applies around the empty box after the header, so the gap there is 10 + 6 +
    // 10 = 26, against 10 between the other parts.
    quillon::FlexConfig column;
    column.spacing = 10;
    column.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
    auto card = style::box(
        quillon::makeView<quillon::Column>(
            quillon::ViewList{header(colors, texts), quillon::makeView<quillon::SizedBox>(std::nullopt, 6.0),
                              fieldLabel(colors, helpText("topic", *texts)), topics(colors, texts),
                              fieldLabel(colors, helpText("message", *texts)), messageField(colors, texts),
                              note(colors, texts), sendRow(texts)},
            column),
        {.fill = colors.backgroundSurface, .outline = colors.borderSoft, .radius = 14});
    card->padding = quillon::EdgeInsets::all(24);
    return card;
  }

 private:
  // The text column is wrapped in `Expanded`, so it takes the width left beside the icon and a
  // long lead wraps instead of pushing past the card's edge.
  quillon::ViewRef header(const TovikColors& colors,
                          std::shared_ptr<const editor_ui::EditorLocalizations> texts) {
    quillon::FlexConfig text;
    text.spacing = 4;
    text.crossAxisAlignment = quillon::CrossAxisAlignment::start;
    quillon::FlexConfig row;
    row.spacing = 14;
    row.crossAxisAlignment = quillon::CrossAxisAlignment::center;
    return quillon::makeView<quillon::Row>(
        quillon::ViewList{
            page_parts::iconTile(colors, "✉"),
            quillon::makeView<quillon::Expanded>(quillon::makeView<quillon::Column>(
                quillon::ViewList{
                    style::label(helpText("contactTitle", *texts), 16, colors.textPrimary, true),
                    style::paragraph(helpText("contactLead", *texts), 13, colors.textSecondary)},
                text))},
        row);
  }

  // Exactly one topic can be held at a time. Tapping the chosen chip again stores the same label,
  // so a choice can be changed but not cleared.
  quillon::ViewRef topics(const TovikColors& colors,
                          std::shared_ptr<const editor_ui::EditorLocalizations> texts) {
    quillon::ViewList chips;
    for (const char* key : helpTopics()) {
      const std::string label = helpText(key, *texts);
      // The comparison is between translated labels, not keys, so two topics must not share the
      // same text or both would light up. Before the first tap `topic_` is empty and equals no
      // label. The view key is built from the untranslated key, so it stays the same in any
      // language.
      chips.push_back(topicChip(
          colors, label, topic_ == label,
          [this, label] {
            // `label` is captured by copy because the loop variable is gone by the time of a tap.
            // The `mounted` check stops a late tap from calling `setState` on a state that has
            // left the tree.
            if (mounted()) setState([this, label] { topic_ = label; });
          },
          std::string("help-") + key));
    }
    quillon::WrapConfig wrap;
    wrap.spacing = 8;
    wrap.runSpacing = 8;
    return quillon::makeView<quillon::Wrap>(chips, wrap);
  }

  quillon::ViewRef messageField(const TovikColors& colors,
                                std::shared_ptr<const editor_ui::EditorLocalizations> texts) {
    auto field = std::make_shared<quillon::TextField>(quillon::makeValueKey(std::string("help-message")));
    // The field edits the state's own controller, so a typed message survives the rebuild that
    // choosing a topic causes.
    field->controller = message_;
    // Equal minimum and maximum keep the box four lines tall, whether it is empty or holds a
    // longer message.
    field->maxLines = 4;
    field->minLines = 4;
    field->decoration = page_parts::bareInput(helpText("messageHint", *texts), colors);
    field->style = page_parts::textStyle(14, colors.textPrimary);
    auto box = style::box(field, {.fill = colors.backgroundPage, .outline = colors.border, .radius = 10});
    box->padding = quillon::EdgeInsets::all(12);
    return box;
  }

  quillon::ViewRef note(const TovikColors& colors,
                        std::shared_ptr<const editor_ui::EditorLocalizations> texts) {
    quillon::TextStyle italic = page_parts::textStyle(12, colors.textMuted);
    italic.fontStyle = quillon::FontStyle::italic;
    italic.height = 1.4;
    auto text = std::make_shared<quillon::Text>(texts->helpContactNote(kSupportEmail), italic);
    quillon::FlexConfig row;
    row.spacing = 8;
    // Aligned to the top so that the symbol stays beside the first line when the note wraps.
    row.crossAxisAlignment = quillon::CrossAxisAlignment::start;
    return quillon::makeView<quillon::Row>(quillon::ViewList{style::label("ⓘ", 12, colors.textMuted),
                                                             quillon::makeView<quillon::Expanded>(text)},
                                           row);
  }

  // The card's column stretches its children, so the button is placed inside an `Align`, which
  // takes the full width and sets the button at its right end.
  quillon::ViewRef sendRow(std::shared_ptr<const editor_ui::EditorLocalizations> texts) {
    auto send = std::make_shared<editor_ui::TovikButton>(helpText("send", *texts), nullptr,
                                                         editor_ui::TovikButtonVariant::primary,
                                                         quillon::makeValueKey(std::string("help-send")));
    return quillon::makeView<quillon::Align>(quillon::Alignment::centerRight(), send);
  }

  // Created together with the state, so it exists before the first `build` and is the same object
  // in later ones.
  std::shared_ptr<quillon::TextEditingController> message_ =
      std::make_shared<quillon::TextEditingController>();
  // The translated label of the chosen topic, empty until a chip is tapped.
  std::optional<std::string> topic_;
};

}  // namespace

std::unique_ptr<quillon::State> HelpContact::createState() const {
  return std::make_unique<HelpContactState>();
}

}  // namespace tovik::product_ui
