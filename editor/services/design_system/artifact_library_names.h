#pragma once

#include <string>
#include <string_view>

namespace tovik::editor {

// The naming rules of the font and icon libraries.
struct ArtifactLibraryNames {
  // Lower case, every run outside a-z and 0-9 one "-", no "-" at either end.
  static std::string slugOf(std::string_view text);
  // "ttf" or "otf" from the path's last extension (before any "?"), "ttf" otherwise.
  static std::string fileExt(std::string_view path);
  // The family's ASCII letters and digits ("Font" when none), "." and fileExt of the path.
  static std::string sanitizedFile(std::string_view family, std::string_view path);
  // Dot-separated parts compared as numbers where both are whole numbers, else as texts; a
  // missing part is "0". Negative, zero or positive.
  static int compareVersions(std::string_view a, std::string_view b);
  // The folder and the relative path joined by one "/".
  static std::string join(std::string_view folder, std::string_view relative);
};

}  // namespace tovik::editor
