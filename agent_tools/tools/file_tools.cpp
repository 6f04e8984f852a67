#include "agent_tools/tools/file_tools.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <typeindex>
#include <typeinfo>

#include "agent_tools/mcp/markdown.h"
#include "agent_tools/mcp/project_files.h"
#include "agent_tools/mcp/tool_arguments.h"
#include "agent_tools/mcp/tovik_content_provider.h"
#include "agent_tools/tools/project_listing.h"
#include "analysis/compression/tovik_compressor.h"
#include "app/storage/studio_own_files.h"
#include "analysis/format/format_provider.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/json/json.h"
#include "base/loop/blocking_workers.h"
#include "base/text/utf8.h"
#include "base/text/whitespace.h"
#include "project/assets/tovik_asset_media.h"
#include "project/pictures/image_probe.h"

namespace tovik::agent_tools {

namespace {

std::string toolRoot(const WorkspaceTool& tool) {
  if (const auto& provider = tool.contentProvider()) {
    if (std::optional<std::string> root = provider->workspaceRoot(); root && !root->empty()) return *root;
  }
  return tool.workspace();
}

// What the disk holds at a candidate, read off the loop: a large binary is never read whole.
struct DiskCandidate {
  enum class Kind { missing, text, binary };
  Kind kind = Kind::missing;
  std::string text;
  std::uint64_t weight = 0;
  // The picture's sizes as the answer writes them, "—" when unknown.
  std::string size = "—";
};

// Enough of a file to tell text from bytes, and to find a picture's size in its header.
constexpr std::size_t kTextSniffBytes = 64 * 1024;
constexpr std::size_t kPictureProbeBytes = 16 * 1024 * 1024;

std::string readFilePrefix(const std::string& path, std::size_t limit) {
  std::ifstream file(path, std::ios::binary);
  std::string bytes(limit, '\0');
  file.read(bytes.data(), static_cast<std::streamsize>(limit));
  bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(file.gcount(), 0)));
  return bytes;
}

// Whether a file's first bytes can begin UTF-8 text; a sequence cut at the end of the sample
// does not count against it.
bool mayBeUtf8Text(const std::string& head, bool cut) {
  if (base::isValidUtf8(head)) return true;
  for (std::size_t trimmed = 1; cut && trimmed <= 3 && trimmed < head.size(); ++trimmed)
    if (base::isValidUtf8(std::string_view(head).substr(0, head.size() - trimmed))) return true;
  return false;
}

DiskCandidate binaryFacts(const std::string& path, std::uint64_t weight) {
  DiskCandidate facts;
  facts.kind = DiskCandidate::Kind::binary;
  facts.weight = weight;
  if (!project::isTovikRenderableImage(path)) return facts;
  const std::string head = readFilePrefix(path, kPictureProbeBytes);
  const std::vector<std::uint8_t> bytes(head.begin(), head.end());
  if (std::optional<project::TovikImageProbe> probe = project::probeImage(bytes); probe && !probe->sizes.empty())
    facts.size = probe->sizesAttribute();
  return facts;
}

// Runs on a worker thread: touches the disk only.
DiskCandidate readDiskCandidate(const std::string& path, bool binaryByName) {
  const std::optional<base::FileStatus> status = base::statPath(path);
  if (!status || status->type != base::FileType::file) return {};
  if (binaryByName) return binaryFacts(path, status->size);
  const std::string head = readFilePrefix(path, kTextSniffBytes);
  if (!mayBeUtf8Text(head, head.size() == kTextSniffBytes)) return binaryFacts(path, status->size);
  try {
    DiskCandidate text;
    text.kind = DiskCandidate::Kind::text;
    text.text = base::readTextFile(path);
    return text;
  } catch (const base::FileError&) {
    return binaryFacts(path, status->size);
  }
}

