// Measures, under Wine or Windows, the fonts the player's header and cards draw an author's texts
// with, and prints them as the C++ table of src/authoring/description/label_font_widths.cpp. Built and run by
// scripts/measure-label-fonts.
#include <windows.h>

#include <cstdio>

namespace {

// As the player makes them: the link's (header_panel.cpp, an 18-pixel label), the title's
// (quiz_state.cpp) and the question font of the list's prompts (question_panel.cpp); the author,
// explanation, code and reward labels take DEFAULT_GUI_FONT.
HFONT createFont(LONG height, LONG weight, BYTE italic, BYTE underline) {
  LOGFONTA description{};
  description.lfHeight = height;
  description.lfWeight = weight;
  description.lfItalic = italic;
  description.lfUnderline = underline;
  return CreateFontIndirectA(&description);
}

void printFont(HDC context, const char* name, HFONT font) {
  HGDIOBJ old = SelectObject(context, font);
  TEXTMETRICA metrics{};
  GetTextMetricsA(context, &metrics);
  std::printf("const LabelFont k%s = {%ld, {\n", name, static_cast<long>(metrics.tmHeight));
  for (int byte = 0x20; byte <= 0xFF; ++byte) {
    const char character = static_cast<char>(byte);
    SIZE size{};
    GetTextExtentPoint32A(context, &character, 1, &size);
    std::printf("%s%ld,%s", (byte - 0x20) % 16 == 0 ? "    " : " ", static_cast<long>(size.cx),
                (byte - 0x20) % 16 == 15 ? "\n" : "");
  }
  std::printf("}};\n\n");
  SelectObject(context, old);
}

// The room an edit control leaves for its text: the code box is a read-only edit 53 pixels wide.
long editTextWidth(int width) {
  HWND edit = CreateWindowExA(0, "edit", "", WS_POPUP | ES_READONLY, 0, 0, width, 16, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
  RECT text{};
  SendMessageA(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
  DestroyWindow(edit);
  return text.right - text.left;
}

// The main window is 930 pixels wide; its header panel is its client area less 11 pixels.
long headerWidth() {
  HWND window = CreateWindowExA(0, "Static", "", WS_OVERLAPPEDWINDOW, 0, 0, 930, 600, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  RECT client{};
  GetClientRect(window, &client);
  DestroyWindow(window);
  return client.right - 11;
}

}  // namespace

int main() {
  HDC context = GetDC(nullptr);
  const HFONT link = createFont(-(3 * 18 / 4), FW_NORMAL, 0, 1);
  const HFONT title = createFont(-15, FW_BOLD, 1, 0);
  const HFONT question = createFont(15, 100, 0, 0);
  printFont(context, "GuiFont", static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
  printFont(context, "LinkFont", link);
  printFont(context, "TitleFont", title);
  printFont(context, "QuestionFont", question);
  std::printf("const int kCodeBoxTextWidth = %ld;\n", editTextWidth(53));
  std::printf("const int kHeaderWidth = %ld;\n", headerWidth());
  DeleteObject(link);
  DeleteObject(title);
  DeleteObject(question);
  ReleaseDC(nullptr, context);
  return 0;
}
