#include "ui/main/qt/freed_heap.h"

#include <QTimer>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace rocket {

void ReleaseFreedHeapSoon(QObject& context) {
#ifdef __GLIBC__
    // About a tenth of a millisecond for the program's heap.
    QTimer::singleShot(0, &context, [] { malloc_trim(0); });
#else
    (void)context;
#endif
}

}  // namespace rocket
