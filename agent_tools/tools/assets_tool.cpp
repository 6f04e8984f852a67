/*
 * Lists the pictures below the project's data folder as a Markdown table, with ready markup for
 * the first one. Each call scans the disk afresh: it collects and sorts the pictures, reads the
 * head of each to learn its kind and size, and then applies the query. Descriptions come from
 * index files in the same folder and are joined to the pictures by bare file name. The work is
 * done synchronously, and the result is handed back in a ready future.
 */
#include "agent_tools/tools/assets_tool.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

#include "agent_tools/mcp/markdown.h"
#include "agent_tools/mcp/project_files.h"
#include "agent_tools/mcp/tool_arguments.h"
#include "base/files/file_system.h"
#include "base/files/root_path.h"
#include "base/json/json.h"
#include "base/text/whitespace.h"
#include "project/assets/tovik_asset_media.h"
#include "project/pictures/image_probe.h"

namespace tovik::agent_tools {

namespace {

constexpr const char* kEmDash = "\xE2\x80\x94";

// The path is relative to the project root and starts with "data/". The probe is empty when the
// picture's bytes were not recognised; such a file is still listed.
struct Asset {
  std::string path;
  std::uint64_t length = 0;
  std::optional<project::TovikImageProbe> probe;
};

// Every raster kind states its size near the start; an SVG's root may follow a long prologue.
constexpr std::size_t kRasterHeadBytes = 64 * 1024;
constexpr std::size_t kSvgHeadBytes = 1024 * 1024;

bool isPicture(const std::string& path) {
  static const std::set<std::string> kMore{".avif", ".ico"};
  return project::isTovikRenderableImage(path) || kMore.count(project::tovikAssetExtension(path)) > 0;
}

// The length is the file's full size, so it can exceed the number of bytes held; comparing the two
// shows whether the file was cut short.
struct FileHead {
  std::vector<std::uint8_t> bytes;
  std::uint64_t length = 0;
};

// At most the first `count` bytes of a regular file, and its whole length.
FileHead readHead(const std::string& path, std::size_t count) {
  // O_NONBLOCK keeps the open from hanging on a named pipe with no writer, and O_NOCTTY keeps a
  // terminal device from becoming the controlling terminal. Both matter because the file's type is
  // checked only after it is open.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) throw base::FileError("read", path, errno);
  // The error code is passed by value, so it is captured before close can overwrite errno. Each
  // failure after the open goes through here, which keeps the descriptor from leaking.
  const auto fail = [&](int error) {
    ::close(descriptor);
    return base::FileError("read", path, error);
  };
  struct stat info {};
  // Asking the open descriptor rather than the path means the type and length belong to the very
  // file that is read below.
  if (::fstat(descriptor, &info) != 0) throw fail(errno);
  if (!S_ISREG(info.st_mode)) throw fail(EINVAL);
  FileHead head;
  head.length = static_cast<std::uint64_t>(info.st_size);
  // The minimum is taken in 64 bits before narrowing. With a limit of 65536, a 900-byte file gets
  // a 900-byte buffer and a 10 MB file gets 65536.
  head.bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(count, head.length)));
  std::size_t filled = 0;
  // A read may deliver fewer bytes than asked for, so the loop continues until the buffer is full;
  // a call interrupted by a signal is simply repeated.
  while (filled < head.bytes.size()) {
    const ssize_t got = ::read(descriptor, head.bytes.data() + filled, head.bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw fail(errno);
    // The file shrank while it was read.
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  ::close(descriptor);
  // Cuts off the zero-filled tail left when the file ended early, so the probe sees only bytes
  // that were read.
  head.bytes.resize(filled);
  return head;
}

// Only the head is read, so a scan costs the same however heavy the pictures are.
Asset probeAsset(const std::string& root, const std::string& relative) {
  const std::string file = root + "/" + relative;
  const bool svg = project::tovikAssetExtension(relative) == ".svg";
  const FileHead head = readHead(file, svg ? kSvgHeadBytes : kRasterHeadBytes);
  std::optional<project::TovikImageProbe> probe = project::probeImage(head.bytes);
  // A JPEG may keep its frame header behind large metadata: only such a file is read whole.
  const bool jpeg = head.bytes.size() >= 2 && head.bytes[0] == 0xFF && head.bytes[1] == 0xD8;
  // A JPEG that fitted entirely into the head is not read again, as the second probe would see the
  // same bytes.
  if (!probe && jpeg && head.length > head.bytes.size())
    probe = project::probeImage(base::readFileBytes(file));
  return {relative, head.length, probe};
}

// Every picture below data/, hidden ones and links left out, sorted by path.
std::vector<Asset> scanPictures(const std::string& root) {
  std::vector<Asset> assets;
  const std::string data = root + "/data";
  // A missing data folder, or one that does not count as inside the root, gives an empty list
  // rather than an error.
  if (!base::isDirectory(data) || !base::isInsideRoot(root, data)) return assets;
  for (const base::DirectoryEntry& entry : base::listDirectory(data, base::Recursion::recursive)) {
    if (entry.type != base::FileType::file) continue;
    const std::string relative = "data/" + entry.path;
    // The name tests come first so that only files that will be listed are opened.
    if (hasHiddenSegment(relative) || !isPicture(relative)) continue;
    assets.push_back(probeAsset(root, relative));
  }
  // The order decides which rows survive the limit and which picture serves as the markup example.
  std::sort(assets.begin(), assets.end(), [](const Asset& a, const Asset& b) { return a.path < b.path; });
  return assets;
}

// The position must not exceed the text's length, or compare throws. A position exactly at the end
// is allowed and gives false for a non-empty piece.
bool startsWith(const std::string& text, std::size_t at, const char* piece) {
  return text.compare(at, std::char_traits<char>::length(piece), piece) == 0;
}

// "- name — text" (a hyphen or an asterisk, the name perhaps in backticks, an em dash or a hyphen).
std::optional<std::pair<std::string, std::string>> descriptionLine(const std::string& line) {
  // Example: "- `images/logo.png` — Company mark" passes the bullet, the blank and the backtick,
  // reads "images/logo.png" up to the closing backtick, skips the dash and returns "logo.png" with
  // "Company mark". A line that does not fit this shape gives nullopt, so headings and prose in an
  // index are ignored.
  std::size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos || (line[at] != '-' && line[at] != '*')) return std::nullopt;
  ++at;
  if (at >= line.size() || (line[at] != ' ' && line[at] != '\t')) return std::nullopt;
  at = line.find_first_not_of(" \t", at);
  if (at == std::string::npos) return std::nullopt;
  if (line[at] == '`') ++at;
  const std::size_t nameStart = at;
  while (at < line.size() && line[at] != '`' && line[at] != ' ' && line[at] != '\t' && line[at] != '-' &&
         !startsWith(line, at, kEmDash))
    ++at;
  if (at == nameStart) return std::nullopt;
  std::string name = line.substr(nameStart, at - nameStart);
  if (at < line.size() && line[at] == '`') ++at;
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  if (startsWith(line, at, kEmDash)) {
    // The em dash takes three bytes in UTF-8, the hyphen below just one.
    at += 3;
  } else if (at < line.size() && line[at] == '-') {
    ++at;
  } else {
    return std::nullopt;
  }
  std::string value(base::trim(line.substr(std::min(at, line.size()))));
  if (value.empty()) return std::nullopt;
  // The folder part is dropped because the lookup in the call uses the bare file name.
  const std::size_t slash = name.rfind('/');
  if (slash != std::string::npos) name = name.substr(slash + 1);
  return std::make_pair(name, value);
}

// Reads index.md files in any letter case from the walked data folder. When a file name is
// described more than once, the entry read last wins, and pictures of the same name in different
// folders share it.
std::map<std::string, std::string> readDescriptions(const std::string& root) {
  std::map<std::string, std::string> descriptions;
  for (const std::string& file : walkProjectFolder(root, root + "/data")) {
    std::string name = file.substr(file.rfind('/') + 1);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // bytes of non-ASCII names can be where char is signed.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (name != "INDEX.MD") continue;
    const std::string text = base::readFile(file);
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (auto entry = descriptionLine(line)) descriptions[entry->first] = entry->second;
      // For a last line without a newline, the end is the text's size, so the start moves past it
      // and the loop stops.
      start = end + 1;
    }
  }
  return descriptions;
}

