/*
 * Computes a song's playing time without rendering it. midiSeconds checks the header, then hands
 * each track chunk to readTrack, which measures its ticks and adds its tempo changes to one list
 * shared by all tracks. Once every track is read, the longest one is turned into seconds, either
 * at a fixed rate or piece by piece between tempo changes.
 */
#include "authoring/html/midi_length.h"

#include <algorithm>
#include <utility>

namespace zorvi {

namespace {

constexpr uint32_t kDefaultTempo = 500000;  // microseconds a quarter note: 120 beats a minute

struct Reader {
  const std::vector<uint8_t>& bytes;
  size_t at;
  size_t end;

  // Subtracting, rather than adding count to at, keeps a huge length read from the file from
  // overflowing.
  bool has(size_t count) const { return at <= end && count <= end - at; }
  // Checks no bounds: callers call has() first.
  uint32_t bigEndian(int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | bytes[at++];
    return value;
  }
  // A variable-length quantity: at most four bytes of seven bits.
  bool quantity(uint32_t& value) {
    // Seven bits a byte, the high bit meaning that more follow: 0x81 0x48 gives 1 × 128 + 72 =
    // 200. A fourth byte that still has it set fails.
    value = 0;
    for (int i = 0; i < 4; ++i) {
      if (!has(1)) return false;
      const uint8_t byte = bytes[at++];
      value = value << 7 | (byte & 0x7F);
      if ((byte & 0x80) == 0) return true;
    }
    return false;
  }
};

struct TempoChange {
  uint64_t tick;
  uint32_t microsecondsPerQuarter;
};

// Walks one track's events to its end: its length in ticks, and its tempo changes.
bool readTrack(Reader track, uint64_t& ticks, std::vector<TempoChange>& tempos) {
  uint8_t running = 0;
  ticks = 0;
  while (track.has(1)) {
    uint32_t delta;
    if (!track.quantity(delta) || !track.has(1)) return false;
    ticks += delta;
    uint8_t status = track.bytes[track.at];
    // A byte below 0x80 is already data: it is left unread, and the previous channel status
    // applies again. With none to repeat, the track is refused.
    if (status & 0x80) {
      ++track.at;
    } else if (running == 0) {
      return false;
    } else {
      status = running;
    }
    uint32_t length = 0;
    if (status == 0xFF) {
      if (!track.has(1)) return false;
      const uint8_t type = track.bytes[track.at++];
      if (!track.quantity(length) || !track.has(length)) return false;
      if (type == 0x2F) return true;  // the end of the track
      if (type == 0x51 && length == 3) {
        tempos.push_back({ticks, track.bigEndian(3)});
      } else {
        track.at += length;
      }
      running = 0;
    } else if (status == 0xF0 || status == 0xF7) {
      if (!track.quantity(length) || !track.has(length)) return false;
      track.at += length;
      running = 0;
    } else if (status >= 0x80 && status < 0xF0) {
      // Program change (0xC0) and channel pressure (0xD0) carry one data byte, the other channel
      // events two.
      const size_t data = status >= 0xC0 && status < 0xE0 ? 1 : 2;
      if (!track.has(data)) return false;
      track.at += data;
      running = status;
    } else {
      return false;
    }
  }
  return true;  // a track that stops without its end event ends there
}

}  // namespace

std::optional<double> midiSeconds(const std::vector<uint8_t>& file) {
  Reader reader{file, 0, file.size()};
  if (!reader.has(14) || reader.bigEndian(4) != 0x4D546864) return std::nullopt;  // "MThd"
  const uint32_t headerLength = reader.bigEndian(4);
  if (headerLength < 6 || !reader.has(headerLength)) return std::nullopt;
  reader.at += 4;  // the format and the number of tracks: every track is read whatever they say
  const uint32_t division = reader.bigEndian(2);
  // Six header bytes are read by now; a longer header is skipped to its declared end.
  reader.at += headerLength - 6;
  uint64_t longest = 0;
  std::vector<TempoChange> tempos;
  while (reader.has(8)) {
    const uint32_t type = reader.bigEndian(4);
    const uint32_t length = reader.bigEndian(4);
    if (!reader.has(length)) return std::nullopt;
    if (type == 0x4D54726B) {  // "MTrk"
      uint64_t ticks;
      // The track gets its own Reader, bounded by its chunk, so wherever it stops, the next chunk
      // is found from the declared length. Chunks of other types are skipped.
      if (!readTrack({file, reader.at, reader.at + length}, ticks, tempos)) return std::nullopt;
      longest = std::max(longest, ticks);
    }
    reader.at += length;
  }
  if (division & 0x8000) {
    // SMPTE time: frames a second, and ticks a frame.
    const int framesPerSecond = -static_cast<int8_t>(division >> 8);
    // Tempo plays no part here: a division of 0xE728 means 25 frames of 40 ticks, so 1000 ticks a
    // second.
    const uint32_t ticksPerFrame = division & 0xFF;
    if (framesPerSecond <= 0 || ticksPerFrame == 0) return std::nullopt;
    return static_cast<double>(longest) / (framesPerSecond * static_cast<double>(ticksPerFrame));
  }
  if (division == 0) return std::nullopt;
  // Changes come track by track, so they are put in time order. Among those on the same tick, the
  // last one read wins, the others lasting zero ticks.
  std::stable_sort(tempos.begin(), tempos.end(),
                   [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
  double microseconds = 0;
  uint64_t tick = 0;
  uint32_t tempo = kDefaultTempo;
  for (const TempoChange& change : tempos) {
    if (change.tick >= longest) break;
    // With 480 ticks a quarter, 960 ticks at 500000 add 1 second; 480 more at 250000 then add
    // 0.25.
    microseconds += static_cast<double>(change.tick - tick) * tempo / division;
    tick = change.tick;
    tempo = change.microsecondsPerQuarter;
  }
  microseconds += static_cast<double>(longest - tick) * tempo / division;
  return microseconds / 1e6;
}

}  // namespace zorvi
