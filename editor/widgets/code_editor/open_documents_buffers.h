#pragma once

#include "base/async/lifetime.h"
#include "git/session/git_session.h"

namespace tovik::editor {

class OpenDocuments;

// A code editor's open documents as git sees them: written before and reloaded after every
// operation while the editor lives; once it has gone both do nothing.
WorktreeBuffers openDocumentsBuffers(OpenDocuments& open, base::LifetimeToken editorAlive);

}  // namespace tovik::editor
