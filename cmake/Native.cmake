# Native (Linux) build: unit tests, the authoring tool, benchmarks and fuzzers,
# and the Windows player as a cross-compiled sub-build.
enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)

add_subdirectory(src/tools)
add_subdirectory(tests/oracle)
add_subdirectory(tests/content)
add_subdirectory(tests/answers)
add_subdirectory(tests/pictures)
add_subdirectory(tests/panel)
add_subdirectory(tests/text)
add_subdirectory(tests/tools)
add_subdirectory(tests/game)
add_subdirectory(tests/fuzz)
add_subdirectory(tests/bench)

# The Windows player, cross-compiled with mingw-w64 from the same sources. Its built-in block is
# made here first, by the native encoder, from the linkText and footerText settings.
include(ExternalProject)
set(builtInBlock ${ZORVI_BUILTIN_BLOCK_INC})
add_custom_command(
  OUTPUT ${builtInBlock}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND zorvi-builtin-block ${linkText} ${footerText} ${builtInBlock}
  DEPENDS zorvi-builtin-block
  VERBATIM
  COMMENT "Encoding the built-in block")
add_custom_target(zorvi_builtin_block DEPENDS ${builtInBlock})
add_dependencies(zorvi_content_builtin_block zorvi_builtin_block)

# The player is built first (zorvi_windows-build), then the rest of the Windows build, zorvi.exe
# among it, once the atelier's module is built: it embeds the player, and zorvi.exe embeds it.
set(windowsBuild ${CMAKE_BINARY_DIR}/windows)
set(ZORVI_PLAYER_EXE ${windowsBuild}/bin/zorvi-player.exe)
set(ZORVI_PLAYER_TARGET zorvi_windows-build)

# The authoring tool `zorvi`, which embeds the player, and its tests; the atelier's module.
add_subdirectory(src/authoring)
add_subdirectory(tests/authoring)

ExternalProject_Add(zorvi_windows
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${windowsBuild}
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake
    -DCMAKE_BUILD_TYPE=Release
    -DcontentKey=${contentKey}
    -DZORVI_BUILTIN_BLOCK_INC=${builtInBlock}
    -DZORVI_GAME_WASM=${ZORVI_GAME_WASM}
    -DZORVI_GAME_BINARY=${ZORVI_GAME_BINARY}
    -DZORVI_ATELIER_WASM=${ZORVI_ATELIER_WASM}
    -DZORVI_ATELIER_BINARY=${ZORVI_ATELIER_BINARY}
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target zorvi-player
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  DEPENDS zorvi_builtin_block zorvi_game_wasm
  BUILD_BYPRODUCTS ${ZORVI_PLAYER_EXE})
ExternalProject_Add_StepTargets(zorvi_windows build)
ExternalProject_Add_Step(zorvi_windows everything
  COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR>
  DEPENDEES build
  DEPENDERS install
  ALWAYS ON
  BYPRODUCTS ${windowsBuild}/bin/zorvi.exe ${windowsBuild}/bin/zorvi-windows-tests.exe)
ExternalProject_Add_StepDependencies(zorvi_windows everything zorvi_atelier_wasm)

add_test(NAME windows.player-stands-alone
         COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tests/windows/check_executable.py ${ZORVI_PLAYER_EXE} gui)

# Tests that need Wine and the X display that scripts/test starts.
add_test(NAME windows.player COMMAND wine ${windowsBuild}/bin/zorvi-windows-tests.exe)
set_tests_properties(windows.player PROPERTIES LABELS wine)

# End-to-end games: zorvi packs a quiz, the player runs under Wine, real keys are typed. They share
# one display with the Windows tests, whose windows would take the keyboard focus: one at a time.
set_tests_properties(windows.player PROPERTIES RESOURCE_LOCK display)
file(GLOB endToEndTests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/test_*.py)
foreach(testFile ${endToEndTests})
  get_filename_component(testName ${testFile} NAME_WE)
  add_test(NAME e2e.${testName}
           COMMAND /usr/bin/python3 -m pytest -q -p no:cacheprovider ${testFile})
  set_tests_properties(e2e.${testName} PROPERTIES
    LABELS wine RESOURCE_LOCK display ENVIRONMENT ZORVI_BUILD_DIR=${CMAKE_BINARY_DIR})
endforeach()

# Browser tests: the pages zorvi html writes, played in the system's Chromium with playwright-core
# (tests/web, installed by scripts/setup), one test per file.
find_program(NODE_PROGRAM node REQUIRED)
file(GLOB webTests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/web/*.test.js)
foreach(testFile ${webTests})
  get_filename_component(testName ${testFile} NAME_WE)
  add_test(NAME web.${testName} COMMAND ${NODE_PROGRAM} --test ${testFile}
           WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/tests/web)
  set_tests_properties(web.${testName} PROPERTIES LABELS web ENVIRONMENT ZORVI_BUILD_DIR=${CMAKE_BINARY_DIR})
endforeach()
# The page's modules on their own, in jsdom with stand-ins, over the markup zorvi html writes: no
# browser.
file(GLOB webUnitTests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/web/unit/*.test.js)
foreach(testFile ${webUnitTests})
  get_filename_component(testName ${testFile} NAME_WE)
  add_test(NAME web-unit.${testName} COMMAND ${NODE_PROGRAM} --test ${testFile}
           WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/tests/web)
  set_tests_properties(web-unit.${testName} PROPERTIES LABELS unit ENVIRONMENT ZORVI_BUILD_DIR=${CMAKE_BINARY_DIR})
endforeach()

# The one-way lines of the source layout: core → nothing, player and authoring → core.
add_test(NAME layout.includes
         COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tests/layout/check_includes.py ${CMAKE_SOURCE_DIR}/src)
