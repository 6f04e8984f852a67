/*
 * Copies one file into the project's data folder and reports the path to reference. The call
 * method leaves the work to land, which returns either a refusal with its message or the landed
 * path with its bytes and a note, and then renders that as markdown. Landing goes in a fixed
 * order: the source is checked, the name cleaned, the folder chosen and checked, and only then is
 * anything created. Without overwrite, existing files are never changed: identical bytes reuse the
 * file, and different ones land under a numbered name.
 */
#include "agent_tools/tools/add_asset_tool.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <set>

#include "agent_tools/mcp/markdown.h"
#include "agent_tools/mcp/project_files.h"
#include "agent_tools/mcp/tool_arguments.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/files/root_path.h"
#include "base/json/json.h"
#include "base/text/whitespace.h"
#include "project/assets/tovik_asset_media.h"
#include "project/assets/tovik_asset_ref.h"
#include "project/pictures/image_probe.h"

namespace tovik::agent_tools {

namespace {

std::string trimmed(const std::string& text) { return std::string(base::trim(text)); }

// Backslashes count as separators too, so "C:\pics\a.png" gives "a.png". A path that ends in a
// slash gives an empty string.
std::string lastSegment(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The extension from the last dot that does not start the name, dot included.
std::pair<std::string, std::string> stemAndExtension(const std::string& name) {
  // "photo.tar.gz" splits into "photo.tar" and ".gz", while ".env" is all stem with no extension.
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return {name, ""};
  return {name.substr(0, dot), name.substr(dot)};
}

// Gives a folder relative to the project root, or nothing when the wish must be refused. A missing
// or blank wish is no refusal: it takes the default for the type of the file name.
std::optional<std::string> destinationFolder(const std::optional<std::string>& dir, const std::string& name) {
  if (!dir || trimmed(*dir).empty())
    return project::isTovikRenderableImage(name) ? "data/images" : "data/files";
  std::string folder = trimmed(*dir);
  std::replace(folder.begin(), folder.end(), '\\', '/');
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  const project::TovikAssetRef ref = project::TovikAssetRef::parse(folder);
  if (ref.kind != project::TovikAssetRef::Kind::project) return std::nullopt;
  // The slash in the prefix matters: without it "database" would pass as a folder under "data".
  // The parsed text is what is tested and returned, not the wish as typed.
  if (ref.text != "data" && ref.text.rfind("data/", 0) != 0) return std::nullopt;
  return ref.text;
}

bool sameBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  return base::readFileBytes(path) == bytes;
}

// Creates the file only when nothing is there, so two landings never share a name.
bool writeExclusively(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  // O_EXCL makes the check and the creation one step, and it also fails on a symbolic link already
  // at that name, even a dangling one.
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor < 0) {
    // A taken name is the only failure reported as false, so a caller may try another name.
    // Everything else, such as a missing permission, throws.
    if (errno == EEXIST) return false;
    throw base::FileError("create", path, errno);
  }
  std::size_t written = 0;
  // A write may take fewer bytes than offered, so the loop goes on from where the last one
  // stopped. Empty input skips it and leaves an empty file.
  while (written < bytes.size()) {
    const ssize_t step = ::write(descriptor, bytes.data() + written, bytes.size() - written);
    if (step < 0) {
      if (errno == EINTR) continue;
      // Kept before the clean-up, since close and unlink may overwrite errno. The unlink removes
      // the half-written file, which would otherwise hold the name.
      const int error = errno;
      ::close(descriptor);
      ::unlink(path.c_str());
      throw base::FileError("write", path, error);
    }
    written += static_cast<std::size_t>(step);
  }
  // Some file systems report a failed write only at close, so success is not claimed before it.
  if (::close(descriptor) != 0) throw base::FileError("close", path, errno);
  return true;
}

// The first free numbered name beside the taken one, created at once.
std::string landBeside(const std::string& root, const std::string& folder, const std::string& name,
                       const std::vector<std::uint8_t>& bytes) {
  const auto [stem, extension] = stemAndExtension(name);
  // For "logo.png" the first try is "logo-2.png" and the last "logo-999.png".
  for (int number = 2; number <= 999; ++number) {
    const std::string relative = folder + "/" + stem + "-" + std::to_string(number) + extension;
    if (base::pathExists(root + "/" + relative)) continue;
    // False here means that the name was taken after the look above; the loop then moves on to the
    // next number.
    if (writeExclusively(root + "/" + relative, bytes)) return relative;
  }
  // With all the numbers taken, the time in microseconds serves as the suffix. It gets a single
  // try, and a clash there throws.
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  const std::string relative = folder + "/" + stem + "-" + std::to_string(micros) + extension;
  if (!writeExclusively(root + "/" + relative, bytes))
    throw base::FileError("create", root + "/" + relative, EEXIST);
  return relative;
}

// Only a name with a renderable image extension is probed. Whether there is a probe also decides
// the closing advice: an image line for the source, or else the address on a website project.
std::string assetReport(const AssetLanded& landed) {
  std::optional<project::TovikImageProbe> probe;
  if (project::isTovikRenderableImage(landed.path)) probe = project::probeImage(landed.bytes);
  const std::optional<project::TovikImageSize> size = probe ? probe->size() : std::nullopt;
  std::string text = mdH(mdCodeSpan(landed.path)) + "\n";
  text += "- type: `" + project::tovikAssetMime(landed.path) + "`\n";
  if (size) text += "- size: " + std::to_string(size->width) + "×" + std::to_string(size->height) + "\n";
  text += "- weight: " + std::to_string(landed.bytes.size()) + " bytes\n";
  if (!landed.note.empty()) text += "\n" + landed.note + "\n";
  if (probe && !probe->kind.empty()) {
    std::string lower = landed.path;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The probed kind carries no dot and is compared with the end of the lower-cased path. "a.JPG"
    // with jpeg bytes passes through the extra case, while "a.png" with jpeg bytes gets the
    // warning below.
    const bool matches = lower.ends_with(probe->kind) || (probe->kind == "jpeg" && lower.ends_with(".jpg"));
    if (!matches) {
      text += "\nThe bytes look like `" + probe->kind + "`, not `" + stemAndExtension(lastSegment(landed.path)).second +
              "`.\n";
    }
  }
  text += "\n";
  if (!probe) {
    text += "On a `kind:website` project it is served at `/" + landed.path + "`.";
  } else {
    std::string line = "Image src:\"" + landed.path + "\"";
    if (size) {
      line = "Image src:\"" + landed.path + "\" width:" + std::to_string(size->width) +
             " height:" + std::to_string(size->height);
    }
    text += "Reference it BY PATH FROM THE PROJECT ROOT:\n" + mdCode(line, "tovik");
  }
  return text;
}

}  // namespace

