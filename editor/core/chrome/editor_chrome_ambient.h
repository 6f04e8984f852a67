#pragma once

#include <memory>

namespace tovik::render {
class TovikDataLoaderInterface;
}

namespace tovik::editor {

// Registers the runtime scope of the studio's own interface documents over `loader`, with the
// renderer's current ambient scope (or none).
void registerEditorChromeAssets(std::shared_ptr<render::TovikDataLoaderInterface> loader);

// Keeps that scope on the renderer's current ambient scope, so that the studio's documents read
// the theme and strings of the studio's own interface project; nothing before it is registered.
void ensureEditorChromeAmbient();

}  // namespace tovik::editor
