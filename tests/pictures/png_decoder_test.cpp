/*
 * Builds small PNG files in memory and checks how the decoder loads, inflates, describes and
 * writes them. Raw rows, each led by its filter byte, are compressed, wrapped in chunks and joined
 * into a file, and decodePng runs the steps and reports either the failing step or the finished
 * pixels. Tests that need the decoder's own fields or a particular call order drive loadFromBytes,
 * inflate and writeDibPixels themselves. Row reconstruction and the result texts are tested
 * directly, without a PNG file. Expected pixels include the padding of each DIB row to four bytes
 * wherever decodePng produced them.
 */
#include "core/pictures/png_decoder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/pictures/png_unfilter.h"
#include "test_support.h"

namespace zorvi {
namespace {

using test::Bytes;
using test::chunk;
using test::decodePng;
using test::Decoded;
using test::headerData;
using test::pngFile;
using test::simplePng;
using test::Step;
using test::zlibCompress;

constexpr uint8_t kGrey = 0, kTruecolour = 2, kIndexed = 3, kTruecolourAlpha = 6;

// A 2 × 2 8-bit grey picture: rows 10 20 and 30 40, filter 0.
const Bytes kGreyRows = {0, 10, 20, 0, 30, 40};
const Bytes kGreyHeader = headerData(2, 2, 8, kGrey);

// An empty list gives the plain valid file on which the other cases build. The extra chunks go
// behind IEND, so they show how far the chunk walk continues after the end marker.
Bytes greyWith(const std::vector<Bytes>& extraChunksAfterIend) {
  std::vector<Bytes> chunks = {chunk("IHDR", kGreyHeader), chunk("IDAT", zlibCompress(kGreyRows)),
                               chunk("IEND", {})};
  chunks.insert(chunks.end(), extraChunksAfterIend.begin(), extraChunksAfterIend.end());
  return pngFile(chunks);
}

// The file is taken by value, so cutting it leaves the caller's bytes alone. A count above the
// file's size would pad with zeros instead of cutting.
Bytes firstBytes(Bytes file, size_t count) {
  file.resize(count);
  return file;
}

// Changes a single signature byte and leaves the length and the chunks intact, so the signature
// check alone can reject the file. The file needs at least two bytes.
Bytes withoutSignature(Bytes file) {
  file[1] = 'Q';
  return file;
}

// One damaged file with the exact step and result it must produce. The step matters because some
// faults can be seen while loading, and others only when the image data is inflated or its rows
// are rebuilt.
struct Broken {
  const char* name;
  Bytes file;
  Step step;
  PngResult result;
};

// Each entry starts from a valid picture and spoils one thing, so the expected result names that
// fault. Image data shorter than the header implies is absent here, because it decodes; see
// ShortDataLeavesZeroRows.
std::vector<Broken> brokenFiles() {
  // This is the whole chunk, not just its data: 4 length bytes, 4 type bytes, the data and 4 CRC
  // bytes. The offsets + 8 and - 4 in the entry about continued image data strip that frame.
  Bytes idat = chunk("IDAT", zlibCompress(kGreyRows));
  Bytes iend = chunk("IEND", {});
  // chunk() computes length and CRC from what it is given, so this header of 12 bytes instead of
  // 13 is consistent in itself and wrong only in its size.
  Bytes shortHeader = kGreyHeader;
  shortHeader.pop_back();
  // Signature and IHDR chunk take 8 + 12 + 13 = 33 bytes, and dropping one leaves the header's CRC
  // incomplete. The same 33 appears in the entry whose IDAT is cut in its CRC, where one byte of
  // that chunk is missing.
  Bytes cutHeader = pngFile({chunk("IHDR", kGreyHeader)});
  cutHeader.pop_back();
  // Some entries depend on their numbers. Seven zero bytes are one more than the 2 × (1 + 2) = 6
  // the grey header implies. 40000 × 40000 grey pixels take about 1.6 billion bytes, which still
  // fits in 32 bits, so kTooLarge must come from a limit and not just from an overflow check. The
  // lower-case "zorv" chunk is ancillary and passes loading, which leaves the zlib stream
  // unfinished for inflate. Filter type 5 shows up only at kWrite, since inflating does not look
  // at filter bytes.
  return {
      {"empty file", {}, Step::kLoad, PngResult::kNotPng},
      {"15 bytes", firstBytes(greyWith({}), 15), Step::kLoad, PngResult::kNotPng},
      {"wrong signature", withoutSignature(greyWith({})), Step::kLoad, PngResult::kNotPng},
      {"first chunk not IHDR", pngFile({chunk("gAMA", {0, 0, 0, 1}), chunk("IHDR", kGreyHeader), idat, iend}),
       Step::kLoad, PngResult::kBadHeader},
      {"IHDR of 12 bytes", pngFile({chunk("IHDR", shortHeader), idat, iend}), Step::kLoad,
       PngResult::kBadHeader},
      {"IHDR cut by the end of the file", cutHeader, Step::kLoad, PngResult::kBadHeader},
      {"width 0", simplePng(headerData(0, 2, 8, kGrey), kGreyRows), Step::kLoad, PngResult::kZeroSize},
      {"height 0", simplePng(headerData(2, 0, 8, kGrey), kGreyRows), Step::kLoad, PngResult::kZeroSize},
      {"unknown critical chunk", pngFile({chunk("IHDR", kGreyHeader), chunk("ZORV", {}), idat, iend}),
       Step::kLoad, PngResult::kUnknownCriticalChunk},
      {"unknown critical chunk after IEND", greyWith({chunk("ZORV", {1, 2, 3})}), Step::kLoad,
       PngResult::kUnknownCriticalChunk},
      {"colour type 1", simplePng(headerData(2, 2, 8, 1), kGreyRows), Step::kLoad,
       PngResult::kUnsupportedFormat},
      {"grey of 3 bits", simplePng(headerData(2, 2, 3, kGrey), kGreyRows), Step::kLoad,
       PngResult::kUnsupportedFormat},
      {"indexed of 16 bits", simplePng(headerData(2, 2, 16, kIndexed), kGreyRows), Step::kLoad,
       PngResult::kUnsupportedFormat},
      {"truecolour of 4 bits", simplePng(headerData(2, 2, 4, kTruecolour), kGreyRows), Step::kLoad,
       PngResult::kUnsupportedFormat},
      {"compression method 1", simplePng(headerData(2, 2, 8, kGrey, 0, 1), kGreyRows), Step::kLoad,
       PngResult::kUnsupportedFormat},
      {"filter method 1", simplePng(headerData(2, 2, 8, kGrey, 0, 0, 1), kGreyRows), Step::kLoad,
       PngResult::kUnsupportedFormat},
      {"interlace method 2", simplePng(headerData(2, 2, 8, kGrey, 2), kGreyRows), Step::kLoad,
       PngResult::kUnsupportedFormat},
      {"no IDAT", pngFile({chunk("IHDR", kGreyHeader), iend}), Step::kInflate, PngResult::kNoImageData},
      {"IDAT cut in its CRC", firstBytes(pngFile({chunk("IHDR", kGreyHeader), idat}), 33 + idat.size() - 1),
       Step::kInflate, PngResult::kNoImageData},
      {"IDAT that is not zlib", pngFile({chunk("IHDR", kGreyHeader), chunk("IDAT", {1, 2, 3, 4}), iend}),
       Step::kInflate, PngResult::kBadImageData},
      {"image data continued in a chunk that is not IDAT",
       pngFile({chunk("IHDR", kGreyHeader), chunk("IDAT", Bytes(idat.begin() + 8, idat.begin() + 12)),
                chunk("zorv", Bytes(idat.begin() + 12, idat.end() - 4)), iend}),
       Step::kInflate, PngResult::kBadImageData},
      {"more image data than the header implies", simplePng(kGreyHeader, Bytes(7, 0)), Step::kInflate,
       PngResult::kBadImageData},
      {"sizes beyond 32 bits", simplePng(headerData(0xFFFFFFFF, 0xFFFFFFFF, 8, kGrey), kGreyRows),
       Step::kInflate, PngResult::kTooLarge},
      {"a few bytes declaring 40000 x 40000 grey pixels", simplePng(headerData(40000, 40000, 8, kGrey), kGreyRows),
       Step::kInflate, PngResult::kTooLarge},
      {"a few bytes declaring 20000 x 20000 truecolour pixels",
       simplePng(headerData(20000, 20000, 8, kTruecolour), kGreyRows), Step::kInflate, PngResult::kTooLarge},
      {"filter type 5", simplePng(kGreyHeader, {0, 10, 20, 5, 30, 40}), Step::kWrite,
       PngResult::kBadFilter},
  };
}

TEST(PngDecoderFailures, EachBrokenFileFailsAtItsStep) {
  // The entry's name goes into each message, because all the files share these two expectations.
  for (const Broken& broken : brokenFiles()) {
    Decoded decoded = decodePng(broken.file);
    EXPECT_EQ(decoded.failedStep, broken.step) << broken.name;
    EXPECT_EQ(decoded.result, broken.result) << broken.name << ": " << pngResultText(decoded.result);
  }
}

// ASSERT_EQ in a void helper leaves only the helper, so a file that fails to decode does not keep
// the calling test from trying the next one. Each two-pixel row is followed by two padding bytes
// to reach a stride of 4.
void expectGreyPicture(const Bytes& file, const char* name) {
  Decoded decoded = decodePng(file);
  ASSERT_EQ(decoded.failedStep, Step::kDone) << name << ": " << pngResultText(decoded.result);
  EXPECT_EQ(decoded.pixels, (Bytes{10, 20, 0, 0, 30, 40, 0, 0})) << name;
}

TEST(PngDecoderChunkWalk, PassesOverWhatItDoesNotNeed) {
  Bytes idat = zlibCompress(kGreyRows);
  // The cut after five bytes falls inside the zlib stream, so neither half can be inflated alone
  // and the decoder must carry its state across the chunk boundary.
  Bytes half1(idat.begin(), idat.begin() + 5), half2(idat.begin() + 5, idat.end());
  Bytes allCrcsWrong = greyWith({});
  // Walks the chunks from just behind the 8-byte signature and flips the first CRC byte of each.
  // For IHDR, at is 8 and length is 13, so the CRC starts at 8 + 8 + 13 = 29 and the next chunk at
  // 8 + 12 + 13 = 33.
  for (size_t at = 8; at < allCrcsWrong.size();) {
    // The first byte is widened before the shift, since a promoted int could not hold a value of
    // 128 or more moved up by 24 bits.
    uint32_t length = uint32_t{allCrcsWrong[at]} << 24 | allCrcsWrong[at + 1] << 16 |
                      allCrcsWrong[at + 2] << 8 | allCrcsWrong[at + 3];
    // The CRC lies behind the length, the type and the data, and its bytes are not counted in
    // length.
    allCrcsWrong[at + 8 + length] ^= 0xFF;
    at += 12 + length;
  }
  // Removing two bytes leaves the tEXt chunk with half its CRC, so it is the trailing chunk that
  // is incomplete and not the picture.
  Bytes cutAfterIend = greyWith({chunk("tEXt", {'k', 0, 'v'})});
  cutAfterIend.resize(cutAfterIend.size() - 2);
  Bytes hugeLengthAfterIend = greyWith({});
  // The type is the critical one that fails elsewhere when its chunk is complete; here the chunk
  // cannot fit in the file and must be passed over. In 32-bit arithmetic 12 + 0xFFFFFFFF wraps to
  // 11, so a walk has to compare the length with the bytes left before it advances.
  hugeLengthAfterIend.insert(hugeLengthAfterIend.end(), {0xFF, 0xFF, 0xFF, 0xFF, 'Z', 'O', 'R', 'V'});

  expectGreyPicture(allCrcsWrong, "all CRCs wrong");
  expectGreyPicture(greyWith({chunk("tEXt", {'k', 0, 'v'}), chunk("IDAT", {9, 9})}),
                    "ancillary and IDAT chunks after IEND");
  expectGreyPicture(cutAfterIend, "a chunk cut by the end of the file");
  expectGreyPicture(hugeLengthAfterIend, "a chunk length past the end of the file");
  // The transparent grey value is 10, the same as the first pixel, yet the expected output is
  // unchanged: tRNS has no effect on the pixels.
  expectGreyPicture(pngFile({chunk("IHDR", kGreyHeader), chunk("tRNS", {0, 10}), chunk("IDAT", idat),
                             chunk("IEND", {})}),
                    "tRNS");
  // An empty IDAT must not be taken for the end of the image data, whether it comes first or
  // between two halves.
  expectGreyPicture(pngFile({chunk("IHDR", kGreyHeader), chunk("IDAT", {}), chunk("IDAT", half1),
                             chunk("IDAT", {}), chunk("IDAT", half2), chunk("IEND", {})}),
                    "image data split over IDAT chunks, some empty");
  // Mixes iDAT and IDAT in one stream, so both spellings must count as image data, and iHDR must
  // be accepted as the header.
  expectGreyPicture(pngFile({chunk("iHDR", kGreyHeader), chunk("iDAT", half1), chunk("IDAT", half2),
                             chunk("iEND", {})}),
                    "critical chunk names with a lower-case first letter");
  expectGreyPicture(pngFile({chunk("IHDR", kGreyHeader), chunk("IDAT", idat)}), "no IEND");
}

TEST(PngDecoderImageData, ShortDataLeavesZeroRows) {
  // The zlib stream is complete but yields 3 of the 6 expected bytes. The missing row then reads
  // as filter 0 with zero pixels, so the decode succeeds, unlike a stream that is itself cut off,
  // which gives kBadImageData.
  Decoded decoded = decodePng(simplePng(kGreyHeader, {0, 10, 20}));
  ASSERT_EQ(decoded.failedStep, Step::kDone);
  EXPECT_EQ(decoded.pixels, (Bytes{10, 20, 0, 0, 0, 0, 0, 0}));
}

TEST(PngDecoderOutput, TruecolourWithAlphaKeepsItsBytesAsBgra) {
  // Red 1, green 2, blue 3 and alpha 4 come out as 3, 2, 1, 4. With so low an alpha, colours
  // multiplied by it would come out different, so this also pins them as unscaled.
  Decoded decoded = decodePng(simplePng(headerData(1, 1, 8, kTruecolourAlpha), {0, 1, 2, 3, 4}));
  ASSERT_EQ(decoded.failedStep, Step::kDone);
  EXPECT_EQ(decoded.format.width, 1);
  // A negative height marks a top-down DIB, whose first row in memory is the top row of the
  // picture.
  EXPECT_EQ(decoded.format.height, -1);
  EXPECT_EQ(decoded.format.bitCount, 32);
  EXPECT_EQ(decoded.format.colourCount, 0u);
  EXPECT_EQ(decoded.pixels, (Bytes{3, 2, 1, 4}));
}

TEST(PngDecoderOutput, TwoBitGreyBecomesFourBitsWithAFourGreyRamp) {
  // Pixels 3 0 1 2 3: the last one starts a second byte, whose unused bits are set.
  Decoded decoded = decodePng(simplePng(headerData(5, 1, 2, kGrey), {0, 0xC6, 0xFF}));
  ASSERT_EQ(decoded.failedStep, Step::kDone);
  EXPECT_EQ(decoded.format.bitCount, 4);
  // The table has one entry per 2-bit sample value, not the 16 that four bits could address, so
  // coloursUsed has to give the count explicitly.
  EXPECT_EQ(decoded.format.coloursUsed, 4u);
  ASSERT_EQ(decoded.format.colourCount, 4u);
  // The ramp spreads the samples 0 to 3 evenly over a byte in steps of 255 / 3 = 85.
  const uint8_t greys[] = {0, 85, 170, 255};
  for (int i = 0; i < 4; i++) {
    const DibColour& c = decoded.format.colours[i];
    EXPECT_EQ((Bytes{c.blue, c.green, c.red, c.reserved}), (Bytes{greys[i], greys[i], greys[i], 0}));
  }
  // 0xC6 is 11 00 01 10 in binary, so its samples 3, 0, 1, 2 become the nibbles 0x30 0x12. The
  // fifth pixel gives 0x30, with a zero low nibble although the source bits there are set, and the
  // last byte is row padding.
  EXPECT_EQ(decoded.pixels, (Bytes{0x30, 0x12, 0x30, 0}));
}

TEST(PngDecoderOutput, TheFirstPlteGivesTheColoursAndUndefinedEntriesAreBlack) {
  Bytes header = headerData(1, 1, 4, kIndexed);
  Bytes plte = {1, 2, 3, 4, 5, 6, 7};  // two entries and a stray byte
  // The second PLTE holds 16 entries of 99. Had it replaced the first, entry 1 would no longer be
  // 4, 5, 6 and the entries from 2 on would not be black.
  Decoded withPalette = decodePng(pngFile({chunk("IHDR", header), chunk("PLTE", plte),
                                           chunk("IDAT", zlibCompress({0, 0x10})),
                                           chunk("PLTE", Bytes(48, 99)), chunk("IEND", {})}));
  ASSERT_EQ(withPalette.failedStep, Step::kDone);
  // In a DIB header, zero colours used means the full table for the bit depth, here the 16 entries
  // that colourCount reports.
  EXPECT_EQ(withPalette.format.coloursUsed, 0u);
  ASSERT_EQ(withPalette.format.colourCount, 16u);
  const DibColour& second = withPalette.format.colours[1];
  EXPECT_EQ((Bytes{second.blue, second.green, second.red, second.reserved}), (Bytes{6, 5, 4, 0}));
  // Runs up to kMaxDibColours rather than colourCount, so the table must also be cleared beyond
  // the colours this bit depth can use.
  for (int i = 2; i < kMaxDibColours; i++) {
    const DibColour& c = withPalette.format.colours[i];
    EXPECT_EQ(c.blue | c.green | c.red | c.reserved, 0) << "entry " << i;
  }

  // An indexed picture without any PLTE still decodes; its whole table is black.
  Decoded withoutPalette = decodePng(simplePng(header, {0, 0x10}));
  ASSERT_EQ(withoutPalette.failedStep, Step::kDone);
  for (const DibColour& c : withoutPalette.format.colours) EXPECT_EQ(c.blue | c.green | c.red, 0);
}

TEST(PngDecoderOutput, APaletteOfMoreThan256EntriesFillsTheTable) {
  Bytes plte;
  // Entry i has red i & 255 and green i >> 8. The surplus entries 256 to 299 have reds 0 to 43, so
  // red 255 in the last slot can only come from entry 255.
  for (int i = 0; i < 300; i++) plte.insert(plte.end(), {uint8_t(i), uint8_t(i >> 8), 7});
  Decoded decoded = decodePng(pngFile({chunk("IHDR", headerData(1, 1, 8, kIndexed)), chunk("PLTE", plte),
                                       chunk("IDAT", zlibCompress({0, 255})), chunk("IEND", {})}));
  ASSERT_EQ(decoded.failedStep, Step::kDone);
  EXPECT_EQ(decoded.format.colourCount, 256u);
  EXPECT_EQ(decoded.format.colours[255].red, 255);
  EXPECT_EQ(decoded.format.colours[255].blue, 7);
}

TEST(PngDecoderOutput, InterlacedColumnOfThreeUsesPassesOneFiveAndSeven) {
  // Raw rows in pass order: pass 1 gives row 0, pass 5 row 2, pass 7 row 1.
  Bytes file = simplePng(headerData(1, 3, 8, kGrey, 1), {0, 11, 0, 33, 0, 22});
  // Driven by hand because decodePng does not expose decoder.raw.
  PngDecoder decoder;
  ASSERT_EQ(loadFromBytes(decoder, file.data(), static_cast<uint32_t>(file.size())), PngResult::kOk);
  ASSERT_EQ(inflate(decoder), PngResult::kOk);
  // Three rows of one filter byte and one pixel make 6 bytes. The four passes that have no pixels
  // in a 1 × 3 picture add nothing, not even a filter byte.
  EXPECT_EQ(decoder.raw.size(), 6u);

  Decoded decoded = decodePng(file);
  ASSERT_EQ(decoded.failedStep, Step::kDone);
  EXPECT_EQ(decoded.pixels, (Bytes{11, 0, 0, 0, 22, 0, 0, 0, 33, 0, 0, 0}));
}

// Sub-byte pixels of the passes are combined into the bitmap's bytes: what the memory held
// before must not show through.
TEST(PngDecoderOutput, InterlacedSubBytePixelsIgnoreWhatTheMemoryHeld) {
  for (const char* name : {"basi0g01.png", "basi3p04.png"}) {
    Bytes file = test::readFile(test::pngSuitePath(name));
    Decoded clean = decodePng(file);
    ASSERT_EQ(clean.failedStep, Step::kDone) << name;
    PngDecoder decoder;
    ASSERT_EQ(loadFromBytes(decoder, file.data(), static_cast<uint32_t>(file.size())), PngResult::kOk);
    ASSERT_EQ(inflate(decoder), PngResult::kOk);
    // decodePng starts from zeroed memory, this buffer from all ones. Equal results mean that
    // every bit is written, including unused bits and row padding.
    Bytes dirty(clean.format.imageSize, 0xFF);
    EXPECT_EQ(writeDibPixels(decoder, dirty.data(), clean.format.stride), PngResult::kOk);
    EXPECT_EQ(dirty, clean.pixels) << name;
  }
}

// Goes through the states in order: loading needs an empty decoder, inflating a parsed header, and
// writing inflated data. The refused calls sit between the valid ones, so any state they disturbed
// would make the next step fail.
TEST(PngDecoderState, CallsInTheWrongStateFailAndChangeNothing) {
  Bytes file = simplePng(kGreyHeader, kGreyRows);
  PngDecoder decoder;
  DibFormat format;
  uint8_t pixels[16] = {};
  EXPECT_EQ(inflate(decoder), PngResult::kWrongState);
  EXPECT_EQ(describeDib(decoder, format), PngResult::kWrongState);
  EXPECT_EQ(writeDibPixels(decoder, pixels, 4), PngResult::kWrongState);

  ASSERT_EQ(loadFromBytes(decoder, file.data(), static_cast<uint32_t>(file.size())), PngResult::kOk);
  EXPECT_EQ(decoder.state, kPngHeaderParsed);
  EXPECT_EQ(loadFromBytes(decoder, file.data(), static_cast<uint32_t>(file.size())), PngResult::kWrongState);
  EXPECT_EQ(writeDibPixels(decoder, pixels, 4), PngResult::kWrongState);

  ASSERT_EQ(inflate(decoder), PngResult::kOk);
  EXPECT_EQ(decoder.state, kPngInflated);
  EXPECT_EQ(inflate(decoder), PngResult::kWrongState);
  // A row is two grey bytes, so stride 1 is refused, while 2 is accepted and packs the rows
  // without DIB padding. The refusal leaves the decoder usable, and describeDib is not required
  // before writing.
  EXPECT_EQ(writeDibPixels(decoder, pixels, 1), PngResult::kStrideTooSmall);
  EXPECT_EQ(writeDibPixels(decoder, pixels, 2), PngResult::kOk);
  EXPECT_EQ(Bytes(pixels, pixels + 4), (Bytes{10, 20, 30, 40}));

  reset(decoder);
  EXPECT_EQ(decoder.state, kPngEmpty);
  // A null pointer, not just size 0, shows that the inflated buffer is given up as well.
  EXPECT_EQ(decoder.raw.data(), nullptr);
  EXPECT_EQ(decoder.data, nullptr);
}

TEST(PngDecoderState, AFailedLoadLeavesTheDecoderEmpty) {
  // The bad chunk comes last, when the header and the IDAT have already been passed, so the
  // failing load must also clear what it recorded on the way.
  Bytes file = greyWith({chunk("ZORV", {})});
  PngDecoder decoder;
  ASSERT_EQ(loadFromBytes(decoder, file.data(), static_cast<uint32_t>(file.size())),
            PngResult::kUnknownCriticalChunk);
  EXPECT_EQ(decoder.state, kPngEmpty);
  EXPECT_EQ(decoder.data, nullptr);
  EXPECT_EQ(decoder.firstImageData, nullptr);
}

// One row for unfilterRow: the filtered bytes without their leading type byte, the reconstructed
// row above, and the bytes that must result.
struct FilterCase {
  const char* name;
  uint8_t filter;
  Bytes filtered;
  Bytes prior;  // empty: the first row
  Bytes expected;
};

// Two-byte pixels, so that the left neighbour is one filter unit, not one byte, away.
const FilterCase kFilterCases[] = {
    {"Sub", 1, {1, 2, 3, 4, 5, 6}, {}, {1, 2, 4, 6, 9, 12}},
    {"Up", 2, {1, 2, 3, 4, 5, 6}, {10, 20, 30, 40, 50, 60}, {11, 22, 33, 44, 55, 66}},
    {"Up on the first row", 2, {1, 2, 3, 4, 5, 6}, {}, {1, 2, 3, 4, 5, 6}},
    // (200 + 250) / 2 needs the ninth bit of the sum: 225, not 97.
    {"Average", 3, {200, 0, 0, 0, 0, 0}, {0, 0, 250, 0, 0, 0}, {200, 0, 225, 0, 112, 0}},
    {"Average on the first row", 3, {100, 50, 10, 10, 0, 0}, {}, {100, 50, 60, 35, 30, 17}},
    // At byte 2 a = 6 ties with c = 10 and wins; at byte 3 b = 8 ties with c = 10 and wins.
    {"Paeth ties", 4, {252, 1, 0, 0}, {10, 10, 12, 8}, {6, 11, 6, 8}},
    {"Paeth picks c", 4, {4, 0, 1, 1}, {12, 12, 8, 6}, {16, 12, 13, 7}},
    {"Paeth on the first row", 4, {1, 2, 3, 4}, {}, {1, 2, 4, 6}},
};

// Sums wrap modulo 256: in "Paeth ties" the first byte is 252 + 10 = 262, stored as 6. In "Sub"
// the third byte is 3 + 1 = 4, taking byte 0 and not byte 1 as its left neighbour.
TEST(PngUnfilter, ReconstructsEachFilterType) {
  for (const FilterCase& c : kFilterCases) {
    Bytes line(c.filtered.size());
    // A null prior stands for the missing row above the first one, which the filters treat as
    // zeros. The last argument is the filter unit of two bytes.
    const uint8_t* row = unfilterRow(c.filter, c.filtered.data(), c.prior.empty() ? nullptr : c.prior.data(),
                                     line.data(), line.size(), 2);
    ASSERT_EQ(row, line.data()) << c.name;
    EXPECT_EQ(line, c.expected) << c.name;
  }
}

TEST(PngUnfilter, TypeZeroIsUsedInPlaceAndAboveFourFails) {
  Bytes filtered = {1, 2}, line(2);
  // The returned pointer says where the row is: the input itself for type 0, the line buffer for
  // types 1 to 4. Callers must read through it and not assume that line was filled.
  EXPECT_EQ(unfilterRow(0, filtered.data(), nullptr, line.data(), 2, 1), filtered.data());
  EXPECT_EQ(unfilterRow(5, filtered.data(), nullptr, line.data(), 2, 1), nullptr);
}

TEST(PngResultText, EveryResultHasItsOwnText) {
  std::set<std::string> texts;
  // The results are expected to run from 0 down to -12 without gaps. The set drops duplicates, so
  // 13 entries prove 13 different texts; a further result code needs both the loop bound and the
  // count raised.
  for (int code = 0; code >= -12; code--) texts.insert(pngResultText(static_cast<PngResult>(code)));
  EXPECT_EQ(texts.size(), 13u);
  EXPECT_EQ(texts.count("unknown result"), 0u);
}

}  // namespace
}  // namespace zorvi
