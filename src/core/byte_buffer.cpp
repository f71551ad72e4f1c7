/*
 * Moves hand the block over and leave the source empty, so each block is freed once.
 */
#include "core/byte_buffer.h"

#include <cstdlib>

namespace zorvi {

void* heapAllocate(size_t size) { return std::malloc(size); }

ByteBuffer::ByteBuffer(ByteBuffer&& other) noexcept : block_(other.block_), size_(other.size_) {
  other.block_ = nullptr;
  other.size_ = 0;
}

ByteBuffer& ByteBuffer::operator=(ByteBuffer&& other) noexcept {
  // Without this test, a self-move would free the block and then lose it.
  if (this != &other) {
    std::free(block_);
    block_ = other.block_;
    size_ = other.size_;
    other.block_ = nullptr;
    other.size_ = 0;
  }
  return *this;
}

ByteBuffer::~ByteBuffer() { std::free(block_); }

}  // namespace zorvi
