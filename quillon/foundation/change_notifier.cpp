#include "quillon/foundation/change_notifier.h"

#include <algorithm>

namespace quillon {

struct ListenerHandle::Registry {
  struct Entry {
    uint64_t id;
    std::shared_ptr<std::function<void()>> fn;
  };
  std::vector<Entry> entries;
  uint64_t nextId = 1;

  void remove(uint64_t id) {
    entries.erase(std::remove_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; }),
                  entries.end());
  }
};

ListenerHandle::ListenerHandle(ListenerHandle&& other) noexcept
    : registry_(std::move(other.registry_)), id_(other.id_) {
  other.id_ = 0;
}

ListenerHandle& ListenerHandle::operator=(ListenerHandle&& other) noexcept {
  if (this != &other) {
    reset();
    registry_ = std::move(other.registry_);
    id_ = other.id_;
    other.id_ = 0;
  }
  return *this;
}

ListenerHandle::~ListenerHandle() { reset(); }

void ListenerHandle::reset() {
  if (auto registry = registry_.lock()) registry->remove(id_);
  registry_.reset();
  id_ = 0;
}

bool ListenerHandle::active() const {
  auto registry = registry_.lock();
  if (!registry) return false;
  return std::any_of(registry->entries.begin(), registry->entries.end(),
                     [this](const Registry::Entry& e) { return e.id == id_; });
}

ChangeNotifier::ChangeNotifier() : registry_(std::make_shared<ListenerHandle::Registry>()) {}
ChangeNotifier::~ChangeNotifier() = default;

ListenerHandle ChangeNotifier::addListener(std::function<void()> listener) {
  const uint64_t id = registry_->nextId++;
  registry_->entries.push_back({id, std::make_shared<std::function<void()>>(std::move(listener))});
  return ListenerHandle(registry_, id);
}

bool ChangeNotifier::hasListeners() const { return !registry_->entries.empty(); }

void ChangeNotifier::notifyListeners() {
  // Keep the registry alive even if a listener destroys this notifier.
  auto registry = registry_;
  std::vector<uint64_t> ids;
  ids.reserve(registry->entries.size());
  for (const auto& e : registry->entries) ids.push_back(e.id);
  for (uint64_t id : ids) {
    auto it = std::find_if(registry->entries.begin(), registry->entries.end(),
                           [id](const ListenerHandle::Registry::Entry& e) { return e.id == id; });
    if (it == registry->entries.end()) continue;  // removed by an earlier listener
    auto fn = it->fn;
    (*fn)();
  }
}

void ChangeNotifier::dispose() { registry_->entries.clear(); }

}  // namespace quillon
