/* A stand-in for the player: a Windows program with the kinds of resources the real one carries,
   so that the resource writer can be tested before the player exists. */
#include <windows.h>

/* The built-in block with the default link and footer, which zorvi finds and replaces. */
const unsigned char builtInBlock[70] = {
#include "builtin_block.inc"
};

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  (void)instance;
  (void)previous;
  (void)commandLine;
  (void)show;
  return 0;
}
