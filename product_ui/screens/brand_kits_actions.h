#pragma once

#include <functional>
#include <string>

namespace tovik::product_ui {

// What the brand kits screen's actions reach.
struct BrandKitsActionTargets {
  std::function<void(const std::string& path)> navigate;
  // With a trimmed, non-empty name.
  std::function<void(const std::string& name)> create;
  // Asks for the confirmation first.
  std::function<void(const std::string& id)> remove;
};

// "open-kit:" + id, "create-kit:" + name and "delete-kit:" + id, tested in that order; true for
// each of them, also when the name is blank, and false for anything else.
bool handleBrandKitsAction(const std::string& action, const BrandKitsActionTargets& targets);

}  // namespace tovik::product_ui
