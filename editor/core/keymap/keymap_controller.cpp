/*
 * Merges the default keys with the user's keys from storage and lets the user change them. No
 * merged copy is kept: bindings reads storage on each call, and assign and reset read the stored
 * map, change one entry and write the whole map back. Only the capture state and the last refusal
 * live in the object. A capture runs from startCapture through captureStroke, which passes the
 * stroke to assign and ends the capture once it is accepted.
 */
#include "editor/core/keymap/keymap_controller.h"

#include "base/json/json.h"
#include "editor/core/keymap/key_stroke.h"
#include "editor/core/keymap/keymap_action.h"
#include "editor_ui/l10n/editor_check_texts.h"
#include "quillon/keys/key_event.h"
#include "render/components/storage/tovik_session_storage.h"

namespace tovik::editor {
namespace {

const KeymapAction* keymapActionWithId(const std::string& id) {
  for (const KeymapAction& action : keymapActions())
    if (action.id == id) return &action;
  return nullptr;
}

// The user's keys from the stored text; anything unreadable counts as none, so every command
// keeps its default.
std::map<std::string, std::string> keymapCustomFrom(const language::TovikValue& stored) {
  std::map<std::string, std::string> custom;
  if (!stored.isText() || stored.asText().empty()) return custom;
  const std::optional<base::Json> json = base::tryParseJson(stored.asText());
  if (!json || !json->is_object()) return custom;
  for (const auto& [id, keys] : json->items())
    custom[id] = keys.is_string() ? keys.get<std::string>() : keys.dump();
  return custom;
}

}  // namespace

// A null storage is replaced here, so custom_ and save_ can use storage_ without a check.
KeymapController::KeymapController(std::shared_ptr<render::TovikStorageInterface> storage)
    : storage_(storage ? std::move(storage) : std::make_shared<render::TovikSessionStorage>()) {}

KeymapController::~KeymapController() = default;

std::map<std::string, std::string> KeymapController::custom_() const {
  base::Future<language::TovikValue> read = storage_->getValue(kStorageKey);
  // The application's storage answers at once; one that does not is read as holding nothing.
  if (!read.isReady() || read.hasError()) return {};
  return keymapCustomFrom(read.get());
}

void KeymapController::save_(const std::map<std::string, std::string>& custom) {
  std::string text;
  // With no custom keys left an empty text is stored, which keymapCustomFrom reads back as none.
  if (!custom.empty()) {
    base::Json json = base::Json::object();
    for (const auto& [id, keys] : custom) json[id] = keys;
    text = json.dump();
  }
  (void)storage_->setValue(kStorageKey, language::TovikValue(text));
}

std::vector<KeymapBinding> KeymapController::bindings() const {
  const std::map<std::string, std::string> custom = custom_();
  std::vector<KeymapBinding> rows;
  for (const KeymapAction& action : keymapActions()) {
    KeymapBinding row;
    row.id = action.id;
    row.group = action.group;
    // Stored ids that match no command get no row, but they stay in the map and are written back
    // by the next save_.
    const auto own = custom.find(action.id);
    row.isCustom = own != custom.end();
    row.keys = row.isCustom ? own->second : action.defaultKeys;
    row.defaultKeys = action.defaultKeys;
    const std::optional<KeyStroke> stroke = KeyStroke::parse(row.keys);
    row.label = stroke ? stroke->label() : row.keys;
    row.builtin = action.builtin;
    rows.push_back(std::move(row));
  }
  return rows;
}

std::optional<quillon::SingleActivator> KeymapController::activatorFor(const std::string& id) const {
  // Going through bindings lets the user's keys win over the default. Built-in commands get an
  // activator too, as builtin is not checked here.
  for (const KeymapBinding& binding : bindings()) {
    if (binding.id != id) continue;
    const std::optional<KeyStroke> stroke = KeyStroke::parse(binding.keys);
    if (!stroke) return std::nullopt;
    return stroke->activator();
  }
  return std::nullopt;
}

std::optional<std::string> KeymapController::assign(const std::string& id, const std::string& keys) {
  const KeymapAction* action = keymapActionWithId(id);
  if (!action) return editor_ui::editorCheckTexts().unknownAction;
  if (action->builtin) return editor_ui::editorCheckTexts().builtinKeys;
  const std::optional<KeyStroke> stroke = KeyStroke::parse(keys);
  if (!stroke) return editor_ui::editorCheckTexts().noSuchKeys;
  // Shift does not count: "shift+a" and a bare "f5" are both refused.
  if (!(stroke->mod || stroke->meta || stroke->ctrl || stroke->alt))
    return editor_ui::editorCheckTexts().keysNeedModifier;
  // The checks below compare text, so the keys are first put in write's form: "Shift+Mod+Z"
  // becomes "mod+shift+z" and meets the default of editorRedo.
  const std::string normalised = stroke->write();
  for (const KeymapBinding& other : bindings())
    if (other.id != id && other.keys == normalised) return editor_ui::editorCheckTexts().keysTaken + other.id;
  std::map<std::string, std::string> custom = custom_();
  // Going back to the default removes the entry: "mod+k" for palette leaves it with isCustom
  // false.
  if (normalised == action->defaultKeys)
    custom.erase(id);
  else
    custom[id] = normalised;
  save_(custom);
  error_.clear();
  notifyListeners();
  return std::nullopt;
}

void KeymapController::startCapture(const std::string& id) {
  // Starting again for the same command keeps its refusal text and notifies nobody; another id
  // takes over the running capture.
  if (id == capturingId_) return;
  capturingId_ = id;
  error_.clear();
  notifyListeners();
}

void KeymapController::cancelCapture() {
  if (capturingId_.empty()) return;
  capturingId_.clear();
  notifyListeners();
}

void KeymapController::captureStroke(const KeyStroke& stroke) {
  if (capturingId_.empty()) return;
  // assign holds capturingId_ by reference, so it may be cleared only after the call returns. On
  // success listeners run twice: inside assign, with the capture still on, and again below.
  if (std::optional<std::string> refused = assign(capturingId_, stroke.write()))
    error_ = std::move(*refused);
  else
    capturingId_.clear();
  notifyListeners();
}

void KeymapController::reset(const std::string& id) {
  std::map<std::string, std::string> custom = custom_();
  // A command without custom keys causes neither a write nor a notification.
  if (custom.erase(id) == 0) return;
  save_(custom);
  notifyListeners();
}

void KeymapController::clearError() {
  if (error_.empty()) return;
  error_.clear();
  notifyListeners();
}

}  // namespace tovik::editor
