#pragma once
// Where saves last. On the desktop the data directory is on disk and a durable write is done when
// its file and directory are synced. In the browser the file system lives in memory: the page
// mounts a folder backed by the browser's IndexedDB before the game starts and loads the saves
// kept there (engine/platform/web/saves.js); Persist() copies that folder back to IndexedDB.
#include <string>

namespace engine {

class SaveStorage {
 public:
  // The folder saves go to when it differs from the data directory (the browser's IndexedDB
  // folder); empty where the data directory itself lasts.
  static std::string Directory();
  // Called after each durable write: starts copying the folder to IndexedDB (writes that arrive
  // while a copy runs are copied right after it). Nothing to do on the desktop.
  static void Persist();
};

}  // namespace engine
