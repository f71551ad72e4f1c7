# Build settings shared by the player and the authoring tool.
set(contentKey "ZorviQuizKey-2026-Fr!" CACHE STRING
    "XOR key of the quiz resources: exactly 21 printable characters")
set(linkText "https://example.org" CACHE STRING
    "Default header link (http, https or mailto; at most 24 characters)")
set(footerText "Fait avec Zorvi" CACHE STRING
    "Default footer caption (at most 42 characters)")

string(LENGTH "${contentKey}" keyLength)
if(NOT keyLength EQUAL 21 OR NOT contentKey MATCHES "^[ -~]+$")
  message(FATAL_ERROR "contentKey must be exactly 21 printable ASCII characters; "
                      "'${contentKey}' has ${keyLength}.")
endif()
