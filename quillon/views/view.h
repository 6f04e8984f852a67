#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "quillon/foundation/key.h"

namespace quillon {

class Element;
class View;

using ViewRef = std::shared_ptr<const View>;
using ViewList = std::vector<ViewRef>;

// An immutable description of part of the interface; elements keep the tree built from views.
class View : public std::enable_shared_from_this<View> {
 public:
  explicit View(KeyRef key = nullptr) : key_(std::move(key)) {}
  virtual ~View() = default;
  const KeyRef& key() const { return key_; }
  virtual std::unique_ptr<Element> createElement() const = 0;
  virtual std::string typeName() const;
  // This view as held by its owners (views are always made with makeView or std::make_shared).
  ViewRef self() const { return shared_from_this(); }

  // Whether an element showing `oldView` may be updated to `newView`: same kind and equal keys.
  static bool canUpdate(const View& oldView, const View& newView) {
    return typeid(oldView) == typeid(newView) && keysEqual(oldView.key(), newView.key());
  }

 private:
  KeyRef key_;
};

template <typename V, typename... Args>
ViewRef makeView(Args&&... args) {
  return std::make_shared<const V>(std::forward<Args>(args)...);
}

}  // namespace quillon
