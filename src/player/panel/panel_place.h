// Where the main window puts the question panel: below the header, above the footer, in a client
// area of the given size. The rows that can be in the panel's first view follow from it.
#pragma once

#include <windows.h>

namespace zorvi {

struct PanelPlace {
  int x;
  int y;
  int width;
  int height;
};

inline PanelPlace questionPanelPlace(int clientWidth, int clientHeight) {
  return PanelPlace{5, 50, clientWidth - 11, clientHeight - 68};
}

}  // namespace zorvi
