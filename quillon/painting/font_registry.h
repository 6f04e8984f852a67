#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <thread>

namespace quillon {

// Fonts added while the program runs, found by text layout under the family name given here
// as well as under the family named inside the file.
class FontRegistry {
 public:
  // False when the file is not a font fontconfig can read.
  [[nodiscard]] static bool registerFontFile(const std::string& path, const std::string& family);
  [[nodiscard]] static bool registerFontBytes(std::span<const uint8_t> bytes, const std::string& family);
  // Whether text layout resolves `family` to a font of that family (not to a fallback).
  static bool hasFamily(const std::string& family);
  // Changes whenever a font is registered; layouts made before are stale.
  static int generation();
  // Removes the temporary folder that fonts given as bytes were written to. It goes at exit by
  // itself; a process that ends without running destructors calls this on its way out, after
  // which no text is laid out.
  static void removeTemporaryFolder();
};

// Loads fontconfig's configuration and its list of the system's fonts on a thread of its own, so
// that the first font registered or text laid out finds them loaded instead of loading them on
// the calling thread; waits for that thread when it goes.
class SystemFontsPreload {
 public:
  SystemFontsPreload();
  ~SystemFontsPreload();
  SystemFontsPreload(const SystemFontsPreload&) = delete;
  SystemFontsPreload& operator=(const SystemFontsPreload&) = delete;

 private:
  std::thread loading_;
};

}  // namespace quillon
