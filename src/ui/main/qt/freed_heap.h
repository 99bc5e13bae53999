// Handing the heap's freed pages back to the system once a command is over.
#pragma once

class QObject;

namespace rocket {

// Once the event loop next turns (the command's windows shown, its dialogs gone), gives
// the system back the whole pages of the heap that are free. A Chart allocates and frees
// many small buffers (the sweep's tables, the file's text, the old charts' items and text
// layouts); glibc keeps such freed pages resident inside its heap, where over an evening
// of Charts they add up, although the heap in use hardly grows. `context` ends the wait
// when it is destroyed first. Elsewhere than glibc, nothing.
void ReleaseFreedHeapSoon(QObject& context);

}  // namespace rocket
