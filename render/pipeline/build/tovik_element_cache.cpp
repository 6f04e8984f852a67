#include "render/pipeline/build/tovik_element_cache.h"

#include <unordered_map>

#include "language/elements/tovik_root_element.h"

namespace tovik::render {
namespace {

struct Slots {
  // Tells a live element from a dead one that had the same address.
  std::weak_ptr<language::TovikObject> owner;
  std::optional<quillon::ViewRef> view;
  std::optional<TovikChildSpecPtr> logic;
  std::optional<std::string> scopeKey;
};

class SlotTable {
 public:
  Slots* find(const language::TovikElement& element) {
    auto it = slots_.find(&element);
    if (it == slots_.end()) return nullptr;
    if (!isSame(it->second, element)) {
      slots_.erase(it);
      return nullptr;
    }
    return &it->second;
  }

  Slots& at(const language::TovikElement& element) {
    if (Slots* existing = find(element)) return *existing;
    maybeSweep();
    Slots& slots = slots_[&element];
    slots.owner = const_cast<language::TovikElement&>(element).weak_from_this();
    return slots;
  }

 private:
  static bool isSame(const Slots& slots, const language::TovikElement& element) {
    auto owner = slots.owner.lock();
    return owner && owner.get() == static_cast<const language::TovikObject*>(&element);
  }

  // Dead elements' slots hold their views and, through the views' and the slots' weak handles,
  // the whole arena their document was made in, until swept. Sweeping after as many new slots as
  // there were live ones keeps the cost per slot constant; the floor is kept small, as a document
  // of a few elements reloaded again and again would otherwise leave hundreds of arenas behind.
  static constexpr std::size_t kSweepFloor = 64;
  void maybeSweep() {
    if (++insertsSinceSweep_ < std::max(kSweepFloor, liveAfterSweep_)) return;
    for (auto it = slots_.begin(); it != slots_.end();) {
      if (it->second.owner.expired()) it = slots_.erase(it);
      else ++it;
    }
    liveAfterSweep_ = slots_.size();
    insertsSinceSweep_ = 0;
  }

  std::unordered_map<const language::TovikElement*, Slots> slots_;
  std::size_t insertsSinceSweep_ = 0;
  std::size_t liveAfterSweep_ = 0;
};

SlotTable& table() {
  static SlotTable instance;
  return instance;
}

}  // namespace

std::optional<quillon::ViewRef> TovikElementCache::cachedBuiltWidget(const language::TovikElement& element) {
  Slots* slots = table().find(element);
  return slots ? slots->view : std::nullopt;
}

void TovikElementCache::setCachedBuiltWidget(const language::TovikElement& element, quillon::ViewRef view) {
  table().at(element).view = std::move(view);
}

std::optional<TovikChildSpecPtr> TovikElementCache::cachedBuiltLogic(const language::TovikElement& element) {
  Slots* slots = table().find(element);
  return slots ? slots->logic : std::nullopt;
}

void TovikElementCache::setCachedBuiltLogic(const language::TovikElement& element, TovikChildSpecPtr spec) {
  table().at(element).logic = std::move(spec);
}

std::optional<std::string> TovikElementCache::scopeKeyOf(const language::TovikRootElement& root) {
  Slots* slots = table().find(root);
  return slots ? slots->scopeKey : std::nullopt;
}

void TovikElementCache::setScopeKey(const language::TovikRootElement& root, std::optional<std::string> scopeKey) {
  table().at(root).scopeKey = std::move(scopeKey);
}

}  // namespace tovik::render