base::Json binaryResult(const std::string& root, const std::string& path, const DiskCandidate& facts) {
  const std::string relative = relativeWithSlashes(root, path);
  const bool picture = project::isTovikRenderableImage(path);
  std::string advice = "A binary file — its bytes are not printed.";
  if (hasHiddenSegment(relative)) {
    advice +=
        " It sits OUTSIDE what travels with the project, so a reference to this path works here and breaks "
        "once published. To use it:\n" +
        mdCode("tovik_add_asset {\"source\": \"<absolute path>\"}", "");
  } else if (picture) {
    advice += " To reference it:\n" + mdCode("Image src:\"" + relative + "\"", "tovik");
  }
  return mdResult(mdH(mdCodeSpan(relative)) + "\n- type: `" + project::tovikAssetMime(relative) +
                  "`\n- size: " + facts.size + "\n- weight: " + std::to_string(facts.weight) + " bytes\n\n" +
                  advice);
}

base::Json textResult(const std::string& path, const std::string& text) {
  const char* lang = path.ends_with(".tovik") ? "tovik" : path.ends_with(".json") ? "json" : "";
  return mdResult(mdCode(text, lang));
}

// Provider documents that end with the path, inside the project, relative and sorted.
std::vector<std::string> providerMatches(const std::string& root,
                                         const std::shared_ptr<TovikContentProvider>& provider,
                                         std::string path) {
  std::vector<std::string> matches;
  if (!provider || path.empty()) return matches;
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.rfind("./", 0) == 0) path.erase(0, 2);
  if (!path.ends_with(".tovik")) path += ".tovik";
  for (std::string file : provider->projectFiles()) {
    std::replace(file.begin(), file.end(), '\\', '/');
    if (file != path && !file.ends_with("/" + path)) continue;
    const std::string canonical = canonicalPath(file);
    if (staysInsideProject(root, canonical)) matches.push_back(canonical);
  }
  std::sort(matches.begin(), matches.end());
  matches.erase(std::unique(matches.begin(), matches.end()), matches.end());
  return matches;
}

// The answer for one file, or none when nothing readable is there. The disk is read on a
// worker, so a large file never stalls the studio.
base::Future<std::optional<base::Json>> readCandidate(std::string root, std::shared_ptr<TovikContentProvider> provider,
                                                      std::shared_ptr<base::BlockingWorkers> workers,
                                                      std::string candidate) {
  const bool binaryByName = isBinaryProjectFile(candidate) && base::isFile(candidate);
  if (!binaryByName && provider) {
    if (std::optional<std::string> text = provider->getFileContent(candidate))
      co_return textResult(candidate, *text);
  }
  base::Future<DiskCandidate> reading = workers->run<DiskCandidate>(
      [candidate, binaryByName] { return readDiskCandidate(candidate, binaryByName); });
  const DiskCandidate disk = co_await reading;
  if (disk.kind == DiskCandidate::Kind::text) co_return textResult(candidate, disk.text);
  if (disk.kind == DiskCandidate::Kind::binary) co_return binaryResult(root, candidate, disk);
  co_return std::nullopt;
}

std::string joinedRelative(const std::string& root, const std::vector<std::string>& paths) {
  std::string text;
  for (const std::string& path : paths) text += (text.empty() ? "" : ", ") + relativeWithSlashes(root, path);
  return text;
}

base::Future<base::Json> readFile(std::string root, std::shared_ptr<TovikContentProvider> provider,
                                  std::shared_ptr<base::BlockingWorkers> workers, std::string requested) {
  // Nothing outside the project is read, also through a link inside it.
  const std::string literal =
      canonicalPath(base::isAbsolutePath(requested) ? requested : root + "/" + requested);
  if (isGitInternal(root, literal))
    co_return mdErrorResult(gitInternalRefusal(requested));
  if (app::isStudioOwnPath(literal))
    co_return mdErrorResult(requested + " is one of the studio's own files (its settings, the person's "
                                        "confirmations, credentials): they are not read here.");
  if (staysInsideProject(root, literal)) {
    std::optional<base::Json> answer = co_await readCandidate(root, provider, workers, literal);
    if (answer) co_return std::move(*answer);
  }
  const std::vector<std::string> matches = providerMatches(root, provider, requested);
  // Reading one of several same-named documents on a guess would show the agent the wrong one.
  if (matches.size() > 1)
    co_return mdErrorResult(requested +
                            " matches several files, name one of them: " + joinedRelative(root, matches));
  if (matches.size() == 1) {
    std::optional<base::Json> answer = co_await readCandidate(root, provider, workers, matches.front());
    if (answer) co_return std::move(*answer);
  }
  co_return mdErrorResult("File not found: " + requested);
}

}  // namespace

