// The player's GUI entry point; the command line and show command are not used.
#include <windows.h>

#include "player/shell/startup.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  return zorvi::runZorvi(instance);
}
