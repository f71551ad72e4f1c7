// The draft kept in the browser (IndexedDB) after every change, pictures and sounds included, so
// that closing the tab loses nothing: one record, the form as it stands, found again when the page
// is opened again. Every call says whether the browser kept it (storage full, switched off, private).

const kDatabaseName = 'zorvi-atelier';
const kDraftStore = 'brouillon';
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
  }

  async opened() {
    if (this.database) return this.database;
    const request = this.databases.open(kDatabaseName, 1);
    request.onupgradeneeded = () => request.result.createObjectStore(kDraftStore);
    this.database = await requested(request);
    return this.database;
  }

  async inStore(mode, use) {
    const database = await this.opened();
    const transaction = database.transaction(kDraftStore, mode);
    const done = new Promise((resolve, reject) => {
      transaction.oncomplete = resolve;
      transaction.onabort = () => reject(transaction.error);
    });
    const result = await requested(use(transaction.objectStore(kDraftStore)));
    await done;
    return result;
  }

  // {form, savedAt} or null; null too where the browser keeps nothing.
  async load() {
    try {
      return (await this.inStore('readonly', (store) => store.get(kDraftKey))) || null;
    } catch (refused) {
      return null;
    }
  }

  async save(form) {
    try {
      await this.inStore('readwrite', (store) => store.put({form, savedAt: Date.now()}, kDraftKey));
      return true;
    } catch (refused) {
      return false;
    }
  }
}
