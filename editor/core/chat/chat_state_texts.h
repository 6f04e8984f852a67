#pragma once

namespace tovik::editor {

// How much of the messages' texts "studio.state" carries. A probe of a long chat asks often, so by
// default it gets their sizes and the last one's tail; a reader of the texts asks for them whole.
enum class ChatStateTexts { sizes, whole };

}  // namespace tovik::editor