// What the bytes say outranks the name; only without a probed kind is the extension used, so an
// unrecognised "data/a.avif" shows "avif".
std::string kindOf(const Asset& asset) {
  if (asset.probe && !asset.probe->kind.empty()) return asset.probe->kind;
  const std::string extension = project::tovikAssetExtension(asset.path);
  return extension.empty() ? extension : extension.substr(1);
}

// One file may hold several sizes, which are joined with spaces, as in "16×16 32×32".
std::string dimensionsOf(const Asset& asset) {
  if (!asset.probe || asset.probe->sizes.empty()) return "—";
  std::string out;
  for (const project::TovikImageSize& size : asset.probe->sizes)
    out += (out.empty() ? "" : " ") + std::to_string(size.width) + "×" + std::to_string(size.height);
  return out;
}

// Without a known size the width and height are left out rather than filled with a guess.
std::string markupFor(const Asset& asset) {
  const std::optional<project::TovikImageSize> size = asset.probe ? asset.probe->size() : std::nullopt;
  if (!size) return "Image src:\"" + asset.path + "\"";
  return "Image src:\"" + asset.path + "\" width:" + std::to_string(size->width) +
         " height:" + std::to_string(size->height);
}

const std::string kGuidance =
    "\n\nPictures live in `data/images/` (subdirectories are fine, e.g. `data/images/onboarding/hero.png`) "
    "and are "
    "referenced BY PATH FROM THE PROJECT ROOT: `Image src:\"data/images/logo.png\"`.\n\nTo put a file there "
    "— one "
    "the user attached, say — use `tovik_add_asset` with its path.";

}  // namespace

