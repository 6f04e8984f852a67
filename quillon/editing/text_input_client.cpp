/*
 * Keeps a process-wide map from focus nodes to text input clients and finds a client by walking
 * from a node up through its parents. A registration holds the node and an id, and the id tells
 * its own entry from a later one under the same node.
 */
#include "quillon/editing/text_input_client.h"

#include <map>
#include <utility>

#include "quillon/focus/focus_node.h"

namespace quillon {

namespace {

struct RegisteredTextInputClient {
  unsigned long long id = 0;
  TextInputClient client;
};

// Fields by focus node, like the platform's single text input connection: UI thread only.
std::map<const FocusNode*, RegisteredTextInputClient>& textInputClients() {
  static std::map<const FocusNode*, RegisteredTextInputClient> clients;
  return clients;
}

unsigned long long nextTextInputClientId() {
  static unsigned long long next = 0;
  // Ids start at 1, which leaves 0 for a registration that holds nothing.
  return ++next;
}

}  // namespace

TextInputClientRegistration::TextInputClientRegistration(const FocusNode& node, TextInputClient client)
    : node_(&node), id_(nextTextInputClientId()) {
  textInputClients()[node_] = {id_, std::move(client)};
}

// The source is left with a null node, so its destructor removes nothing.
TextInputClientRegistration::TextInputClientRegistration(TextInputClientRegistration&& other) noexcept
    : node_(std::exchange(other.node_, nullptr)), id_(std::exchange(other.id_, 0)) {}

TextInputClientRegistration& TextInputClientRegistration::operator=(TextInputClientRegistration&& other) noexcept {
  if (this != &other) {
    reset();
    node_ = std::exchange(other.node_, nullptr);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

TextInputClientRegistration::~TextInputClientRegistration() { reset(); }

void TextInputClientRegistration::reset() {
  if (!node_) return;
  auto& clients = textInputClients();
  auto found = clients.find(node_);
  // A later registration for the same node replaced this one; it stays.
  if (found != clients.end() && found->second.id == id_) clients.erase(found);
  node_ = nullptr;
  id_ = 0;
}

TextInputClient* textInputClientOf(const FocusNode* node) {
  auto& clients = textInputClients();
  for (; node; node = node->parent()) {
    auto found = clients.find(node);
    // The pointer leads into the map: other entries may come and go, but it dangles once this
    // entry is erased.
    if (found != clients.end()) return &found->second.client;
  }
  return nullptr;
}

}  // namespace quillon
