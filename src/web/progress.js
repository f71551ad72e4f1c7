// Where progress is kept between visits: the answers file, as the Windows player writes it, in
// the browser's storage under the page's own address, as the Windows player keeps it beside
// itself: two copies of a quiz in two folders keep two progresses, and a corrected prompt keeps
// the pupils' answers.

// The browser's own decoder where it has one (the game's module is some 100,000 characters, read
// before the game can start).
export function base64Bytes(text) {
  if (typeof Uint8Array.fromBase64 === 'function') return Uint8Array.fromBase64(text);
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

// The page's address without what may follow it (a query, a fragment), which names the same page.
export function pageAddress(location) {
  return `${location.protocol}//${location.host}${location.pathname}`;
}

// Each call says whether the storage did it: storage full, switched off or private. `host` is the
// window: even reading its localStorage throws where storage is switched off.
export class Progress {
  constructor(host, address) {
    this.host = host;
    this.key = `zorvi:${address}`;
  }

  // {bytes: the file kept, or null when there is none; kept: whether the storage could be read}
  load() {
    try {
      const saved = this.host.localStorage.getItem(this.key);
      return {bytes: saved === null ? null : base64Bytes(saved), kept: true};
    } catch (refused) {
      return {bytes: null, kept: false};
    }
  }

  save(bytes) {
    return this.attempt((storage) => storage.setItem(this.key, base64Text(bytes)));
  }

  // The pupil's first name, typed once in the header, kept beside the answers.
  loadName() {
    try {
      return this.host.localStorage.getItem(`${this.key}:prenom`) ?? '';
    } catch (refused) {
      return '';
    }
  }

  saveName(name) {
    return this.attempt((storage) => storage.setItem(`${this.key}:prenom`, name));
  }

  clear() {
    return this.attempt((storage) => storage.removeItem(this.key));
  }

  attempt(change) {
    try {
      change(this.host.localStorage);
      return true;
    } catch (refused) {
      return false;
    }
  }
}
