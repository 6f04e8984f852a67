/*
 * Shows questions with offered answers and passes the replies to callbacks. A group of one
 * question shows a stand-alone card whose reply is sent at once. In a larger group each card
 * reports its reply by index, and one button sends the whole list. A card is locked as soon as it
 * has a committed answer, either handed in by its view or stored in its own state, and then it
 * shrinks to the question and a short status line.
 */
#include "agent_chat/cards/clarification_card.h"

#include <algorithm>
#include <map>

#include "agent_chat/chat_views.h"
#include "base/text/whitespace.h"
#include "editor_ui/l10n/chat_card_texts.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/material/input_decorator.h"
#include "quillon/material/text_field.h"
#include "quillon/scrolling/scroll_view.h"
#include "quillon/views/layout_views.h"

namespace tovik::agent_chat {
namespace {

// Has two roles: its presence among the options turns on the text field of a single-choice card,
// and placeholder() keeps it from being drawn as a row.
constexpr const char* kFreeText = "Type something.";

// Options left out of the rows. The match is exact, including case and the final full stop, and it
// has to cover kFreeText.
bool placeholder(const std::string& option) {
  return option == "Type something." || option == "Type something" || option == "Chat about this" ||
         option == "Submit";
}

const editor_ui::ChatCardTexts& cardTexts(quillon::BuildContext& context) {
  return editor_ui::chatCardTexts(editor_ui::EditorLocalizations::maybeOf(context));
}

// Picks "A" and "B" become "A, B". No picks give the same dash that groupAnswers uses for a
// question without an answer.
std::string joinedOrDash(const std::vector<std::string>& picks) {
  if (picks.empty()) return "—";
  std::string text;
  for (const std::string& pick : picks) text += (text.empty() ? "" : ", ") + pick;
  return text;
}

// The entries in a list at most eight lines high that scrolls, built as they come into view.
quillon::ViewRef detailsList(const std::vector<std::string>& details, const project::TovikColors& colors) {
  constexpr double kLine = 18;
  // The builder runs after this function has returned, so it shares ownership of a copy of the
  // entries.
  auto shared = std::make_shared<const std::vector<std::string>>(details);
  auto list = quillon::ListView::builder(
      [shared, colors](quillon::BuildContext&, int index) -> quillon::ViewRef {
        return views::style::label((*shared)[std::size_t(index)], 12, colors.textSecondary);
      },
      int(shared->size()));
  list->itemExtent = kLine;
  list->shrinkWrap = true;
  quillon::BoxConstraints most;
  // Three entries take 3 * 18 = 54, while ten stop at 8 * 18 = 144 and scroll.
  most.maxHeight = 8 * kLine;
  return quillon::makeView<quillon::ConstrainedBox>(most, list, views::key("chat.clarify.details"));
}

// Handles one question. A stand-alone card stores a pick in local_, which locks it; a card in a
// group stores it in selected_, which just moves the mark and can still change.
class ClarificationCardState : public quillon::StateOf<ClarificationCard> {
 public:
  // A parent rebuild brings a new view object even for the same question, so the contents are
  // compared. With equal question and options, ticks and half-typed text survive.
  void didUpdateView(const quillon::View& old) override {
    const auto& before = static_cast<const ClarificationCard&>(old);
    if (before.question != view().question || before.options != view().options) {
      local_.reset();
      ticked_.clear();
      text_->clear();
    }
  }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    const ClarificationCard& card = view();
    std::vector<std::string> shown;
    for (const std::string& option : card.options)
      if (!placeholder(option)) shown.push_back(option);
    quillon::ViewList parts;
    if (!card.question.empty())
      parts.push_back(views::style::paragraph(card.question, 13, colors.textPrimary));
    if (!card.details.empty() && !committed_()) parts.push_back(detailsList(card.details, colors));
    // From here on nothing can be tapped, and the text of the answer itself is not shown.
    if (committed_()) {
      parts.push_back(views::style::label(cardTexts(context).clarificationAnswered, 12, colors.textMuted));
      return views::column(std::move(parts), 8, quillon::CrossAxisAlignment::start);
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const std::string option = shown[i];
      const bool marked = card.multiSelect
                              ? std::find(ticked_.begin(), ticked_.end(), option) != ticked_.end()
                              : selected_ == option;
      const std::string text = card.multiSelect ? std::string(marked ? "☑ " : "☐ ") + option : option;
      auto box = views::style::box(
          quillon::makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(10, 6),
                                              views::style::label(text, 13, colors.textPrimary)),
          {.fill = colors.backgroundElevated,
           .outline = marked ? colors.accent : colors.border,
           .radius = 6});
      // The option is captured by value because the tap comes after build has returned. The key
      // counts drawn rows, not offered options: with "A", "Submit", "B" the row of "B" ends in
      // ".option.1".
      parts.push_back(views::tappable(
          box, [this, option] { card_().multiSelect ? toggle_(option) : pick_(option); },
          card.keyPrefix + ".option." + std::to_string(i)));
    }
    // A multi-select card gets the confirm button and no text field, even if its options hold
    // kFreeText.
    if (card.multiSelect) {
      parts.push_back(quillon::makeView<quillon::Align>(
          quillon::Alignment::centerRight(),
          views::button(
              cardTexts(context).clarificationDone, [this, shown] { submitMulti_(shown); },
              editor_ui::TovikButtonVariant::primary, card.keyPrefix + ".done")));
    } else if (std::find(card.options.begin(), card.options.end(), kFreeText) != card.options.end()) {
      parts.push_back(freeText_(colors));
    }
    return views::column(std::move(parts), 6);
  }