// "../My  photo's.PNG" becomes "My-photos.png": the folders go, the run of spaces turns into one
// dash, the quote is dropped and the extension is lower-cased. The stem keeps its case.
std::string sanitiseAssetName(const std::string& name) {
  std::string out;
  bool inBlank = false;
  for (unsigned char c : lastSegment(name)) {
    // The name ends up inside a quoted source line and markdown code spans, which quotes and
    // backticks would break. The unsigned type matters: the bytes of a letter like "é" are above
    // 0x7f and pass, but as negative chars they would be dropped here.
    if (c < 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '`' || c == '/' || c == '\\') continue;
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
      if (!inBlank) out += '-';
      // Dropped characters do not reset this, so a space, a quote and another space still make one
      // dash.
      inBlank = true;
      continue;
    }
    inBlank = false;
    out += static_cast<char>(c);
  }
  // Leading dots go last, after the dropped characters, so a quote in front cannot shield one.
  // ".env" becomes "env", and ".." leaves nothing and falls back to "file".
  const std::size_t firstKept = out.find_first_not_of('.');
  out = firstKept == std::string::npos ? "" : out.substr(firstKept);
  if (out.empty()) return "file";
  auto [stem, extension] = stemAndExtension(out);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return stem + extension;
}

base::Json AddAssetTool::definition() const {
  base::Json properties = base::Json::object();
  properties["source"] = stringProperty("Absolute path of the file to take, or a path relative to the project root.");
  properties["dir"] = stringProperty(
      "Destination directory under data/, e.g. \"data/images/onboarding\". Defaults by file type.");
  properties["name"] = stringProperty("File name to use. Defaults to the source name, sanitised.");
  base::Json overwrite = base::Json::object();
  overwrite["type"] = "boolean";
  overwrite["description"] = "Replace a file of the same name instead of landing beside it. Default false.";
  properties["overwrite"] = overwrite;
  return toolDefinition(
      name(),
      "Copy a file INTO the project — a picture the user attached, a document to serve. Give the absolute path, "
      "the one listed under \"Attached files\". The file lands under data/ by the convention: pictures in "
      "data/images/, everything else in data/files/. The answer is the project-relative path to reference, plus "
      "the format and pixel size read from the file. Use this rather than a shell copy: a path outside data/ is "
      "not published, and write_file corrupts binaries without saying so.",
      objectSchema(std::move(properties), {"source"}));
}

