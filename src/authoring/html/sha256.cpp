/*
 * Computes a SHA-256 digest of a text held in memory. The constant tables are worked out from the
 * primes on first use and kept for later calls. Whole 64-byte blocks are compressed straight from
 * the input, the remainder from a padded copy, and all of them update the same eight state words
 * in order. Those words are then written out with the highest byte first.
 */
#include "authoring/html/sha256.h"

#include <cmath>
#include <vector>

namespace zorvi {

namespace {

struct Constants {
  uint32_t rounds[64];
  uint32_t initial[8];
};

// The first 32 bits of the fractional parts of the square roots (initial hash) and cube roots
// (round constants) of the first primes. Doubles carry them exactly: 49 fraction bits at worst.
Constants makeConstants() {
  Constants made{};
  int found = 0;
  for (int candidate = 2; found < 64; ++candidate) {
    bool prime = true;
    // Divisors up to the square root are enough; for 2 and 3 the loop does not run and they count
    // as prime.
    for (int d = 2; d * d <= candidate; ++d) prime = prime && candidate % d != 0;
    if (!prime) continue;
    const double root = std::cbrt(static_cast<double>(candidate));
    // For 2 the cube root is 1.259921..., and its fraction times 2^32, cut to an integer, is
    // 0x428A2F98.
    made.rounds[found] = static_cast<uint32_t>((root - std::floor(root)) * 4294967296.0);
    if (found < 8) {
      const double square = std::sqrt(static_cast<double>(candidate));
      made.initial[found] = static_cast<uint32_t>((square - std::floor(square)) * 4294967296.0);
    }
    ++found;
  }
  return made;
}

// `bits` must be from 1 to 31: with 0 the left shift would be by 32, which is undefined for this
// type.
uint32_t rotateRight(uint32_t value, int bits) { return value >> bits | value << (32 - bits); }

// Reads exactly 64 bytes at `block` and folds them into `state`, so blocks must come in message
// order.
void compress(uint32_t (&state)[8], const uint8_t* block, const uint32_t (&rounds)[64]) {
  uint32_t w[64];
  for (int i = 0; i < 16; ++i) {
    w[i] = uint32_t{block[4 * i]} << 24 | uint32_t{block[4 * i + 1]} << 16 | uint32_t{block[4 * i + 2]} << 8 |
           block[4 * i + 3];
  }
  for (int i = 16; i < 64; ++i) {
    const uint32_t s0 = rotateRight(w[i - 15], 7) ^ rotateRight(w[i - 15], 18) ^ (w[i - 15] >> 3);
    const uint32_t s1 = rotateRight(w[i - 2], 17) ^ rotateRight(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
  for (int i = 0; i < 64; ++i) {
    const uint32_t s1 = rotateRight(e, 6) ^ rotateRight(e, 11) ^ rotateRight(e, 25);
    const uint32_t choice = (e & f) ^ (~e & g);
    const uint32_t t1 = h + s1 + choice + rounds[i] + w[i];
    const uint32_t s0 = rotateRight(a, 2) ^ rotateRight(a, 13) ^ rotateRight(a, 22);
    const uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
    const uint32_t t2 = s0 + majority;
    h = g;
    g = f;
    f = e;
    // Each variable takes its neighbour's old value, so the assignments must run from h down to a;
    // e needs d before d is replaced.
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + t2;
  }
  const uint32_t worked[8] = {a, b, c, d, e, f, g, h};
  for (int i = 0; i < 8; ++i) state[i] += worked[i];
}

}  // namespace

std::array<uint8_t, 32> sha256(std::string_view data) {
  static const Constants kConstants = makeConstants();
  uint32_t state[8];
  for (int i = 0; i < 8; ++i) state[i] = kConstants.initial[i];

  // For 130 bytes this is 128: two blocks are read in place and 2 bytes go to the tail.
  const size_t whole = data.size() / 64 * 64;
  const auto* bytes = reinterpret_cast<const uint8_t*>(data.data());
  for (size_t at = 0; at < whole; at += 64) compress(state, bytes + at, kConstants.rounds);

  // The rest, a 1 bit, zeros, and the length in bits: one block or two.
  std::vector<uint8_t> tail(bytes + whole, bytes + data.size());
  // A remainder of 55 bytes becomes 56 with this one and fits one block with the length. With 56
  // there is no room left, so zeros run on into a second block.
  tail.push_back(0x80);
  while (tail.size() % 64 != 56) tail.push_back(0);
  const uint64_t bits = static_cast<uint64_t>(data.size()) * 8;
  // Eight bytes, highest first, bring the tail from 56 past a multiple of 64 to a full block.
  for (int shift = 56; shift >= 0; shift -= 8) tail.push_back(static_cast<uint8_t>(bits >> shift));
  for (size_t at = 0; at < tail.size(); at += 64) compress(state, tail.data() + at, kConstants.rounds);

  std::array<uint8_t, 32> digest{};
  // Byte 5, for example, is state[1] shifted right by 16.
  for (int i = 0; i < 32; ++i) digest[i] = static_cast<uint8_t>(state[i / 4] >> (24 - 8 * (i % 4)));
  return digest;
}

}  // namespace zorvi