std::string assetWeight(std::uint64_t bytes) {
  if (bytes < 1024) return std::to_string(bytes) + " Б";
  if (bytes >= 1048576) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(bytes) / 1048576.0);
    return std::string(text) + " МБ";
  }
  return std::to_string(static_cast<long long>(std::round(static_cast<double>(bytes) / 1024.0))) + " КБ";
}

// The default of 40 quoted in the schema repeats the value set in the call, so the two have to
// change together.
base::Json AssetsTool::definition() const {
  return toolDefinition(
      name(),
      "List the pictures in the project — path, format, pixel size and weight, read from the files "
      "themselves. Use "
      "BEFORE writing an `Image`: a path that is not there renders as empty space. Returns ready-to-paste "
      "markup for "
      "each.",
      base::parseJson(R"({"type":"object","properties":{)"
                      R"("query":{"type":"string","description":"Substring to match against the path."},)"
                      R"("limit":{"type":"integer","description":"Max entries to return (default 40)."}}})"));
}

base::Future<base::Json> AssetsTool::call(const base::Json& args) {
  const std::optional<std::string> queryArgument = stringArgument(args, "query");
  std::string query = queryArgument ? std::string(base::trim(*queryArgument)) : "";
  for (char& c : query) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  long long limit = 40;
  // A null limit counts as absent and keeps the default. Another non-number throws, and a fraction
  // is cut towards zero, so 2.9 becomes 2.
  if (args.is_object() && args.contains("limit") && !args["limit"].is_null()) {
    if (!args["limit"].is_number()) throw std::invalid_argument("Argument \"limit\" must be a number");
    limit = static_cast<long long>(std::trunc(args["limit"].get<double>()));
  }
  const std::string root = projectRoot(workspace(), contentProvider());
  std::vector<Asset> assets = scanPictures(root);
  if (!query.empty()) {
    // The path is lower-cased in the same way as the query, so letter case does not affect an
    // ASCII match. The folder part takes part in the match too.
    std::erase_if(assets, [&](const Asset& asset) {
      std::string lower = asset.path;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return lower.find(query) == std::string::npos;
    });
  }
  if (assets.empty()) {
    const std::string why =
        queryArgument ? "Nothing matches \"" + query + "\"." : "No pictures in this project yet.";
    return base::makeReadyFuture(mdResult(mdH("Assets") + "\n" + why + kGuidance));
  }
  // Read only after the empty case has returned, so a call with nothing to list skips the index
  // files.
  const std::map<std::string, std::string> descriptions = readDescriptions(root);
  // A limit of -5 becomes 0, and 100 with seven pictures becomes 7, so the loop below stays within
  // the list.
  const std::size_t shown =
      static_cast<std::size_t>(std::clamp<long long>(limit, 0, static_cast<long long>(assets.size())));
  std::vector<std::vector<std::string>> rows;
  for (std::size_t i = 0; i < shown; ++i) {
    const Asset& asset = assets[i];
    const std::string file = asset.path.substr(asset.path.rfind('/') + 1);
    const auto described = descriptions.find(file);
    rows.push_back({"`" + asset.path + "`", kindOf(asset), dimensionsOf(asset), assetWeight(asset.length),
                    described == descriptions.end() ? "" : described->second});
  }
  std::string text = mdH("Assets") + "\n";
  if (!rows.empty()) text += mdTable({"path", "kind", "size", "weight", "what it is"}, rows) + "\n\n";
  // Counts what the limit hid after filtering: 55 matches at a limit of 40 report 15 more.
  if (shown < assets.size())
    text +=
        "…и ещё " + std::to_string(assets.size() - shown) + ". Уточните `query` или поднимите `limit`.\n\n";
  // With a limit of 0 there is no table, so the example is left out as well and only the remainder
  // line follows the heading.
  if (shown > 0) {
    text += "Reference a picture BY PATH FROM THE PROJECT ROOT — never relative to the file:\n" +
            mdCode(markupFor(assets.front()), "tovik") + "\n";
  }
  return base::makeReadyFuture(mdResult(text));
}

}  // namespace tovik::agent_tools
