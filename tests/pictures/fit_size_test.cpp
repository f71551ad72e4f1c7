/*
 * Checks that one scale factor brings a picture up against the side of a 260 by 260 box that it
 * meets first, enlarging small pictures as well as shrinking large ones. Sides that are zero or
 * negative must give 0 by 0.
 */
#include "core/pictures/fit_size.h"

#include <gtest/gtest.h>

namespace zorvi {
namespace {

struct FitCase {
  int32_t width, height;
  int32_t fittedWidth, fittedHeight;
};

// Fractions are dropped: 300 x 200 scales by 260 / 300, and 200 times that is 173.3, so 173.
const FitCase kBoxOf260[] = {
    {520, 130, 260, 65},  {130, 520, 65, 260},  {100, 50, 260, 130}, {260, 260, 260, 260},
    {300, 200, 260, 173}, {640, 480, 260, 195}, {800, 600, 260, 195}, {1024, 768, 260, 195},
    // 260 / 50 is rounded to 64 bits below 5.2, so 45 × it truncates to 233, not 234.
    {45, 50, 233, 260},
    // Thin pictures keep at least one pixel across.
    {1000, 1, 260, 1},    {1, 1000, 1, 260},
};

TEST(FitSize, ScalesIntoTheBoxOf260) {
  for (const FitCase& c : kBoxOf260) {
    FittedSize fitted = fitSize(c.width, c.height, 260, 260);
    EXPECT_EQ(fitted.width, c.fittedWidth) << c.width << " x " << c.height;
    EXPECT_EQ(fitted.height, c.fittedHeight) << c.width << " x " << c.height;
  }
}

TEST(FitSize, AnEmptyPictureOrBoxGivesNothing) {
  for (FittedSize fitted : {fitSize(0, 10, 260, 260), fitSize(10, -1, 260, 260), fitSize(10, 10, 0, 260),
                            fitSize(10, 10, 260, -5)}) {
    EXPECT_EQ(fitted.width, 0);
    EXPECT_EQ(fitted.height, 0);
  }
}

}  // namespace
}  // namespace zorvi
