// The kit's critical section.  The game runs on one thread, but the archive
// layer still brackets its table changes with a lock, as the kit expects.
#include <mutex>

#include "shell/kit.h"

struct KitLock {
    std::recursive_mutex mutex;
};

KitLock* KitLock_Create() { return new KitLock; }
void KitLock_Enter(KitLock* lock) { if (lock) lock->mutex.lock(); }
void KitLock_Leave(KitLock* lock) { if (lock) lock->mutex.unlock(); }
void KitLock_Delete(KitLock* lock) { delete lock; }
