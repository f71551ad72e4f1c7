// The JPEG, GIF and BMP fixtures that make_photo_fixtures.py makes at build time, and ImageMagick's
// references beside them.
#pragma once

#include <string>

#include "authoring/files/bytes.h"
#include "authoring/pictures/rgb_picture.h"

namespace zorvi {

std::string photoFixturePath(const std::string& name);
Bytes photoFixture(const std::string& name);

// A binary PPM of 8-bit samples, as ImageMagick writes it.
RgbPicture readPpm(const std::string& path);

// The largest difference between two pictures of the same size, in any sample.
int largestDifference(const RgbPicture& a, const RgbPicture& b);

// The mean difference between two pictures of the same size, over every sample.
double meanDifference(const RgbPicture& a, const RgbPicture& b);

}  // namespace zorvi
