# Native (Linux) build: unit tests, the authoring tool, benchmarks and fuzzers,
# and the Windows player as a cross-compiled sub-build.
enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)

foreach(folder content answers pictures)
  if(EXISTS ${CMAKE_SOURCE_DIR}/tests/${folder}/CMakeLists.txt)
    add_subdirectory(tests/${folder})
  endif()
endforeach()
