# Build settings shared by the player and the authoring tool.
set(contentKey "ZorviQuizKey-2026-Fr!" CACHE STRING
    "XOR key of the quiz resources: exactly 21 printable characters")
set(linkText "https://example.org" CACHE STRING
    "Default header link (http, https or mailto; at most 24 characters)")
set(footerText "Fait avec Zorvi" CACHE STRING
    "Default footer caption (at most 42 characters)")

# The built-in block as encoded from linkText and footerText: the native build makes it
# (cmake/Native.cmake) and hands it to the Windows build, which is given its path.
if(NOT WIN32 AND NOT ZORVI_BUILTIN_BLOCK_INC)
  set(ZORVI_BUILTIN_BLOCK_INC ${CMAKE_BINARY_DIR}/generated/builtin_block.inc)
endif()

string(LENGTH "${contentKey}" keyLength)
if(NOT keyLength EQUAL 21 OR NOT contentKey MATCHES "^[ -~]+$")
  message(FATAL_ERROR "contentKey must be exactly 21 printable ASCII characters; "
                      "'${contentKey}' has ${keyLength}.")
endif()
