#pragma once

#include <string>

namespace quillon {
class Element;
using BuildContext = Element;
}  // namespace quillon

namespace tovik::editor {

class GitSession;
struct GitGallery;

// A screen snapshot the session holds, full size in the picture viewer; nothing when its bytes
// are gone.
void showGitPicture(quillon::BuildContext& context, const GitSession& session, const std::string& key);
// Several snapshots with their captions, opening at the gallery's start; a key no longer held
// gives an empty picture, which the viewer leaves out.
void showGitGallery(quillon::BuildContext& context, const GitSession& session, const GitGallery& gallery);

}  // namespace tovik::editor
