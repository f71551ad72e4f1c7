/*
 * Loads fixture pictures from a folder fixed at build time and measures how far two pictures lie
 * apart. A missing or malformed file fails the running test through EXPECT, while the caller still
 * gets whatever was read.
 */
#include "photo_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "authoring/files/file_bytes.h"

namespace zorvi {

std::string photoFixturePath(const std::string& name) {
  return std::string(ZORVI_PHOTO_FIXTURES) + "/" + name;
}

Bytes photoFixture(const std::string& name) {
  Bytes bytes;
  EXPECT_TRUE(readFileBytes(photoFixturePath(name), bytes)) << name;
  return bytes;
}

RgbPicture readPpm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maximum = 0;
  RgbPicture picture;
  in >> magic >> picture.width >> picture.height >> maximum;
  // One whitespace byte ends the header, and >> leaves it unread; without this call every sample
  // would shift by one.
  in.get();
  picture.samples.resize(3 * static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
  in.read(reinterpret_cast<char*>(picture.samples.data()), static_cast<std::streamsize>(picture.samples.size()));
  EXPECT_TRUE(magic == "P6" && maximum == 255 && in) << path;
  return picture;
}

int largestDifference(const RgbPicture& a, const RgbPicture& b) {
  int largest = 0;
  // The 8-bit samples widen to int before the subtraction, so 10 - 250 is -240 and does not wrap
  // to 16.
  for (size_t k = 0; k < a.samples.size(); ++k) largest = std::max(largest, std::abs(a.samples[k] - b.samples[k]));
  return largest;
}

double meanDifference(const RgbPicture& a, const RgbPicture& b) {
  int64_t total = 0;
  for (size_t k = 0; k < a.samples.size(); ++k) total += std::abs(a.samples[k] - b.samples[k]);
  return a.samples.empty() ? 0.0 : static_cast<double>(total) / static_cast<double>(a.samples.size());
}

}  // namespace zorvi
