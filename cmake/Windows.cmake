# Windows build (mingw-w64): the player, its Windows tests and the end-to-end driver.
# Started from the native build, which generates the built-in block first.
if(NOT ZORVI_BUILTIN_BLOCK_INC)
  message(FATAL_ERROR "ZORVI_BUILTIN_BLOCK_INC is not set: configure the native build at the top "
                      "of the repository, which builds the Windows player itself.")
endif()

# Sources are UTF-8; the player's texts are code page 1252.
add_compile_options(-finput-charset=utf-8 -fexec-charset=cp1252)
add_link_options(-static)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

add_subdirectory(src/resources)

# The Windows layer of the quiz content: the record with its GDI objects and the resource loader.
add_library(zorvi_content_win STATIC
  src/content/builtin_block.cpp
  src/content/fresh_file.cpp
  src/content/load_quiz_content.cpp
  src/content/own_resource.cpp
  src/content/quiz_state.cpp
)
target_link_libraries(zorvi_content_win PUBLIC zorvi_content gdi32 user32)
target_compile_definitions(zorvi_content_win PRIVATE ZORVI_BUILTIN_BLOCK_INC="${ZORVI_BUILTIN_BLOCK_INC}")

# The Windows layer of the pictures: OLE loading, DIB sections, scaling.
add_library(zorvi_pictures_win STATIC src/pictures/picture_loader.cpp)
target_link_libraries(zorvi_pictures_win PUBLIC zorvi_pictures zorvi_content_win ole32 oleaut32 uuid gdi32 user32)

add_subdirectory(src/shell)
add_subdirectory(src/authoring)  # zorvi.exe, the authoring tool for Windows
add_subdirectory(tests/windows)
if(EXISTS ${CMAKE_SOURCE_DIR}/tests/e2e/driver/CMakeLists.txt)
  add_subdirectory(tests/e2e/driver)
endif()
