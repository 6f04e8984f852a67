/*
 * Copies a picked image into a kit's assets folder as a coroutine with two waits: first for the
 * kit folder, then for the person's choice. Each early exit answers none before anything is
 * written, so the disk is touched only once both the folder and a usable file name are known.
 */
#include "editor/plugin/brand_kit_logo_upload.h"

#include "editor/services/editor_locale.h"

#include "base/files/file_system.h"

namespace tovik::editor {
namespace {

// The last segment of the picked path; none for a folder-like or empty pick.
std::optional<std::string> pickedFileName(const std::string& path) {
  // "/home/me/logo.svg" gives "logo.svg", while "/home/me/" leaves an empty name and so none.
  const std::size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  return name;
}

}  // namespace

base::Future<std::optional<std::string>> uploadLogoAsset(BrandKitLogoUploadWiring wiring, std::string uid) {
  base::Future<std::optional<std::string>> finding = wiring.kitRootByUid(uid);
  const std::optional<std::string> root = co_await finding;
  if (!root || !wiring.chooseFile) co_return std::nullopt;
  FileChooserRequest request;
  request.kind = FileChooserRequest::Kind::file;
  const auto texts = editorLocaleTexts();
  request.title = texts->fileChooserLogo();
  request.filters = {{texts->fileChooserImages(), {"svg", "png", "webp", "jpg", "jpeg"}}};
  base::Future<std::optional<std::string>> picking = wiring.chooseFile(std::move(request));
  const std::optional<std::string> picked = co_await picking;
  if (!picked) co_return std::nullopt;
  const std::optional<std::string> name = pickedFileName(*picked);
  if (!name) co_return std::nullopt;
  const std::string relative = "assets/" + *name;
  // The whole file is read before the kit folder is changed, so a read that throws leaves the kit
  // as it was.
  const std::string bytes = base::readFile(*picked);
  // The write below needs this folder, which a kit without assets may not have yet.
  base::makeDirectories(*root + "/assets");
  base::writeFileAtomically(*root + "/" + relative, bytes);
  co_return relative;
}

}  // namespace tovik::editor
