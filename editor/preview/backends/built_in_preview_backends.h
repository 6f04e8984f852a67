#pragma once

namespace tovik::editor {

// Registers the website back end under "website" unless that id already has a factory.
void registerBuiltInPreviewBackends();

}  // namespace tovik::editor
