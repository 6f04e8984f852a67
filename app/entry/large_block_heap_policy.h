#pragma once

namespace tovik::app {

// Makes blocks of 16 MB or more come from and go back to the system one by one. The allocator's
// own threshold grows with every such block freed, after which a large document's passing
// copies (its findings' lists, the regions of a parse) stay in the heap's fragments long after
// they are gone: hundreds of megabytes with a 5 MB document. Below that size, frames and
// pictures made again and again keep reusing the heap's room.
void returnLargeBlocksToTheSystem();

}  // namespace tovik::app
