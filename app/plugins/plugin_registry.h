#pragma once

#include <memory>
#include <vector>

#include "app/plugins/plugin_manager_interface.h"

namespace tovik::app {

using PluginPtr = std::shared_ptr<PluginManagerInterface>;

// The registered plug-ins in registration order; the same plug-in may appear twice.
class PluginRegistry {
 public:
  void add(PluginPtr plugin) { plugins_.push_back(std::move(plugin)); }
  // Removes the first occurrence; nothing happens when the plug-in is absent.
  void unregister(const PluginManagerInterface& plugin);
  // A copy: later changes of the registry do not reach it.
  std::vector<PluginPtr> getAll() const { return plugins_; }

  // The first registered plug-in that is a T, or null.
  template <class T = PluginManagerInterface>
  std::shared_ptr<T> getFirst() const {
    for (const PluginPtr& plugin : plugins_) {
      if (auto typed = std::dynamic_pointer_cast<T>(plugin)) return typed;
    }
    return nullptr;
  }

  // Every registered plug-in that is a T, in registration order.
  template <class T = PluginManagerInterface>
  std::vector<std::shared_ptr<T>> getAllType() const {
    std::vector<std::shared_ptr<T>> found;
    for (const PluginPtr& plugin : plugins_) {
      if (auto typed = std::dynamic_pointer_cast<T>(plugin)) found.push_back(std::move(typed));
    }
    return found;
  }

 private:
  std::vector<PluginPtr> plugins_;
};

}  // namespace tovik::app
