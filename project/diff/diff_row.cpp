/*
 * Turns the hunks of a line diff into display rows, and undoes a single hunk in the new text. Rows
 * are written in hunk order by a writer that tracks the position in both texts and shortens
 * unchanged stretches to context and a gap. Changed rows carry the index of their hunk. The revert
 * computes the diff again, so such an index is only meaningful together with the same two texts.
 */
#include "project/diff/diff_row.h"

#include "project/diff/diff_lines.h"
#include "project/diff/line_diff.h"

namespace tovik::project {

std::string_view diffRowKindName(DiffRowKind kind) {
  switch (kind) {
    case DiffRowKind::context:
      return "context";
    case DiffRowKind::removed:
      return "removed";
    case DiffRowKind::added:
      return "added";
    case DiffRowKind::gap:
      return "gap";
  }
  return "context";
}

namespace {

enum class RunPlace { inner, last };

// Holds a reference to the old lines, which must outlive the writer. Positions are zero-based
// counts of the lines passed in each text, and rows show them plus one.
class RowWriter {
 public:
  RowWriter(const std::vector<std::string>& oldLines) : oldLines_(oldLines) {}

  bool full() const { return rows_.size() >= kMaxDiffRows; }

  void append(DiffRow row) {
    if (!full()) rows_.push_back(std::move(row));
  }

  // Moves from oldPos_ to end, an old line index. The old lines supply the text for both sides,
  // because an unchanged line is equal in both.
  void unchangedRun(int end, RunPlace place) {
    const int r = end - oldPos_;
    if (r <= 0) return;
    // Context is only useful next to a change: before the first hunk there is nothing to lead
    // from, and after the last one nothing to trail into.
    const int lead = rows_.empty() ? 0 : 3;
    const int trail = place == RunPlace::last ? 0 : 3;
    auto context = [&](int i) {
      append({DiffRowKind::context, oldLines_[static_cast<std::size_t>(oldPos_ + i)], oldPos_ + i + 1,
              newPos_ + i + 1, 0, -1});
    };
    // A gap row must hide at least two lines, since hiding one would save no row. With 3 lines on
    // each side, a run of 7 is written in full, while a run of 8 becomes 3 rows, a gap with
    // skipped 2, and 3 rows.
    if (r > lead + trail + 1) {
      for (int i = 0; i < lead; ++i) context(i);
      append({DiffRowKind::gap, "", std::nullopt, std::nullopt, r - lead - trail, -1});
      for (int i = r - trail; i < r; ++i) context(i);
    } else {
      for (int i = 0; i < r; ++i) context(i);
    }
    oldPos_ = end;
    newPos_ += r;
  }

  std::vector<DiffRow> overflow(std::size_t oldCount, std::size_t newCount) {
    // Pushed directly because append refuses rows once the list is full. The count adds up the
    // rest of both texts: 400 old and 500 new lines at positions 100 and 200 give 600.
    rows_.push_back({DiffRowKind::gap, "", std::nullopt, std::nullopt,
                     static_cast<int>(oldCount + newCount) - (oldPos_ + newPos_), -1});
    return std::move(rows_);
  }

  std::vector<DiffRow> take() { return std::move(rows_); }

  int oldPos_ = 0;
  int newPos_ = 0;

 private:
  const std::vector<std::string>& oldLines_;
  std::vector<DiffRow> rows_;
};

}  // namespace

std::vector<DiffRow> unifiedDiffRows(std::string_view oldText, std::string_view newText) {
  const auto oldLines = splitDiffLines(oldText);
  const auto newLines = splitDiffLines(newText);
  const LineDiff diff = diffLineLists(oldLines, newLines);
  // Line breaks are not compared, so "a\n" and "a\r\n" have no hunks and give no rows.
  if (diff.hunks.empty()) return {};
  RowWriter writer(oldLines);
  for (std::size_t h = 0; h < diff.hunks.size(); ++h) {
    const DiffHunk& hunk = diff.hunks[h];
    if (writer.full()) return writer.overflow(oldLines.size(), newLines.size());
    writer.unchangedRun(hunk.oldStart, RunPlace::inner);
    for (const auto& line : hunk.removedLines) {
      if (writer.full()) return writer.overflow(oldLines.size(), newLines.size());
      writer.append({DiffRowKind::removed, line, writer.oldPos_ + 1, std::nullopt, 0, static_cast<int>(h)});
      ++writer.oldPos_;
    }
    for (const auto& line : hunk.addedLines) {
      if (writer.full()) return writer.overflow(oldLines.size(), newLines.size());
      writer.append({DiffRowKind::added, line, std::nullopt, writer.newPos_ + 1, 0, static_cast<int>(h)});
      ++writer.newPos_;
    }
    writer.oldPos_ = hunk.oldStart + static_cast<int>(hunk.removedLines.size());
    writer.newPos_ = hunk.newStart + static_cast<int>(hunk.addedLines.size());
  }
  writer.unchangedRun(static_cast<int>(oldLines.size()), RunPlace::last);
  return writer.take();
}

std::optional<std::string> revertHunkAt(std::string_view oldText, std::string_view newText, int hunkIndex) {
  const LineDiff diff = diffLines(oldText, newText);
  if (hunkIndex < 0 || static_cast<std::size_t>(hunkIndex) >= diff.hunks.size()) return std::nullopt;
  const DiffHunk& hunk = diff.hunks[static_cast<std::size_t>(hunkIndex)];
  // A hunk stores line texts without their breaks, so the restored lines are taken from the raw
  // old text and the kept ones from the raw new text.
  const auto newRaw = splitRawLines(newText);
  const auto oldRaw = splitRawLines(oldText);
  const auto newStart = static_cast<std::size_t>(hunk.newStart);
  const std::size_t newEnd = newStart + hunk.addedLines.size();
  const auto oldStart = static_cast<std::size_t>(hunk.oldStart);
  if (newRaw.size() < newEnd || oldRaw.size() < oldStart + hunk.removedLines.size()) return std::nullopt;

  std::vector<RawLine> result(newRaw.begin(), newRaw.begin() + static_cast<std::ptrdiff_t>(newStart));
  for (std::size_t i = 0; i < hunk.removedLines.size(); ++i) result.push_back(oldRaw[oldStart + i]);
  result.insert(result.end(), newRaw.begin() + static_cast<std::ptrdiff_t>(newEnd), newRaw.end());
  // Undoing an addition to an empty text leaves nothing, which is a valid result and differs from
  // nullopt.
  if (result.empty()) return std::string();

  // Each line keeps its own break; a line that ended the old text without one gets the new
  // text's usual break when it no longer ends the file, and the file ends as the new text did.
  const std::string separator = newText.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
  const bool newEndsWithBreak = !newText.empty() && newText.back() == '\n';
  // An empty new text has no final-newline state of its own: the restored lines keep theirs.
  const bool keepLastEnding = newText.empty();
  std::string out;
  for (std::size_t i = 0; i < result.size(); ++i) {
    out += result[i].text;
    const bool last = i + 1 == result.size();
    if (last && keepLastEnding) {
      out += result[i].ending;
    } else if (last) {
      // With old "a\nb" and new "a\n", the restored "b" has no break of its own but the new text
      // ends with one, so the result is "a\nb\n".
      if (newEndsWithBreak) out += result[i].ending.empty() ? separator : result[i].ending;
    } else {
      out += result[i].ending.empty() ? separator : result[i].ending;
    }
  }
  return out;
}

}  // namespace tovik::project
