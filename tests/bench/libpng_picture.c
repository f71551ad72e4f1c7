/* What `zorvi picture` does, with libpng: reads the whole PNG file with one read, decodes it to
   top-down B, G, R rows padded to 4 bytes, and writes them as a .bmp file. The reference of the
   picture command benchmark; 8-bit truecolour pictures only.
   Usage: libpng_picture PICTURE.png PICTURE.bmp */
#include <png.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* A cursor over the file's bytes, which it does not own; both must outlive the decoding. */
struct Reader {
  const unsigned char* next;
  size_t left;
};

/* libpng expects exactly `length` bytes. png_error does not return: it jumps to the setjmp in
   main, so the copy is never reached when too few are left. */
static void readFromMemory(png_structp png, png_bytep data, png_size_t length) {
  struct Reader* reader = png_get_io_ptr(png);
  if (reader->left < length) png_error(png, "read past the end");
  memcpy(data, reader->next, length);
  reader->next += length;
  reader->left -= length;
}

/* Lowest byte first, as BMP stores its numbers: 54 becomes 36 00 00 00 in hexadecimal. Only the
   low 32 bits of the value are written. */
static void put32(unsigned char* at, unsigned long value) {
  for (int k = 0; k < 4; k++) at[k] = (unsigned char)(value >> (8 * k));
}

/* The caller frees the returned buffer; NULL means the file could not be opened, held or read in
   full. */
static unsigned char* readWhole(const char* path, size_t* size) {
  FILE* in = fopen(path, "rb");
  if (in == NULL) return NULL;
  fseek(in, 0, SEEK_END);
  *size = (size_t)ftell(in);
  fseek(in, 0, SEEK_SET);
  unsigned char* bytes = malloc(*size);
  if (bytes != NULL && fread(bytes, 1, *size, in) != *size) {
    free(bytes);
    bytes = NULL;
  }
  fclose(in);
  return bytes;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: %s PICTURE.png PICTURE.bmp\n", argv[0]);
    return 2;
  }
  size_t size = 0;
  unsigned char* file = readWhole(argv[1], &size);
  if (file == NULL) return 1;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
  png_infop info = png_create_info_struct(png);
  unsigned char* bmp = NULL;
  png_bytep* rows = NULL;
  /* Set before the first read, because libpng's errors land here and end the program with 1. */
  if (setjmp(png_jmpbuf(png))) return 1;
  struct Reader reader = {file, size};
  png_set_read_fn(png, &reader, readFromMemory);
  png_read_info(png, info);
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_RGB || png_get_bit_depth(png, info) != 8) return 1;
  /* Must precede png_read_update_info, which puts the requested transformations into effect. */
  png_set_bgr(png);
  png_read_update_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  /* Rounds a row up to a multiple of 4: a width of 5 needs 15 bytes and takes 16, a width of 4
     stays at 12. */
  const size_t stride = ((size_t)width * 3 + 3) / 4 * 4;
  const size_t bmpSize = 54 + stride * height;
  /* Zeroed memory supplies the row padding and the header fields not set below. */
  bmp = calloc(bmpSize, 1);
  rows = malloc(height * sizeof *rows);
  if (bmp == NULL || rows == NULL) return 1;
  bmp[0] = 'B';
  bmp[1] = 'M';
  put32(bmp + 2, (unsigned long)bmpSize);
  put32(bmp + 10, 54);
  put32(bmp + 14, 40);
  put32(bmp + 18, width);
  /* A negative height marks the rows as top-down; 600 is stored as FFFFFDA8. */
  put32(bmp + 22, (unsigned long)-(long)height);
  bmp[26] = 1;
  bmp[28] = 24;
  put32(bmp + 34, (unsigned long)(stride * height));
  /* The rows point into the file image, so libpng decodes straight into place. */
  for (png_uint_32 y = 0; y < height; y++) rows[y] = bmp + 54 + y * stride;
  png_read_image(png, rows);
  png_read_end(png, NULL);
  png_destroy_read_struct(&png, &info, NULL);
  FILE* out = fopen(argv[2], "wb");
  const int written = out != NULL && fwrite(bmp, 1, bmpSize, out) == bmpSize;
  /* Closing writes out what is still buffered, so its failure counts as a failed write. */
  if (out != NULL && fclose(out) != 0) return 1;
  free(rows);
  free(bmp);
  free(file);
  return written ? 0 : 1;
}
