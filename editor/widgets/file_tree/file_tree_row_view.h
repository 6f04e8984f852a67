#pragma once

// How one row of the file tree looks: indent, icon, name, the root row's second line and the
// selection and drop-target backgrounds.

#include <optional>
#include <string>

#include "project/design/tovik_colors.h"
#include "quillon/foundation/color.h"
#include "quillon/views/view.h"

namespace quillon {
class Element;
using BuildContext = Element;
}  // namespace quillon

namespace tovik::editor {

struct FileEntry;

struct FileTreeRowLook {
  int depth = 0;
  bool isRoot = false;
  bool selected = false;
  bool dropTarget = false;
  // The root row's second line.
  std::optional<std::string> subtitle;
};

// Files ending in ".tovik" in any case.
bool isTovikFile(const std::string& name);

quillon::ViewRef fileTreeRowView(const FileEntry& entry, const FileTreeRowLook& look,
                                 const project::TovikColors& colors);
// The icon of a file, or of an open or closed folder, `size` pixels square.
quillon::ViewRef fileTreeEntryIcon(const FileEntry& entry, double size, const project::TovikColors& colors);
quillon::ViewRef fileTreeOpenFolderGlyph(double size, quillon::Color color);

// True when the editor texts in force above `context` are the Russian ones.
bool fileTreeTextsAreRussian(quillon::BuildContext& context);

}  // namespace tovik::editor
