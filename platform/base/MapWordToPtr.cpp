/*
 * Registers the map's run-time class without a creator or schema.
 */
#include "platform/base/MapWordToPtr.h"

IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)
