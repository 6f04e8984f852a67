#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tovik::editor {

// One committed edit: the whole text of its file before and after.
struct EditRecord {
  std::string file;
  std::string before;
  std::string after;
  std::optional<std::string> artboardId;

  bool operator==(const EditRecord&) const = default;
};

// Undo and redo of committed edits; the two lists together never hold more than `capacity`.
class EditHistory {
 public:
  static constexpr std::size_t kCapacity = 50;

  void record(EditRecord record);
  [[nodiscard]] std::optional<EditRecord> popUndo();
  [[nodiscard]] std::optional<EditRecord> popRedo();
  // Drops every record of a file whose text changed behind the history's back.
  void forgetFile(const std::string& file);

  [[nodiscard]] const std::vector<EditRecord>& undoRecords() const { return undo_; }
  [[nodiscard]] const std::vector<EditRecord>& redoRecords() const { return redo_; }

 private:
  std::vector<EditRecord> undo_;
  std::vector<EditRecord> redo_;
};

}  // namespace tovik::editor
