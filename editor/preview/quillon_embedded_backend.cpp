/*
 * Carries preview commands to an embedded guest and turns its answers into the editor's types.
 * Most calls go through the bridge, while the environment's width and the selected point are sent
 * as named messages straight to the engine. Inspection awaits the guest's reply and decodes it: a
 * tree reply becomes JSON first, then nodes, variables and a root size. The reading helpers treat
 * absent and null fields alike but throw on a value of the wrong type.
 */
#include "editor/preview/quillon_embedded_backend.h"

#include "base/json/json.h"
#include "editor/core/preview/preview_tree.h"
#include "editor/preview/encodable_json.h"
#include "editor/preview/screen_facts_reply.h"
#include "preview_engine/embedded_quillon/bridge/embedded_quillon_bridge.h"
#include "preview_engine/embedded_quillon/engine/embedded_quillon_engine.h"

namespace tovik::editor {
namespace {

// None stands for both absent and null, which leaves the caller to pick a default or keep the
// field empty. A value that is not a number makes get<double> throw, so it is not mistaken for a
// missing one.
std::optional<double> guestReplyNumber(const base::Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return std::nullopt;
  return found->get<double>();
}

std::optional<std::string> guestReplyText(const base::Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return std::nullopt;
  return found->get<std::string>();
}

// A list entry of the answer; null and absent read as none, anything but a list fails.
const base::Json* guestReplyList(const base::Json& object, const char* key) {
  // The result points into `object`, which therefore has to outlive it.
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return nullptr;
  // Raises the JSON library's own type error, the kind a failed get raises in the two helpers
  // above, so a caller can handle all three alike.
  if (!found->is_array()) throw base::Json::type_error::create(302, std::string(key) + " is not a list", &*found);
  return &*found;
}

}  // namespace

QuillonEmbeddedBackend::QuillonEmbeddedBackend(std::shared_ptr<preview_engine::EmbeddedQuillonBridge> bridge,
                                               std::shared_ptr<preview_engine::EmbeddedQuillonEngine> engine)
    : bridge_(std::move(bridge)), engine_(std::move(engine)) {}

base::Future<void> QuillonEmbeddedBackend::render(const std::string& entryPath,
                                                  const std::map<std::string, std::string>& overrides) {
  return bridge_->renderPreview(entryPath, overrides);
}

base::Future<void> QuillonEmbeddedBackend::reload() { return bridge_->reloadDocument(); }

base::Future<void> QuillonEmbeddedBackend::setVariable(const std::string& name, const base::Json& value) {
  co_await bridge_->setVariable(name, jsonToEncodable(value));
}

base::Future<void> QuillonEmbeddedBackend::setEnvironment(double width) {
  return engine_->sendMessage("setEnvironment", quillon::EncodableMap{{"width", width}});
}

base::Future<void> QuillonEmbeddedBackend::setAppearance(const std::string& brightness,
                                                         const std::optional<std::string>& locale) {
  return bridge_->setAppearance(brightness, locale);
}

base::Future<void> QuillonEmbeddedBackend::highlightElement(const std::string& elementId) {
  co_await bridge_->highlightElement(elementId);
}

base::Future<void> QuillonEmbeddedBackend::clearHighlight() { co_await bridge_->clearHighlight(); }

base::Future<void> QuillonEmbeddedBackend::setSelectMode(bool enabled) { return bridge_->setSelectMode(enabled); }

base::Future<PreviewTree> QuillonEmbeddedBackend::inspectTree() {
  co_return previewTreeFromGuestReply(co_await bridge_->inspectTree());
}

base::Future<std::optional<base::Json>> QuillonEmbeddedBackend::inspectScreen() {
  co_return decodeScreenFactsReply(co_await bridge_->inspectScreen());
}

base::Future<std::optional<std::vector<std::uint8_t>>> QuillonEmbeddedBackend::screenshot(double pixelRatio) {
  return bridge_->captureScreenshot(pixelRatio);
}

base::Future<void> QuillonEmbeddedBackend::commitSelection(PreviewPoint point) {
  return engine_->sendMessage("commitSelection", quillon::EncodableMap{{"x", point.x}, {"y", point.y}});
}

// The guest has no navigation command; only website mode navigates.
base::Future<void> QuillonEmbeddedBackend::navigate(const std::string&) { co_return; }

PreviewTree previewTreeFromGuestReply(const std::optional<quillon::EncodableMap>& reply) {
  PreviewTree tree;
  // No reply gives an empty tree, not an error.
  if (!reply) return tree;
  // Holds the converted reply until the function returns; the list pointers and iterators below
  // refer into it.
  const base::Json answer = encodableMapToJson(*reply);
  if (const base::Json* items = guestReplyList(answer, "tree")) {
    for (const base::Json& item : *items) {
      // An entry that is not an object is skipped alone, whereas a wrong type inside an object
      // throws and gives up the whole tree.
      if (!item.is_object()) continue;
      InspectorTreeNode node;
      node.id = guestReplyText(item, "id").value_or("");
      node.name = guestReplyText(item, "name").value_or("?");
      // The depth is read as a double and loses any fraction: 2.0 and 2.9 both give 2.
      node.depth = static_cast<std::int64_t>(guestReplyNumber(item, "depth").value_or(0));
      node.width = guestReplyNumber(item, "width").value_or(0);
      node.height = guestReplyNumber(item, "height").value_or(0);
      // The position stays optional, so an unknown one can be told from 0, while a missing width
      // or height above becomes 0.
      node.left = guestReplyNumber(item, "left");
      node.top = guestReplyNumber(item, "top");
      // Only an absent source is left out here; a null one is still handed to the converter.
      if (const auto source = item.find("source"); source != item.end())
        node.source = inspectorNodeSourceFromMap(*source);
      node.resolvedText = guestReplyText(item, "resolvedText");
      tree.nodes.push_back(std::move(node));
    }
  }
  if (const base::Json* variables = guestReplyList(answer, "variables")) {
    for (const base::Json& item : *variables) {
      if (!item.is_object()) continue;
      InspectorVarRow row;
      row.id = guestReplyText(item, "id").value_or("");
      row.name = guestReplyText(item, "name").value_or("?");
      row.type = guestReplyText(item, "runtimeType");
      // Indexing a const JSON object requires the key to exist, hence the check first. A variable
      // sent without a value ends up null, the same as one sent with null.
      row.value = item.contains("value") ? item["value"] : base::Json();
      tree.variables.push_back(std::move(row));
    }
  }
  // The size is set only when both sides are numbers: a root with a width of 400 and no height
  // leaves it untouched. Unlike the lists, a malformed root does not fail the reply.
  if (const auto root = answer.find("root"); root != answer.end() && root->is_object()) {
    const auto width = root->find("width");
    const auto height = root->find("height");
    if (width != root->end() && height != root->end() && width->is_number() && height->is_number())
      tree.rootSize = PreviewSize{width->get<double>(), height->get<double>()};
  }
  return tree;
}

}  // namespace tovik::editor
