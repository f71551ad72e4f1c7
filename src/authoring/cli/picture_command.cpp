/*
 * Shows what the quiz player's PNG decoder makes of a picture by saving its result as a bitmap.
 * pictureCommand settles the output name, and runPicture refuses an output that is the input,
 * reads the file, checks its format, decodes and writes. The size at which the player shows the
 * picture is worked out for the message alone; the bitmap keeps the decoded size.
 */
#include "authoring/cli/picture_command.h"

#include <cstdlib>
#include <filesystem>

#include "authoring/cli/exit_codes.h"
#include "authoring/description/diagnostics.h"
#include "authoring/language/translation.h"
#include "authoring/files/file_bytes.h"
#include "authoring/files/file_formats.h"
#include "authoring/pictures/png_picture.h"
#include "core/panel/card_geometry.h"
#include "core/pictures/fit_size.h"

namespace zorvi {

namespace {

constexpr const char* kPictureHelp = toTranslate(
    "Usage: zorvi picture PICTURE.png [-o PICTURE.bmp]\n"
    "\n"
    "Decodes a PNG picture with the quiz player's own decoder and writes what it makes of it, before\n"
    "the player fits it into its 260 x 260 box, as a .bmp file that any viewer opens. The player's\n"
    "decoder leaves out transparency and colour corrections, so this is the picture it will show.\n"
    "(The player has Windows read JPEG pictures, and GIF and BMP pictures that fit their card;\n"
    "zorvi build stores a larger GIF or BMP fitted to the card as a PNG.)\n"
    "\n"
    "  -o PICTURE.bmp  where to write (default: the same name with .bmp, next to the picture)\n"
    "  --help          show this text\n"
    "\n"
    "Exit codes: 0 written, 1 the picture cannot be read or the file written, 2 wrong usage.\n");

}  // namespace

const CommandSyntax kPictureSyntax = {"picture", toTranslate("zorvi picture PICTURE.png [-o PICTURE.bmp]"), toTranslate("which picture?"), 1, 1,
                                      toTranslate("the name of the .bmp to write"), kPictureHelp};

int runPicture(const std::string& png, const std::string& bmp, const ToolContext& context) {
  int exitCode = kExitOk;
  // Comes before the reading and decoding, so a refused name costs no work.
  if (!isNoInput(bmp, {png}, context, exitCode)) return exitCode;
  Bytes file;
  if (!readFileBytes(png, file)) return reportError(png, tr("cannot read the file"), context);
  // The format is judged from the bytes, not from the extension: a JPEG picture named "chat.png"
  // is reported as what it is.
  const PictureFormat format = pictureFormatOf(file);
  if (format != PictureFormat::kPng) {
    return reportError(png, format == PictureFormat::kUnknown
                                ? tr("this is not a PNG picture")
                                : tr("this is a {} picture, which Windows reads for the player: only PNG pictures go "
                                     "through its own decoder",
                                     pictureFormatName(format)),
                       context);
  }
  // Both are filled by the decoder and are used only once it has returned kOk.
  DibFormat dib;
  Bytes bmpFile;
  const PngResult result = decodePngToBmp(file, dib, bmpFile);
  if (result != PngResult::kOk) {
    return reportError(png, tr("the player cannot show it: {}", tr(pngResultText(result))), context);
  }
  exitCode = writeOutput(bmp, {asPiece(bmpFile)}, context);
  if (exitCode != kExitOk) return exitCode;

  // A bitmap header gives a negative height when its rows run from top to bottom. The sign says
  // nothing about size, so -480 is taken as 480.
  const int32_t height = std::abs(dib.height);
  // The box is square: the card's width bounds the height as well.
  const FittedSize shown = fitSize(dib.width, height, kCardWidth, kCardWidth);
  context.out << tr("Wrote {}: {} x {} pixels, {} bits per pixel; the player shows it at {} x {}\n", bmp, dib.width,
                    height, dib.bitCount, shown.width, shown.height);
  return kExitOk;
}

int pictureCommand(const std::vector<std::string>& arguments, const ToolContext& context) {
  return runCommand(kPictureSyntax, arguments, context, [](const CommandArguments& parsed, const ToolContext& tool) {
    const std::string& png = parsed.values[0];
    // Without -o, "photos/chat.png" gives "photos/chat.bmp". An argument that ends in .bmp already
    // would give its own name, which isNoInput in runPicture then refuses.
    const std::string bmp =
        parsed.output.empty() ? std::filesystem::u8path(png).replace_extension(".bmp").u8string() : parsed.output;
    return runPicture(png, bmp, tool);
  });
}

}  // namespace zorvi
