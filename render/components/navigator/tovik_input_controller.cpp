/*
 * Keeps a process-wide table of text fields by id and edits the one attached last, for callers of
 * the static methods and for documents through the ambient function map. An edit reads the field's
 * text and caret, converts the caret's UTF-16 offset to a byte offset in the UTF-8 text, splices,
 * and ends in write, which sets the value and then reports the change. Calls for an id without a
 * field do nothing. A field's owner has to detach it with the same controller, since the table
 * shares ownership until then.
 */
#include "render/components/navigator/tovik_input_controller.h"

#include <algorithm>
#include <map>
#include <vector>

#include "base/text/utf8.h"
#include "language/expression/tovik_invocable.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/focus/focus_node.h"
#include "render/components/navigator/tovik_shared_api_registration.h"
#include "render/runtime/ambient/tovik_ambient_scope.h"

namespace tovik::render {
namespace {

using language::TovikValue;

// The controller is non-null, as attach checks it; focusNode and onChange may be null and are
// tested before use.
struct Field {
  std::shared_ptr<quillon::TextEditingController> controller;
  std::shared_ptr<quillon::FocusNode> focusNode;
  TovikInputController::OnChange onChange;
};

std::map<std::string, std::vector<Field>>& fields() {
  static std::map<std::string, std::vector<Field>> table;
  return table;
}

// The pointer leads into the table's vector, so an attach or detach can invalidate it. Callers
// that run foreign code afterwards copy the Field first.
const Field* fieldOf(const std::string& id) {
  auto it = fields().find(id);
  if (it == fields().end() || it->second.empty()) return nullptr;
  return &it->second.back();
}

// The caret in UTF-16 units, between 0 and the text's length. A negative offset means no selection
// and puts the caret at the end. Only the base of a selection counts, so a selected range is not
// replaced by an edit.
int caretOf(const quillon::TextEditingController& controller) {
  const int length = static_cast<int>(base::utf16Length(controller.text()));
  const int base = controller.selection().baseOffset;
  if (base < 0) return length;
  return std::clamp(base, 0, length);
}

bool isSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

// The caret is a UTF-16 offset into the new text. The value is set before onChange runs, so a
// callback that reads the controller finds the new text.
void write(const Field& field, const std::string& text, int caret) {
  quillon::TextEditingValue value;
  value.text = text;
  value.selection = quillon::TextSelection::collapsed(caret, quillon::TextAffinity::downstream);
  field.controller->setValue(value);
  if (field.onChange) field.onChange(text);
}

// A fixed ambient function over two leading texts; anything else does nothing.
TovikValue textFunction(std::size_t texts, std::function<void(const std::vector<std::string>&)> run) {
  return TovikValue(std::make_shared<language::TovikInvocable>(
      [texts, run = std::move(run)](const std::vector<TovikValue>& positional, const language::TovikMapPtr&) {
        // Extra arguments are ignored, but one missing or non-text argument turns the whole call
        // into a no-op before run is reached.
        if (positional.size() < texts) return TovikValue();
        std::vector<std::string> args;
        for (std::size_t i = 0; i < texts; ++i) {
          if (!positional[i].isText()) return TovikValue();
          args.push_back(positional[i].asText());
        }
        run(args);
        return TovikValue();
      }));
}

}  // namespace

// For "hi wor" with the caret at 6 the scan stops after the blank and gives {3, "wor"}. Right
// after a blank, as in "hi " at 3, it gives {3, ""}. Offsets outside the text are clamped.
std::pair<int, std::string> tovikTokenAt(const std::string& text, int caret) {
  const std::u16string units = base::toUtf16(text);
  const int end = std::clamp(caret, 0, static_cast<int>(units.size()));
  int start = end;
  while (start > 0 && !isSpace(units[static_cast<std::size_t>(start - 1)])) --start;
  return {start, base::fromUtf16(std::u16string_view(units).substr(static_cast<std::size_t>(start),
                                                                   static_cast<std::size_t>(end - start)))};
}

TovikInputController::TovikInputController(TovikAmbientScope* scope)
    : scope_(scope ? scope : &TovikAmbient::scope()) {
  tovikRegisterSharedApi(*scope_, "input", api());
}

TovikInputController::~TovikInputController() { tovikUnregisterSharedApi(*scope_, "input"); }

TovikValue TovikInputController::api() {
  auto map = TovikValue::map();
  map.asMap()->set("focus", textFunction(1, [](const auto& a) { focus(a[0]); }));
  map.asMap()->set("blur", textFunction(1, [](const auto& a) { blur(a[0]); }));
  map.asMap()->set("insert", textFunction(2, [](const auto& a) { insert(a[0], a[1]); }));
  map.asMap()->set("replaceToken", textFunction(2, [](const auto& a) { replaceToken(a[0], a[1]); }));
  return map;
}

void TovikInputController::attach(const std::string& id, std::shared_ptr<quillon::TextEditingController> controller,
                                  std::shared_ptr<quillon::FocusNode> focusNode, OnChange onChange) {
  if (id.empty() || !controller) return;
  std::vector<Field>& list = fields()[id];
  // Attaching the same controller again replaces its entry and moves it to the end, so it becomes
  // the field that receives the calls.
  std::erase_if(list, [&](const Field& f) { return f.controller == controller; });
  list.push_back(Field{std::move(controller), std::move(focusNode), std::move(onChange)});
}

void TovikInputController::detach(const std::string& id, const quillon::TextEditingController& controller) {
  auto it = fields().find(id);
  if (it == fields().end()) return;
  // Matching by controller leaves other fields of the same id in place; if the latest one goes,
  // the one attached before it receives the calls again.
  std::erase_if(it->second, [&](const Field& f) { return f.controller.get() == &controller; });
  if (it->second.empty()) fields().erase(it);
}

void TovikInputController::focus(const std::string& id) {
  if (const Field* field = fieldOf(id); field && field->focusNode) field->focusNode->requestFocus();
}

void TovikInputController::blur(const std::string& id) {
  if (const Field* field = fieldOf(id); field && field->focusNode) field->focusNode->unfocus();
}

void TovikInputController::insert(const std::string& id, const std::string& text) {
  const Field* found = fieldOf(id);
  if (!found) return;
  const Field field = *found;  // the change callback may attach or detach fields
  const std::string& old = field.controller->text();
  const int caret = caretOf(*field.controller);
  // Carets count UTF-16 units while std::string counts bytes: in "né" caret 2 is byte 3. Cutting
  // at the caret number itself could split a character.
  const std::size_t at = base::byteOffsetOfUtf16Unit(old, static_cast<std::size_t>(caret));
  // Built in full before write replaces the text that old may refer to.
  const std::string next = old.substr(0, at) + text + old.substr(at);
  write(field, next, caret + static_cast<int>(base::utf16Length(text)));
}

void TovikInputController::replaceToken(const std::string& id, const std::string& replacement) {
  const Field* found = fieldOf(id);
  if (!found) return;
  // Copied for the same reason as in insert.
  const Field field = *found;
  const std::string& old = field.controller->text();
  const int caret = caretOf(*field.controller);
  // Only the part of the token before the caret is replaced. In "see @an now" with the caret at 7
  // the token starts at 4; "@anna" gives "see @anna now" with the caret at 4 + 5 = 9.
  const int start = tovikTokenAt(old, caret).first;
  const std::size_t startByte = base::byteOffsetOfUtf16Unit(old, static_cast<std::size_t>(start));
  const std::size_t caretByte = base::byteOffsetOfUtf16Unit(old, static_cast<std::size_t>(caret));
  const std::string next = old.substr(0, startByte) + replacement + old.substr(caretByte);
  write(field, next, start + static_cast<int>(base::utf16Length(replacement)));
}

}  // namespace tovik::render
