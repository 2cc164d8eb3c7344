/*
 * Allocates and frees the single block behind a non-empty text: its length, its characters and a
 * closing zero.
 */
#include "engine/core/mem_block.h"

#include <new>

#include "engine/core/pool.h"

namespace qv {
namespace {

std::size_t BlockSize(std::size_t length) {
    // The heap needs the same size back on freeing, so both sides compute it here: with an 8-byte
    // length, "abc" takes 8 + 3 + 1 = 12 bytes.
    return sizeof(std::size_t) + length + 1;
}

}  // namespace

std::size_t* MemBlock::NewBlock(std::string_view text) {
    if (text.empty()) return nullptr;
    auto* block = new (MemHeapAlloc(BlockSize(text.size()))) std::size_t(text.size());
    char* characters = reinterpret_cast<char*>(block + 1);
    characters[text.copy(characters, text.size())] = '\0';
    return block;
}

MemBlock::~MemBlock() {
    if (block_) MemHeapFree(block_, BlockSize(*block_));
}

}  // namespace qv
