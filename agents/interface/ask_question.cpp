/*
 * Turns the JSON arguments of a tool call into cleaned questions. parseAll chooses between a list
 * under "questions" and the arguments taken as one question, and passes each candidate to
 * tryParse, which checks the kinds of the members before it reads their values. A candidate
 * without a usable question is skipped, while a member of the wrong kind throws out of parseAll
 * too, so one bad entry discards the questions already gathered. `details` stays empty here.
 */
#include "agents/interface/ask_question.h"

#include "agents/interface/json_text_form.h"
#include "agents/interface/type_error.h"
#include "base/json/json.h"

namespace tovik::agents {
namespace {

std::string trimmedAnswer(const std::string& text) {
  constexpr const char* blanks = " \t\n\r\f\v";
  const std::size_t start = text.find_first_not_of(blanks);
  if (start == std::string::npos) return {};
  return text.substr(start, text.find_last_not_of(blanks) - start + 1);
}

// A member that is missing or null.
const base::Json* presentField(const base::Json& object, const char* key) {
  // Missing and null both become nullptr, so callers need one test before they check the kind.
  const base::Json* member = base::getMember(object, key);
  return member && !member->is_null() ? member : nullptr;
}

std::string optionText(const base::Json& option) {
  return option.is_string() ? option.get<std::string>() : jsonTextForm(option);
}

}  // namespace

std::optional<AskQuestion> AskQuestion::tryParse(const base::Json& value) {
  if (!value.is_object()) return std::nullopt;
  const base::Json* question = presentField(value, "question");
  const base::Json* options = presentField(value, "options");
  const base::Json* multiSelect = presentField(value, "multiSelect");
  // All three kinds are checked before the blank test below, so a blank question with a number for
  // "options" throws instead of giving none.
  if (question && !question->is_string()) throw TypeError("\"question\" must be a text");
  if (options && !options->is_array()) throw TypeError("\"options\" must be a list");
  if (multiSelect && !multiSelect->is_boolean()) throw TypeError("\"multiSelect\" must be a boolean");
  AskQuestion parsed;
  parsed.question = question ? trimmedAnswer(question->get<std::string>()) : std::string();
  if (parsed.question.empty()) return std::nullopt;
  if (options) {
    for (const base::Json& option : *options) {
      // An option that is not a string is kept as its JSON text, so 5 becomes "5"; blank options
      // are dropped and duplicates stay.
      std::string text = trimmedAnswer(optionText(option));
      if (!text.empty()) parsed.options.push_back(std::move(text));
    }
  }
  parsed.multiSelect = multiSelect && multiSelect->get<bool>();
  return parsed;
}

std::vector<AskQuestion> AskQuestion::parseAll(const base::Json& arguments) {
  std::vector<AskQuestion> questions;
  const base::Json* list = base::getArray(arguments, "questions");
  // A list decides even when it is empty: the result is then empty and a "question" beside it is
  // not read.
  if (list) {
    for (const base::Json& each : *list) {
      if (std::optional<AskQuestion> question = tryParse(each)) questions.push_back(std::move(*question));
    }
    return questions;
  }
  if (std::optional<AskQuestion> question = tryParse(arguments)) questions.push_back(std::move(*question));
  return questions;
}

std::string AskQuestion::toString() const {
  std::string options_text = "[";
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (i > 0) options_text += ", ";
    options_text += options[i];
  }
  options_text += "]";
  return "AskQuestion(" + question + ", options: " + options_text +
         ", multiSelect: " + (multiSelect ? "true" : "false") + ")";
}

}  // namespace tovik::agents