base::Future<AssetLanding> AddAssetTool::land(const base::Json& args) {
  const std::string root = projectRoot(workspace(), contentProvider());
  const std::string given = trimmed(stringArgumentOr(args, "source"));
  const std::optional<std::string> nameArgument = stringArgument(args, "name");
  const std::optional<std::string> dirArgument = stringArgument(args, "dir");
  // Only a JSON true counts; the text "true" leaves the existing file alone.
  const bool overwrite = args.is_object() && args.contains("overwrite") && args["overwrite"].is_boolean() &&
                         args["overwrite"].get<bool>();
  if (given.empty()) co_return AssetRefused{"Give `source` — the path of the file to take."};
  // The checks and the read below all use this canonical path, not the text as given, which
  // appears only in the refusal.
  const std::string source = canonicalPath(base::isAbsolutePath(given) ? given : root + "/" + given);
  // Only what already belongs to the project (or waits in the chat's staging folder) may be
  // copied into data/, which is published: never a key or a token from elsewhere on the disk.
  const bool fromProject = staysInsideProject(root, source);
  // With no staging folder set this is false, and the project is the only source left.
  const bool fromStaging = !stagingFolder_.empty() && staysInsideProject(canonicalPath(stagingFolder_), source);
  if (!fromProject && !fromStaging)
    co_return AssetRefused{"Only files inside the project can be added: `" + given + "`."};
  if (!base::isFile(source)) co_return AssetRefused{"No file at `" + source + "`."};

  // A blank name falls back to the source's own. A given name is cut to its last segment as well,
  // so "a/b.png" cannot choose a folder; that is left to the dir argument.
  const std::string name = sanitiseAssetName(nameArgument && !trimmed(*nameArgument).empty() ? *nameArgument
                                                                                               : lastSegment(source));
  static const std::set<std::string> kFonts{".ttf", ".otf", ".woff", ".woff2"};
  if (kFonts.count(project::tovikAssetExtension(name))) {
    co_return AssetRefused{"A font is not copied like this. Dropping `" + name +
                           "` under `data/` would ship the bytes and change nothing: a typeface has to be registered "
                           "in the theme to be usable. Vendor it through a Brand Kit instead."};
  }
  const std::optional<std::string> folder = destinationFolder(dirArgument, name);
  // Built ahead of the checks because three refusals share it: a folder outside data, and a link
  // leading out of the project found before or after the folders are made.
  const std::string refusedFolder =
      "Files go under `data/`, and nowhere else: anything outside it either misses the build or misses the "
      "published snapshot. Asked for `" +
      dirArgument.value_or("") + "`.";
  if (!folder) co_return AssetRefused{refusedFolder};
  // A linked data folder must not carry the file out of the project, nor have folders made
  // wherever it leads: the part that exists is checked before anything is created.
  if (!base::isInsideRoot(root, root + "/" + *folder)) co_return AssetRefused{refusedFolder};
  // Read before any folder is made, so a read that throws leaves no empty folders behind.
  const std::vector<std::uint8_t> bytes = base::readFileBytes(source);
  base::makeDirectories(root + "/" + *folder);
  // Asked again now that the whole folder exists, and before a byte is written into it, in case
  // the path changed since the first check.
  if (!base::isInsideRoot(root, root + "/" + *folder)) co_return AssetRefused{refusedFolder};

  std::string target = *folder + "/" + name;
  const std::string absolute = root + "/" + target;
  if (overwrite) {
    // Must be looked up before the write, after which the path exists in either case.
    const bool existed = base::pathExists(absolute);
    base::writeFileAtomically(absolute, std::string(bytes.begin(), bytes.end()));
    co_return AssetLanded{root, target, bytes, existed ? "Replaced the file that was there." : ""};
  }
  // Falls through both when the name is taken and when another writer takes it between the look
  // and the creation.
  if (!base::pathExists(absolute) && writeExclusively(absolute, bytes)) co_return AssetLanded{root, target, bytes, ""};
  // Adding the same file twice gives the same path and no second copy. Only the plain name is
  // compared, not the numbered ones beside it.
  if (base::isFile(absolute) && sameBytes(absolute, bytes))
    co_return AssetLanded{root, target, bytes, "Already in the project — same bytes."};
  target = landBeside(root, *folder, name, bytes);
  co_return AssetLanded{root, target, bytes,
                        "A different `" + name + "` was already there, so this one is `" + lastSegment(target) + "`."};
}

// A refusal becomes an error result with its message. File errors thrown while landing are not
// caught here and reach the caller as exceptions.
base::Future<base::Json> AddAssetTool::call(const base::Json& args) {
  AssetLanding landing = co_await land(args);
  if (const auto* refused = std::get_if<AssetRefused>(&landing)) co_return mdResult(refused->message, true);
  co_return mdResult(assetReport(std::get<AssetLanded>(landing)));
}

}  // namespace tovik::agent_tools