bool isBinaryProjectFile(const std::string& path) {
  static const std::set<std::string> kBinary{".png", ".jpg", ".jpeg", ".gif",  ".webp",  ".avif", ".bmp",
                                             ".ico", ".ttf", ".otf",  ".woff", ".woff2", ".pdf"};
  return project::isTovikRenderableImage(path) || kBinary.count(project::tovikAssetExtension(path)) > 0;
}

base::Json ListFilesTool::definition() const {
  return toolDefinition(name(),
                        "List all .tovik files in the project. Returns paths relative to the project root.",
                        objectSchema(base::Json::object()));
}

ProjectListingSource ListFilesTool::source() const {
  ProjectListingSource source;
  source.root = toolRoot(*this);
  const std::shared_ptr<TovikContentProvider>& provider = contentProvider();
  if (!provider) return source;
  source.tree = provider->projectFilesAway();
  if (source.tree) {
    source.treeMaker = std::type_index(typeid(*provider));
    return source;
  }
  // A tree the provider keeps elsewhere is taken now, on the loop.
  source.tree = [files = provider->projectFiles()] { return files; };
  source.followsDisk = false;
  return source;
}

base::Future<base::Json> ListFilesTool::call(const base::Json&) {
  // The walk runs on a worker: a large project would hold the loop for each call.
  return workers_->run<ProjectListing>([source = source()] { return takeProjectListing(source); })
      .then([](const ProjectListing& listing) { return projectListingAnswer(listing); });
}

base::Json ReadFileTool::definition() const {
  base::Json properties = base::Json::object();
  properties["path"] = stringProperty("Relative path to the .tovik file");
  return toolDefinition(name(), "Read a .tovik file by relative path from the project root.",
                        objectSchema(std::move(properties), {"path"}));
}

base::Future<base::Json> ReadFileTool::call(const base::Json& args) {
  const std::string path = stringArgumentOr(args, "path");
  if (base::trim(path).empty())
    return base::makeReadyFuture(mdResult(
        mdSections({mdError("`path` is required: the file to read, relative to the project."),
                    mdUsage(name(), {"{path:\"tovik/main.tovik\"}", "{path:\"main\"}"})}),
        true));
  return readFile(projectRoot(workspace(), contentProvider()), contentProvider(), workers_,
                  path);
}

base::Json FormatTool::definition() const {
  base::Json properties = base::Json::object();
  properties["content"] = stringProperty("TOVIK source text to format");
  return toolDefinition(
      name(),
      "Format TOVIK source — normalises indentation to 2 spaces per nesting level. Preserves "
      "content, only changes leading whitespace.",
      objectSchema(std::move(properties), {"content"}));
}

base::Future<base::Json> FormatTool::call(const base::Json& args) {
  const std::string content = stringArgumentOr(args, "content");
  try {
    return base::makeReadyFuture(mdResult(mdCode(analysis::FormatProvider().format(content), "tovik")));
  } catch (const std::exception& error) {
    return base::makeReadyFuture(mdErrorResult(std::string("Format error: ") + error.what()));
  }
}

base::Json DecompressTool::definition() const {
  base::Json properties = base::Json::object();
  properties["content"] = stringProperty("Packed TOVIK source text");
  return toolDefinition(
      name(),
      "Decompress a #packed TOVIK source back to human-readable format. Packed format uses short "
      "aliases for element/param names and ^N for indentation.",
      objectSchema(std::move(properties), {"content"}));
}

base::Future<base::Json> DecompressTool::call(const base::Json& args) {
  const std::string content = stringArgumentOr(args, "content");
  try {
    return base::makeReadyFuture(mdResult(mdCode(analysis::TovikCompressor().decompress(content), "tovik")));
  } catch (const std::exception& error) {
    return base::makeReadyFuture(mdErrorResult(std::string("Decompress error: ") + error.what()));
  }
}

}  // namespace tovik::agent_tools
