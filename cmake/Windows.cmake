# Windows build (mingw-w64): the player, zorvi.exe, the Windows tests and the end-to-end driver.
# Started from the native build, which generates the built-in block first.
if(NOT ZORVI_BUILTIN_BLOCK_INC)
  message(FATAL_ERROR "ZORVI_BUILTIN_BLOCK_INC is not set: configure the native build at the top "
                      "of the repository, which builds the Windows player itself.")
endif()

# Sources are UTF-8; the player's texts, and the texts its tests compare, are code page 1252.
add_library(zorvi_cp1252 INTERFACE)
target_compile_options(zorvi_cp1252 INTERFACE -finput-charset=utf-8 -fexec-charset=cp1252)

# Every program of this build is one static file in bin/, needing no mingw-w64 runtime in the prefix.
function(zorvi_windows_program target)
  target_link_options(${target} PRIVATE -static)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endfunction()

add_subdirectory(src/player)
add_subdirectory(src/authoring)  # zorvi.exe, the authoring tool for Windows
add_subdirectory(tests/windows)
add_subdirectory(tests/e2e/driver)
