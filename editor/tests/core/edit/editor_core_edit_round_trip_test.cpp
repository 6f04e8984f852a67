/*
 * Applies edits to the .tovik documents of the source tree and checks that undoing each one gives
 * back the exact text. Every document is parsed once to collect its elements, and then each chosen
 * element goes through set and unset, duplicate and delete, and a reorder there and back. The
 * attempts start from the same unedited text, so they do not influence one another. Refusals are
 * legitimate but counted, since a run that refused nearly everything would prove nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/source/text_offsets.h"
#include "editor/core/edit/structural_edit_document.h"
#include "editor/core/edit/structural_edit_error.h"
#include "editor/core/edit/tovik_structural_edit.h"
#include "language/elements/tovik_element.h"
#include "language/elements/tovik_root_element.h"

namespace tovik::editor {
namespace edit_round_trip_test {

using Edit = TovikStructuralEdit;

std::vector<std::filesystem::path> repositoryDocuments() {
  std::vector<std::filesystem::path> paths;
  const std::filesystem::path root(TOVIK_SOURCE_DIR);
  for (const char* folder : {"examples", "assets", "editor", "render", "web", "analysis", "language", "project"}) {
    std::error_code error;
    // The error code keeps a folder that cannot be opened from throwing; the loop then ends at
    // once and the next folder is tried.
    for (auto it = std::filesystem::recursive_directory_iterator(root / folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
      if (it->is_regular_file() && it->path().extension() == ".tovik") paths.push_back(it->path());
    }
  }
  return paths;
}

std::string readDocument(const std::filesystem::path& path) {
  // Binary mode keeps line endings as they are on disk, because the comparisons are exact.
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// The offset is in UTF-16 units, as the edit calls expect. inMacro also holds for elements nested
// anywhere below a macro definition.
struct EditTarget {
  std::int64_t offset = 0;
  std::size_t childCount = 0;
  bool inMacro = false;
};

// Whether the element's line starts a macro definition ("@Name $param …").
bool definesMacro(const std::string& text, const StructuralEditDocument& document, std::int64_t offset) {
  // The text is indexed in bytes, so the UTF-16 offset has to be converted before the search for
  // the line's start.
  std::size_t at = document.byteFromUtf16(offset);
  std::size_t lineStart = text.rfind('\n', at);
  lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
  const std::size_t first = text.find_first_not_of(" \t", lineStart);
  return first != std::string::npos && text[first] == '@';
}

// Appends parents before their children. An element without a start or a name cannot be addressed
// and is not added, but its children are still visited.
void collectTargets(const std::string& text, const StructuralEditDocument& document,
                    const language::TovikElement& element, bool inMacro, std::vector<EditTarget>& out) {
  for (const language::TovikElement* child : StructuralEditDocument::directChildren(element)) {
    bool childInMacro = inMacro;
    if (child->start && child->name) {
      const std::int64_t offset = document.utf16OffsetOf(*child);
      childInMacro = inMacro || definesMacro(text, document, offset);
      out.push_back({offset, StructuralEditDocument::directChildren(*child).size(), childInMacro});
    }
    collectTargets(text, document, *child, childInMacro, out);
  }
}

// Edits that the structural check refuses leave the text alone, so only accepted edits must
// come back; the counts show that most edits were accepted.
TEST(StructuralEditRoundTrip, RepositoryDocumentsComeBackAfterEditsAndTheirInverses) {
  std::size_t documents = 0;
  std::size_t accepted = 0;
  std::size_t refused = 0;
  // Macro bodies are refused far more often (their elements do not read back in place), so they
  // are counted apart; what they accept must still come back.
  std::size_t refusedInMacros = 0;
  for (const auto& path : repositoryDocuments()) {
    std::string text = readDocument(path);
    std::vector<EditTarget> targets;
    try {
      StructuralEditDocument document(text);
      collectTargets(text, document, document.root(), false, targets);
    } catch (const StructuralEditError&) {
      // A document that does not parse for editing is skipped and stays out of the count.
      continue;
    }
    ++documents;
    // Limits the work on large documents; parents come first in the list, so the cut keeps the
    // first 40 in document order.
    if (targets.size() > 40) targets.resize(40);
    for (const auto& target : targets) {
      SCOPED_TRACE(path.string() + " @" + std::to_string(target.offset));
      try {
        std::string set = Edit::setParam(text, target.offset, {"roundTripProbe"}, "\"x y\"");
        // The probe was added behind the element's start, so the old offset still holds. A
        // mismatch is reported but still counts as accepted; only a thrown refusal goes to the
        // other counters.
        EXPECT_EQ(Edit::unsetParam(set, target.offset, {"roundTripProbe"}), text);
        ++accepted;
      } catch (const StructuralEditError&) {
        ++(target.inMacro ? refusedInMacros : refused);
      }
      try {
        std::string copied = Edit::duplicate(text, target.offset);
        // Positions are measured in the unedited text. Everything up to the end of the subtree is
        // the same in the copy, so they carry over.
        StructuralEditDocument before(text);
        const auto& element = before.require(target.offset);
        std::size_t lineStart = before.byteFromUtf16(target.offset);
        while (lineStart > 0 && text[lineStart - 1] != '\n') --lineStart;
        std::size_t end = before.subtreeEndOf(element);
        end = text.find('\n', end);
        // The copy starts on the line after the subtree. If the text ends without a line break,
        // duplicating has to add one, hence size + 1.
        std::size_t copyLine = end == std::string::npos ? text.size() + 1 : end + 1;
        // Adds the element's distance from its line start. In "Row\n  Text b\n" Text is at byte 6
        // and its line at 4; the next line starts at 13, so the copy is at 15.
        std::size_t copyAt = copyLine + (before.byteFromUtf16(target.offset) - lineStart);
        // The byte position belongs to the longer text, so it needs that text's own conversion
        // table.
        analysis::TextOffsets copiedOffsets(copied);
        EXPECT_EQ(Edit::deleteElement(copied, copiedOffsets.utf16FromByte(copyAt)), text);
        ++accepted;
      } catch (const StructuralEditError&) {
        ++(target.inMacro ? refusedInMacros : refused);
      }
      if (target.childCount >= 2) {
        auto last = static_cast<std::int64_t>(target.childCount - 1);
        try {
          // Moves the first child to the end and then back. The offset is that of the parent,
          // which starts before its children and so does not shift.
          std::string there = Edit::reorderChildren(text, 0, target.offset, last);
          EXPECT_EQ(Edit::reorderChildren(there, last, target.offset, 0), text);
          ++accepted;
        } catch (const StructuralEditError&) {
          ++(target.inMacro ? refusedInMacros : refused);
        }
      }
    }
  }
  // Guards against an empty run, for example when the source directory holds none of the folders.
  EXPECT_GT(documents, 10u);
  // Macro refusals are left out of this ratio and only printed. With 3 other refusals, at least 61
  // accepted edits are needed.
  EXPECT_GT(accepted, 20 * refused) << "accepted " << accepted << ", refused " << refused << " (and "
                                     << refusedInMacros << " in macro bodies)";
}

}  // namespace edit_round_trip_test
}  // namespace tovik::editor
