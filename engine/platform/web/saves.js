// Saves in the browser: the folder /saved is kept in IndexedDB. Before main() runs, it is mounted
// and filled from the browser's copy; after each durable write the game calls
// Module.coldsnapPersistSaves(), which copies it back. One copy runs at a time; writes made while
// one runs are copied by one more right after it, so the last write always reaches IndexedDB.
// Module.coldsnapSaves tells the page and the tests how that stands.
Module.coldsnapSaves = { loaded: false, persisted: 0, pending: false, running: false, error: null };
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var state = Module.coldsnapSaves;
  FS.mkdir('/saved');
  FS.mount(IDBFS, {}, '/saved');
  addRunDependency('coldsnap-saves');
  FS.syncfs(true, function (err) {
    if (err) {
      // Private windows may refuse IndexedDB: the game still runs, with saves for this visit only.
      state.error = String(err);
      console.warn('coldsnap: saved progress could not be read from IndexedDB: ' + err);
    }
    state.loaded = true;
    removeRunDependency('coldsnap-saves');
  });
});
Module.coldsnapPersistSaves = function () {
  var state = Module.coldsnapSaves;
  if (state.running) {
    state.pending = true;
    return;
  }
  state.running = true;
  state.pending = false;
  FS.syncfs(false, function (err) {
    state.running = false;
    if (err) {
      state.error = String(err);
      console.warn('coldsnap: progress could not be saved to IndexedDB: ' + err);
    } else {
      state.persisted++;
    }
    if (state.pending) Module.coldsnapPersistSaves();
  });
};
