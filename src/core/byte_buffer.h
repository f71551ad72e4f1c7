// A heap byte block with one owner, for decoded data handed from the decoder to its caller.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zorvi {

// Where the decoders get their memory. Whatever it returns must be releasable with free(); tests
// swap in allocators that fail.
using ByteAllocator = void* (*)(size_t size);

// malloc: the allocator used unless a caller says otherwise.
void* heapAllocate(size_t size);

// Move-only owner of a block from a ByteAllocator; frees it with free(). An empty buffer holds
// no block.
class ByteBuffer {
 public:
  ByteBuffer() = default;
  ByteBuffer(uint8_t* block, size_t size) : block_(block), size_(size) {}
  ByteBuffer(ByteBuffer&& other) noexcept;
  ByteBuffer& operator=(ByteBuffer&& other) noexcept;
  ByteBuffer(const ByteBuffer&) = delete;
  ByteBuffer& operator=(const ByteBuffer&) = delete;
  ~ByteBuffer();

  const uint8_t* data() const { return block_; }
  uint8_t* data() { return block_; }
  size_t size() const { return size_; }
  // Keeps only the first `size` bytes as the content (never grows it).
  void truncate(size_t size) {
    if (size < size_) size_ = size;
  }

 private:
  uint8_t* block_ = nullptr;
  size_t size_ = 0;
};

}  // namespace zorvi
