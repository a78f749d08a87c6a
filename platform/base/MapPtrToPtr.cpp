/*
 * Defines the map's runtime class data, with CObject as the named base.
 */
#include "platform/base/MapPtrToPtr.h"

IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)
