#pragma once

namespace tovik::app {

// Makes blocks of a megabyte or more come from and go back to the system one by one. The
// allocator's own threshold grows with every such block freed, after which a large document's
// passing copies (its text, its findings' lists, the trees of a parse) stay in the heap's
// fragments long after they are gone: hundreds of megabytes with a 5 MB document.
void returnLargeBlocksToTheSystem();

}  // namespace tovik::app
