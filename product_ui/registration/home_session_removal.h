#pragma once

#include <functional>
#include <string>

namespace tovik::editor {
class HomeSessionStore;
}

namespace tovik::product_ui {

// A home chat session deleted from the home screen: its entry and scratch folder go, and with
// them the coding agent's transcripts of that folder. None without a store.
std::function<void(const std::string& id)> homeSessionRemover(editor::HomeSessionStore* store);

}  // namespace tovik::product_ui
