// The draft kept in the browser (IndexedDB) after every change, pictures and sounds included, so
// that closing the tab loses nothing: the form as it stands, found again when the page is opened
// again. Its files are kept apart, one record each, and written only when new: a change of a text
// rewrites the texts, not a quiz's photos. Every call says whether the browser kept it (storage
// full, switched off, private).

const kDatabaseName = 'zorvi-atelier';
const kDraftStore = 'brouillon';
const kFileStore = 'fichiers';
const kDraftKey = 'quiz';

function requested(request) {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

export class DraftStore {
  // `databases`: the window's indexedDB.
  constructor(databases) {
    this.databases = databases;
    this.database = null;
    this.kept = new Map();  // file name → the bytes the store holds under it
  }

  async opened() {
    if (this.database) return this.database;
    // Version 1 kept the files inside the draft's record; version 2 beside it.
    const request = this.databases.open(kDatabaseName, 2);
    request.onupgradeneeded = () => {
      for (const store of [kDraftStore, kFileStore]) {
        if (!request.result.objectStoreNames.contains(store)) request.result.createObjectStore(store);
      }
    };
    this.database = await requested(request);
    return this.database;
  }

  // `use(stores)` makes its requests and returns the one whose result is wanted.
  async inStores(mode, use) {
    const database = await this.opened();
    const transaction = database.transaction([kDraftStore, kFileStore], mode);
    const done = new Promise((resolve, reject) => {
      transaction.oncomplete = resolve;
      transaction.onabort = () => reject(transaction.error);
    });
    const result = await requested(use({draft: transaction.objectStore(kDraftStore),
      files: transaction.objectStore(kFileStore)}));
    await done;
    return result;
  }

  // {form, savedAt} or null; null too where the browser keeps nothing.
  async load() {
    try {
      let names = [];
      let files = [];
      const kept = await this.inStores('readonly', (stores) => {
        stores.files.getAllKeys().onsuccess = (event) => {
          names = event.target.result;
        };
        stores.files.getAll().onsuccess = (event) => {
          files = event.target.result;
        };
        return stores.draft.get(kDraftKey);
      });
      if (!kept) return null;
      names.forEach((name, index) => this.kept.set(name, files[index].bytes));
      // A draft of version 1 holds its files, which the next save then writes beside it.
      if (!(kept.form.files && kept.form.files.size > 0)) {
        kept.form.files = new Map(names.map((name, index) => [name, files[index]]));
      }
      return kept;
    } catch (refused) {
      return null;
    }
  }

  async save(form) {
    try {
      await this.inStores('readwrite', (stores) => {
        for (const name of this.kept.keys()) {
          if (!form.files.has(name)) stores.files.delete(name);
        }
        for (const [name, file] of form.files) {
          if (this.kept.get(name) !== file.bytes) stores.files.put(file, name);
        }
        return stores.draft.put({form: {...form, files: new Map()}, savedAt: Date.now()}, kDraftKey);
      });
      this.kept = new Map([...form.files].map(([name, file]) => [name, file.bytes]));
      return true;
    } catch (refused) {
      return false;
    }
  }
}
