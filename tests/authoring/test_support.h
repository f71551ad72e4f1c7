// Helpers of the authoring tests: the commands run in this process, the independent PE reader
// (pefile, through check_pe.py) and files in a per-test folder.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "authoring/cli/command_line.h"
#include "authoring/pe/pe_resources.h"

namespace zorvi {

// What one command of zorvi wrote and how it ended.
struct CommandRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// The stand-in player (fixture_player.c), as the player inside zorvi.
Bytes fixturePlayer();

// Runs one command in this process as zorvi's main does, `player` being the player inside zorvi,
// and keeps what it writes: `command` calls the command's run function with the context given.
CommandRun runCommand(const Bytes& player, const std::function<int(const ToolContext&)>& command);

struct CheckerResult {
  int exitCode = -1;
  std::string output;  // the resource listing, or the fault found
};

// Checks `image` (and its change from `original`) with pefile.
CheckerResult checkWithPefile(const Bytes& image, const Bytes& original);

// Lower-case hexadecimal digits of every byte.
std::string hexOf(const Bytes& data);

// The listing check_pe.py prints: TYPE NAME LANGUAGE CODEPAGE HEXDATA per line.
std::string listResources(const std::vector<Resource>& resources);

// Crafted resource trees, laid out by hand in the one section of a small PE32+ image.
constexpr uint32_t kCraftedSectionRva = 0x1000;

// The image; `section` holds the resource tree from its start, and the data it points to.
Bytes imageWithResourceSection(const Bytes& section);

// A directory at `offset` of `count` numbered entries 1, 2, ... that all lead to `target` (a
// directory offset with the high bit set, or a data entry's offset).
void putDirectory(Bytes& section, size_t offset, uint32_t count, uint32_t target);

// A data entry at `offset` for `size` bytes at `dataOffset` of the section.
void putDataEntry(Bytes& section, size_t offset, size_t dataOffset, uint32_t size);

// The tree of unpack-amplify.exe, small: `types` types that share one directory of 256 names,
// which share one directory of 256 languages, all of which lead to one data entry of `size` bytes.
Bytes amplifyingImage(uint32_t types, uint32_t size);

// A fresh, empty folder for one test's files.
std::string makeTestFolder(const std::string& name);

// Writes `text` to folder/name and returns that path.
std::string writeTextFile(const std::string& folder, const std::string& name, const std::string& text);

}  // namespace zorvi
