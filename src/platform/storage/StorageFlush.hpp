#pragma once

namespace platform {

// Called once a file of the data folder has changed (written, or moved aside). In the browser
// the folder lives in memory and the page copies it to IndexedDB when told, so a closed tab
// loses nothing that was saved; on the desktop the change is on disk already and this does
// nothing.
class StorageFlush {
public:
    static void AfterChange();
};

}  // namespace platform