 private:
  const ClarificationCard& card_() const { return view(); }
  // An answer from the view wins over the one stored here.
  std::optional<std::string> committed_() const { return view().answer ? view().answer : local_; }

  // The state changes before the callback runs, so a second tap on a stand-alone card finds it
  // committed and returns.
  void pick_(const std::string& option) {
    if (committed_()) return;
    setState([&] { (view().standalone ? local_ : selected_) = option; });
    if (view().onPick) view().onPick(option);
  }
  // Used by both Enter and the send button. Blank text is ignored. In a group the typed text takes
  // the place of the picked option, which loses its mark unless the two are equal.
  void submitText_() {
    const std::string text(base::trim(text_->text()));
    if (text.empty() || committed_()) return;
    setState([&] { (view().standalone ? local_ : selected_) = text; });
    if (view().onText) view().onText(text);
  }
  // An option is identified by its text, so two options with the same text are ticked together.
  void toggle_(const std::string& option) {
    if (committed_()) return;
    setState([&] {
      auto found = std::find(ticked_.begin(), ticked_.end(), option);
      if (found == ticked_.end()) {
        ticked_.push_back(option);
      } else {
        ticked_.erase(found);
      }
    });
  }
  // Picks follow the order of the rows, not of the ticks: ticking "C" and then "A" sends "A", "C".
  // With no ticks local_ becomes the dash, which still counts as an answer. Unlike a single
  // choice, this locks the card inside a group too.
  void submitMulti_(const std::vector<std::string>& shown) {
    if (committed_()) return;
    std::vector<std::string> picks;
    for (const std::string& option : shown)
      if (std::find(ticked_.begin(), ticked_.end(), option) != ticked_.end()) picks.push_back(option);
    setState([&] { local_ = joinedOrDash(picks); });
    if (view().onMulti) view().onMulti(picks);
  }

  quillon::ViewRef freeText_(const project::TovikColors& colors) {
    auto field = std::make_shared<quillon::TextField>(views::key(view().keyPrefix + ".text"));
    // The controller belongs to the state, so typed text survives the new field made by each
    // build.
    field->controller = text_;
    quillon::TextStyle style;
    style.fontSize = 13;
    style.color = views::style::color(colors.textPrimary);
    field->style = style;
    field->onEditingComplete = [] {};
    field->onSubmitted = [this](const std::string&) { submitText_(); };
    quillon::InputDecoration decoration;
    decoration.isDense = true;
    decoration.hintText = cardTexts(context()).clarificationFieldHint;
    decoration.border = decoration.enabledBorder = decoration.focusedBorder = quillon::InputBorder::outline(
        quillon::BorderSide{views::style::color(colors.border)}, quillon::BorderRadius::circular(6));
    field->decoration = decoration;
    return views::row({quillon::makeView<quillon::Expanded>(field),
                       views::button(
                           cardTexts(context()).clarificationSend, [this] { submitText_(); },
                           editor_ui::TovikButtonVariant::secondary, view().keyPrefix + ".send")});
  }

