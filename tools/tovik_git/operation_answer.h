#pragma once

#include <optional>
#include <string>
#include <utility>

#include "tools/tovik_git/engine_error.h"

namespace tovik_git {

// What an operation answers: a tree, or an object's JSON text already written from its rows.
class OperationAnswer {
 public:
  // Most operations answer a tree.
  OperationAnswer(Json tree) : tree_(std::move(tree)) {}  // NOLINT(google-explicit-constructor)
  static OperationAnswer ofText(std::string objectText) {
    OperationAnswer answer(Json::object());
    answer.text_ = std::move(objectText);
    return answer;
  }

  const std::optional<std::string>& text() const { return text_; }
  Json& tree() { return tree_; }

 private:
  Json tree_;
  std::optional<std::string> text_;
};

}  // namespace tovik_git
