// Where progress is kept between visits: the answers file, as the Windows player writes it, in
// the browser's storage.

export function base64Bytes(text) {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

// Spread in slices: a long file as arguments in one call would pass the engine's limit.
function base64Text(bytes) {
  let binary = '';
  for (let at = 0; at < bytes.length; at += 0x2000) {
    binary += String.fromCharCode(...bytes.subarray(at, at + 0x2000));
  }
  return btoa(binary);
}

export class Progress {
  // `host` is the window: even reading its localStorage throws where storage is switched off.
  constructor(host, quizId) {
    this.host = host;
    this.key = `zorvi:${quizId}`;
  }

  load() {
    try {
      const saved = this.host.localStorage.getItem(this.key);
      return saved === null ? null : base64Bytes(saved);
    } catch (refused) {
      return null;  // storage off (private browsing, a file:// page in some browsers)
    }
  }

  save(bytes) {
    try {
      this.host.localStorage.setItem(this.key, base64Text(bytes));
    } catch (refused) {
      // Nothing to keep it in: "Sauver" still writes the file.
    }
  }
}
