// A folder's files as one .zip of stored (uncompressed) entries, which is how l'atelier hands a
// folder a teacher opened to the module, which reads quizzes as .zip files. Names are UTF-8.

let crcTable = null;

function crc32(bytes) {
  if (crcTable === null) {
    crcTable = new Uint32Array(256);
    for (let n = 0; n < 256; ++n) {
      let c = n;
      for (let bit = 0; bit < 8; ++bit) c = (c >>> 1) ^ (0xedb88320 & -(c & 1));
      crcTable[n] = c >>> 0;
    }
  }
  let crc = ~0;
  for (const byte of bytes) crc = crcTable[(crc ^ byte) & 0xff] ^ (crc >>> 8);
  return ~crc >>> 0;
}

function zipHeader(size, signature) {
  const view = new DataView(new ArrayBuffer(size));
  view.setUint32(0, signature, true);
  return view;
}

// `files`: [[name, Uint8Array]].
export function storedZip(files) {
  const parts = [];
  const central = [];
  let offset = 0;
  for (const [name, bytes] of files) {
    const encodedName = new TextEncoder().encode(name);
    const crc = crc32(bytes);
    // version 2.0, UTF-8 names (bit 11), stored, no date.
    const local = zipHeader(30, 0x04034b50);
    local.setUint16(4, 20, true);
    local.setUint16(6, 0x0800, true);
    local.setUint32(14, crc, true);
    local.setUint32(18, bytes.length, true);
    local.setUint32(22, bytes.length, true);
    local.setUint16(26, encodedName.length, true);
    const entry = zipHeader(46, 0x02014b50);
    entry.setUint16(4, 20, true);
    entry.setUint16(6, 20, true);
    entry.setUint16(8, 0x0800, true);
    entry.setUint32(16, crc, true);
    entry.setUint32(20, bytes.length, true);
    entry.setUint32(24, bytes.length, true);
    entry.setUint16(28, encodedName.length, true);
    entry.setUint32(42, offset, true);
    parts.push(new Uint8Array(local.buffer), encodedName, bytes);
    central.push(new Uint8Array(entry.buffer), encodedName);
    offset += 30 + encodedName.length + bytes.length;
  }
  const centralSize = central.reduce((size, part) => size + part.length, 0);
  const end = new DataView(new ArrayBuffer(22));
  end.setUint32(0, 0x06054b50, true);
  end.setUint16(8, files.length, true);
  end.setUint16(10, files.length, true);
  end.setUint32(12, centralSize, true);
  end.setUint32(16, offset, true);
  const all = [...parts, ...central, new Uint8Array(end.buffer)];
  const zip = new Uint8Array(all.reduce((size, part) => size + part.length, 0));
  let at = 0;
  for (const part of all) {
    zip.set(part, at);
    at += part.length;
  }
  return zip;
}