  // Answer committed on this card; once set, pick_, submitText_, toggle_ and submitMulti_ return
  // early.
  std::optional<std::string> local_;
  // Current choice of a single-choice card in a group.
  std::optional<std::string> selected_;
  // Ticked options in the order they were ticked.
  std::vector<std::string> ticked_;
  std::shared_ptr<quillon::TextEditingController> text_ = std::make_shared<quillon::TextEditingController>();
};

// Collects the cards' replies in given_ and sends them together, or passes the reply straight on
// when there is a single question.
class ClarificationGroupState : public quillon::StateOf<ClarificationGroup> {
 public:
  quillon::ViewRef build(quillon::BuildContext& context) override {
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    const ClarificationGroup& group = view();
    if (group.questions.size() == 1) {
      const agents::AskQuestion& only = group.questions.front();
      auto card = cardFor_(only, 0);
      card->standalone = true;
      card->answer = group.answer;
      // A copy of the callback, so the lambdas below do not depend on this state or its view.
      auto submit = group.onSubmit;
      card->onPick = card->onText = [submit](const std::string& answer) {
        if (submit) submit({answer});
      };
      // Several picks are joined into one string, because onSubmit expects one entry per question:
      // "A" and "B" are sent as the single entry "A, B".
      card->onMulti = [submit](const std::vector<std::string>& picks) {
        if (submit) submit({joinedOrDash(picks)});
      };
      return views::padded(views::card(card, colors));
    }
    quillon::ViewList parts;
    for (std::size_t i = 0; i < group.questions.size(); ++i) {
      auto card = cardFor_(group.questions[i], i);
      card->standalone = false;
      // A card checks whether an answer is present, not what it says, so the dash locks an
      // unanswered card as well.
      if (group.answer) {
        auto found = given_.find(i);
        card->answer = found == given_.end() ? "—" : found->second;
      }
      // A later pick replaces the earlier one. No setState is needed, since the group draws
      // nothing from given_ until its own answer arrives.
      card->onPick = card->onText = [this, i](const std::string& answer) { given_[i] = answer; };
      card->onMulti = [this, i](const std::vector<std::string>& picks) { given_[i] = joinedOrDash(picks); };
      parts.push_back(card);
    }
    if (!group.answer)
      parts.push_back(quillon::makeView<quillon::Align>(
          quillon::Alignment::centerLeft(),
          views::button(
              cardTexts(context).clarificationSendAnswers, [this] { submit_(); },
              editor_ui::TovikButtonVariant::primary, "chat.clarify.submit")));
    return views::padded(views::card(views::column(std::move(parts), 12), colors));
  }

 private:
  std::shared_ptr<ClarificationCard> cardFor_(const agents::AskQuestion& question, std::size_t index) {
    // The key comes from the question's place in the group, which ties a card's state to that
    // index across rebuilds.
    auto card = std::make_shared<ClarificationCard>(views::key("clarify-q-" + std::to_string(index)));
    card->question = question.question;
    card->options = question.options;
    card->details = question.details;
    // Every single-choice question of a group also takes a typed answer.
    if (!question.multiSelect) card->options.push_back(kFreeText);
    card->multiSelect = question.multiSelect;
    card->keyPrefix = "chat.clarify." + std::to_string(index);
    return card;
  }
  // Can be pressed with questions still open; groupAnswers fills those in. The group does not lock
  // itself here: it closes when its view arrives with an answer.
  void submit_() {
    if (view().answer) return;
    if (view().onSubmit) view().onSubmit(groupAnswers(view().questions.size(), given_));
  }
  // Replies by question index; a missing index means no reply yet.
  std::map<std::size_t, std::string> given_;
};

}  // namespace

// With three questions and replies for 0 and 2, the result is the first reply, a dash and the
// third reply, so positions still match the questions. Indexes at or past questionCount are
// ignored.
std::vector<std::string> groupAnswers(std::size_t questionCount,
                                      const std::map<std::size_t, std::string>& given) {
  std::vector<std::string> answers;
  for (std::size_t i = 0; i < questionCount; ++i) {
    auto found = given.find(i);
    answers.push_back(found == given.end() ? "—" : found->second);
  }
  return answers;
}

std::unique_ptr<quillon::State> ClarificationCard::createState() const {
  return std::make_unique<ClarificationCardState>();
}
std::unique_ptr<quillon::State> ClarificationGroup::createState() const {
  return std::make_unique<ClarificationGroupState>();
}

}  // namespace tovik::agent_chat
