#include "quillon/painting/font_registry.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>

#include "base/files/file_error.h"
#include "base/files/temp_dir.h"
#include "quillon/painting/pango_font_map.h"

namespace quillon {
namespace {

struct FontState {
  PangoFontMap* fontMap = nullptr;
  int generation = 0;
  // Removed with the fonts in it when the process ends.
  std::optional<base::TempDir> tempDir;
  int tempCounter = 0;
};

FontState& state() {
  static FontState s;
  return s;
}

bool addUnderFamily(const std::string& path, const std::string& family) {
  FcConfig* config = FcConfigGetCurrent();
  if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(path.c_str()))) return false;
  // Add a copy of each face of the file under the requested family name.
  FcFontSet* set = FcConfigGetFonts(config, FcSetApplication);
  if (!set) return false;
  const int existing = set->nfont;
  for (int i = 0; i < existing; ++i) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
    if (path != reinterpret_cast<const char*>(file)) continue;
    FcChar8* current = nullptr;
    if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &current) == FcResultMatch &&
        family == reinterpret_cast<const char*>(current))
      continue;
    FcPattern* copy = FcPatternDuplicate(set->fonts[i]);
    FcPatternDel(copy, FC_FAMILY);
    FcPatternDel(copy, FC_FAMILYLANG);
    FcPatternAddString(copy, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!FcFontSetAdd(set, copy)) FcPatternDestroy(copy);
  }
  auto& s = state();
  if (s.fontMap) {
    g_object_unref(s.fontMap);
    s.fontMap = nullptr;
  }
  ++s.generation;
  return true;
}

constexpr const char* kFolderPrefix = "quillon-fonts-";

// A process killed outright (the guest preview dies with SIGKILL) cannot remove its folder at
// exit; the next process to register fonts removes it. Folders carry their owner's id.
void removeFoldersOfEndedProcesses() {
  const char* variable = std::getenv("TMPDIR");
  const std::string parent = variable != nullptr && *variable != '\0' ? variable : "/tmp";
  std::error_code error;
  for (std::filesystem::directory_iterator it(parent, error);
       !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(kFolderPrefix)) continue;
    const std::string rest = name.substr(std::strlen(kFolderPrefix));
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || dash > 9) continue;
    if (rest.find_first_not_of("0123456789") != dash) continue;
    const pid_t owner = static_cast<pid_t>(std::stol(rest.substr(0, dash)));
    std::error_code ignored;
    if (::kill(owner, 0) != 0 && errno == ESRCH && it->is_directory(ignored) && !it->is_symlink(ignored))
      std::filesystem::remove_all(it->path(), ignored);
  }
}

}  // namespace

PangoFontMap* sharedFontMap() {
  auto& s = state();
  if (!s.fontMap) s.fontMap = pango_cairo_font_map_new();
  return s.fontMap;
}

bool FontRegistry::registerFontFile(const std::string& path, const std::string& family) {
  if (!std::filesystem::is_regular_file(path)) return false;
  return addUnderFamily(std::filesystem::absolute(path).string(), family);
}

bool FontRegistry::registerFontBytes(std::span<const uint8_t> bytes, const std::string& family) {
  // Fontconfig reads fonts from files, so the bytes go to a private temporary folder first.
  auto& s = state();
  if (!s.tempDir) {
    try {
      removeFoldersOfEndedProcesses();
      s.tempDir.emplace(kFolderPrefix + std::to_string(::getpid()));
    } catch (const base::FileError&) {
      return false;
    }
  }
  const std::string path = s.tempDir->file("font-" + std::to_string(++s.tempCounter) + ".ttf");
  {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out.flush()) return false;
  }
  if (!addUnderFamily(path, family)) {
    std::filesystem::remove(path);
    return false;
  }
  return true;
}

bool FontRegistry::hasFamily(const std::string& family) {
  PangoFontFamily** families = nullptr;
  int count = 0;
  pango_font_map_list_families(sharedFontMap(), &families, &count);
  bool found = false;
  for (int i = 0; i < count && !found; ++i)
    found = g_ascii_strcasecmp(pango_font_family_get_name(families[i]), family.c_str()) == 0;
  g_free(families);
  return found;
}

int FontRegistry::generation() { return state().generation; }

void FontRegistry::removeTemporaryFolder() { state().tempDir.reset(); }

// Fontconfig installs the configuration it loads with an atomic exchange: a thread that asks for
// it meanwhile loads its own and keeps whichever came first, so nothing waits on a lock here.
SystemFontsPreload::SystemFontsPreload() : loading_([] { (void)FcInit(); }) {}

SystemFontsPreload::~SystemFontsPreload() { loading_.join(); }

}  // namespace quillon
