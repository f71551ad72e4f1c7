/* A stand-in for the player: a Windows program with the kinds of resources the real one carries,
   so that the resource writer can be tested before the player exists. */
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  (void)instance;
  (void)previous;
  (void)commandLine;
  (void)show;
  return 0;
}
