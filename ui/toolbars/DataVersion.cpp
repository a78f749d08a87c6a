/*
 * Holds the one data version shared by the whole process, starting at -1.
 */
#include "ui/toolbars/DataVersion.h"

namespace {

int theDataVersion = -1;

} // namespace

int QXVGetDataVersion() {
    return theDataVersion;
}

void QXVSetDataVersion(int nVersion) {
    theDataVersion = nVersion;
}
