/*
 * Carries out preview commands on an embedded guest engine and reads its answers into the editor's
 * types. Most commands go through the bridge, while the environment width and the selection point
 * are sent straight to the engine as messages. Tree answers pass through
 * previewTreeFromGuestReply, which looks up entries by name, moves texts out of the answer and
 * builds node and variable rows. The readers differ in strictness: the main fields of a row throw
 * on a wrong kind, while unusable source positions and root sizes are dropped.
 */
#include "editor/preview/backends/quillon_embedded_backend.h"

#include <cmath>
#include <iostream>
#include <string_view>

#include "base/json/json.h"
#include "editor/core/preview/preview_tree.h"
#include "editor/preview/backends/encodable_json.h"
#include "editor/preview/backends/screen_facts_reply.h"
#include "preview_engine/embedded_quillon/bridge/embedded_quillon_bridge.h"
#include "preview_engine/embedded_quillon/engine/embedded_quillon_engine.h"
#include "preview_engine/protocol/preview_bridge_names.h"

namespace tovik::editor {
namespace {

using quillon::EncodableList;
using quillon::EncodableMap;
using quillon::EncodableValue;

// The value inside, to move it out.
template <class T>
T* guestReplyHeld(EncodableValue* value) {
  // Null passes through, so the result of guestReplyEntry can be handed in without a check.
  return value ? std::get_if<T>(&value->value) : nullptr;
}

// The answer is read as it came off the bridge, without a JSON copy of the whole tree, and
// with the reading rules of that copy: a key given twice counts with its last value, and a
// number or a text of another kind fails with base::Json's type error.
EncodableValue* guestReplyEntry(EncodableMap& map, std::string_view key) {
  // There is no early exit, or a repeated key would count with its first value. The result points
  // into the map, so it holds only while the map is left unchanged.
  EncodableValue* found = nullptr;
  for (auto& [name, value] : map) {
    const std::string* text = name.get<std::string>();
    if (text && *text == key) found = &value;
  }
  return found;
}

// Being noreturn, it lets the readers below end with this call instead of a return.
[[noreturn]] void guestReplyTypeError(std::string_view key, const char* wanted) {
  throw base::Json::type_error::create(302, std::string(key) + " is not " + wanted, nullptr);
}

// Any kind of number; none for other values.
std::optional<double> guestReplyPlainNumber(const EncodableValue& value) {
  if (const auto* number = value.get<double>()) return *number;
  if (const auto* number = value.get<int32_t>()) return double(*number);
  if (const auto* number = value.get<int64_t>()) return double(*number);
  return std::nullopt;
}

// Absent and null read as none, but a value of another kind throws. That includes a bool, since
// guestReplyPlainNumber takes only double and the two integer types.
std::optional<double> guestReplyNumber(EncodableMap& map, std::string_view key) {
  const EncodableValue* found = guestReplyEntry(map, key);
  if (!found || found->isNull()) return std::nullopt;
  if (const std::optional<double> number = guestReplyPlainNumber(*found)) return number;
  guestReplyTypeError(key, "a number");
}

// The text is moved out of the answer, which is read once.
std::optional<std::string> guestReplyText(EncodableMap& map, std::string_view key) {
  EncodableValue* found = guestReplyEntry(map, key);
  if (!found || found->isNull()) return std::nullopt;
  if (auto* text = guestReplyHeld<std::string>(found)) return std::move(*text);
  guestReplyTypeError(key, "a text");
}

// A list entry of the answer; null and absent read as none, anything but a list fails. A list
// of plain numbers holds no entries that could be rows.
EncodableList* guestReplyList(EncodableMap& map, std::string_view key) {
  static EncodableList none;
  EncodableValue* found = guestReplyEntry(map, key);
  if (!found || found->isNull()) return nullptr;
  if (auto* list = guestReplyHeld<EncodableList>(found)) return list;
  if (found->get<std::vector<uint8_t>>() || found->get<std::vector<int32_t>>() ||
      found->get<std::vector<int64_t>>() || found->get<std::vector<double>>() ||
      found->get<std::vector<float>>()) {
    // The static list is shared by all calls, so it is emptied before it is handed out; the caller
    // then loops over no rows.
    none.clear();
    return &none;
  }
  guestReplyTypeError(key, "a list");
}

// Unlike guestReplyNumber this does not throw: any other kind reads as none. Infinity and NaN are
// refused because casting them to an integer is undefined; 12.9 becomes 12 and -12.9 becomes -12.
std::optional<std::int64_t> guestReplyWholeNumber(EncodableMap& map, std::string_view key) {
  const EncodableValue* found = guestReplyEntry(map, key);
  const std::optional<double> number = found ? guestReplyPlainNumber(*found) : std::nullopt;
  if (!number || !std::isfinite(*number)) return std::nullopt;
  return static_cast<std::int64_t>(std::trunc(*number));
}

// A position needs file, line and column; if one is missing the whole source is dropped. The file
// text is moved only after those checks, and the end fields may stay unset.
std::optional<InspectorNodeSource> guestReplySource(EncodableValue* value) {
  EncodableMap* map = guestReplyHeld<EncodableMap>(value);
  if (!map) return std::nullopt;
  std::string* file = guestReplyHeld<std::string>(guestReplyEntry(*map, "file"));
  if (!file) return std::nullopt;
  const std::optional<std::int64_t> line = guestReplyWholeNumber(*map, "line");
  const std::optional<std::int64_t> column = guestReplyWholeNumber(*map, "column");
  if (!line || !column) return std::nullopt;
  return InspectorNodeSource{std::move(*file), *line, *column, guestReplyWholeNumber(*map, "endLine"),
                             guestReplyWholeNumber(*map, "endColumn")};
}

// An absent id becomes empty, an absent name "?" and an absent size 0, while left and top stay
// unset so that an unknown place differs from 0. A wrong kind in these fields throws and ends the
// reading of the whole tree.
InspectorTreeNode guestReplyNode(EncodableMap& item) {
  InspectorTreeNode node;
  node.id = guestReplyText(item, "id").value_or("");
  node.name = guestReplyText(item, "name").value_or("?");
  node.depth = static_cast<std::int64_t>(guestReplyNumber(item, "depth").value_or(0));
  node.width = guestReplyNumber(item, "width").value_or(0);
  node.height = guestReplyNumber(item, "height").value_or(0);
  node.left = guestReplyNumber(item, "left");
  node.top = guestReplyNumber(item, "top");
  node.source = guestReplySource(guestReplyEntry(item, "source"));
  node.resolvedText = guestReplyText(item, "resolvedText");
  return node;
}

InspectorVarRow guestReplyVariable(EncodableMap& item) {
  InspectorVarRow row;
  row.id = guestReplyText(item, "id").value_or("");
  row.name = guestReplyText(item, "name").value_or("?");
  row.type = guestReplyText(item, "runtimeType");
  const EncodableValue* value = guestReplyEntry(item, "value");
  // Any kind of value is accepted here. An absent value and a null one both end up as JSON null,
  // so the row does not tell them apart.
  row.value = value ? encodableToJson(*value) : base::Json();
  return row;
}

}  // namespace

QuillonEmbeddedBackend::QuillonEmbeddedBackend(std::shared_ptr<preview_engine::EmbeddedQuillonBridge> bridge,
                                               std::shared_ptr<preview_engine::EmbeddedQuillonEngine> engine)
    : bridge_(std::move(bridge)), engine_(std::move(engine)) {}

base::Future<void> QuillonEmbeddedBackend::render(std::string entryPath, PreviewOverrides overrides) {
  return bridge_->renderPreview(entryPath, overrides);
}

base::Future<void> QuillonEmbeddedBackend::reload() { return bridge_->reloadDocument(); }

// The coroutine frame holds name and value as references, so the caller has to keep both alive
// until the future completes.
base::Future<void> QuillonEmbeddedBackend::setVariable(const std::string& name, const base::Json& value) {
  co_await bridge_->setVariable(name, jsonToEncodable(value));
}

base::Future<void> QuillonEmbeddedBackend::setEnvironment(double width) {
  return engine_->sendMessage(preview_engine::bridge_command::setEnvironment,
                              quillon::EncodableMap{{"width", width}});
}

base::Future<void> QuillonEmbeddedBackend::setAppearance(const std::string& brightness,
                                                         const std::optional<std::string>& locale) {
  return bridge_->setAppearance(brightness, locale);
}

base::Future<void> QuillonEmbeddedBackend::highlightElement(const std::string& elementId) {
  co_await bridge_->highlightElement(elementId);
}

base::Future<void> QuillonEmbeddedBackend::clearHighlight() { co_await bridge_->clearHighlight(); }

base::Future<void> QuillonEmbeddedBackend::setSelectMode(bool enabled) {
  return bridge_->setSelectMode(enabled);
}

base::Future<PreviewTree> QuillonEmbeddedBackend::inspectTree() {
  co_return previewTreeFromGuestReply(co_await bridge_->inspectTree());
}

// A reply marked unchanged leaves tree unset and still passes on its stamp, if it has one. Without
// a reply, tree is set but empty and there is no stamp, so a caller must not take the two for the
// same.
base::Future<QuillonEmbeddedBackend::PolledTree> QuillonEmbeddedBackend::pollTree(
    std::optional<std::string> sinceTree) {
  std::optional<quillon::EncodableMap> reply = co_await bridge_->inspectTree(std::move(sinceTree));
  PolledTree polled;
  if (reply) {
    // The stamp is copied before the reply is moved into the parser, which takes it apart.
    if (const EncodableValue* stamp = guestReplyEntry(*reply, "treeStamp"); stamp && stamp->get<std::string>())
      polled.stamp = *stamp->get<std::string>();
    if (const EncodableValue* unchanged = guestReplyEntry(*reply, "unchanged");
        unchanged && unchanged->get<bool>() && *unchanged->get<bool>())
      co_return polled;
  }
  polled.tree = previewTreeFromGuestReply(std::move(reply));
  co_return polled;
}

base::Future<std::optional<base::Json>> QuillonEmbeddedBackend::inspectScreen() {
  std::optional<quillon::EncodableMap> reply = co_await bridge_->inspectScreen();
  // Without facts the frame lists no screen findings: the log says why they are missing.
  if (!reply) std::cerr << "[preview] The guest gave no screen facts: it ended or did not answer in time." << std::endl;
  // A missing reply is only logged above; it still goes to the decoder, which settles the result.
  co_return co_await decodeScreenFactsReplyOffLoop(std::move(reply));
}

base::Future<std::optional<std::vector<std::uint8_t>>> QuillonEmbeddedBackend::screenshot(double pixelRatio) {
  return bridge_->captureScreenshot(pixelRatio);
}

base::Future<void> QuillonEmbeddedBackend::commitSelection(PreviewPoint point) {
  return engine_->sendMessage(preview_engine::bridge_command::commitSelection,
                              quillon::EncodableMap{{"x", point.x}, {"y", point.y}});
}

// The guest has no navigation command; only website mode navigates.
base::Future<void> QuillonEmbeddedBackend::navigate(const std::string&) { co_return; }

// Takes the reply by value because reading it moves the texts out. Tree or variables of a wrong
// kind throw, but list entries that are not maps are skipped, so there can be fewer rows than
// entries.
PreviewTree previewTreeFromGuestReply(std::optional<quillon::EncodableMap> reply) {
  PreviewTree tree;
  if (!reply) return tree;
  EncodableMap& answer = *reply;
  if (EncodableList* items = guestReplyList(answer, "tree")) {
    tree.nodes.reserve(items->size());
    for (EncodableValue& item : *items)
      if (EncodableMap* map = guestReplyHeld<EncodableMap>(&item)) tree.nodes.push_back(guestReplyNode(*map));
  }
  if (EncodableList* variables = guestReplyList(answer, "variables")) {
    for (EncodableValue& item : *variables)
      if (EncodableMap* map = guestReplyHeld<EncodableMap>(&item))
        tree.variables.push_back(guestReplyVariable(*map));
  }
  if (EncodableValue* root = guestReplyEntry(answer, "root")) {
    if (EncodableMap* size = guestReplyHeld<EncodableMap>(root)) {
      const EncodableValue* width = guestReplyEntry(*size, "width");
      const EncodableValue* height = guestReplyEntry(*size, "height");
      const std::optional<double> w = width ? guestReplyPlainNumber(*width) : std::nullopt;
      const std::optional<double> h = height ? guestReplyPlainNumber(*height) : std::nullopt;
      // Both sides must be numbers: a width of 390 without a height leaves rootSize as it was.
      // Nothing in this part throws on a wrong kind.
      if (w && h) tree.rootSize = PreviewSize{*w, *h};
    }
  }
  return tree;
}

}  // namespace tovik::editor
