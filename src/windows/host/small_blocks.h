// The program's operator new for small blocks. The system's heap takes some 75 ns to allocate and free a block under
// Wine, five times what it takes natively, and a model of 100,000 columns asks for millions of small blocks while its
// script is generated. Blocks of up to 512 bytes therefore come from pages of their own size class, carved one after
// another and reused from a free list; larger blocks go to the system's heap as before.
#pragma once

namespace qv {

// Whether the block came from the small-block pages (for the tests).
bool WinIsSmallBlock(const void* block);

}  // namespace qv
