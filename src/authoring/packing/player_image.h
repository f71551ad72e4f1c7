// The player executable, built into the zorvi binary so that the tool needs no other file.
#pragma once

#include <cstdint>

extern "C" const uint8_t zorviPlayerImage[];
extern "C" const uint64_t zorviPlayerImageSize;
