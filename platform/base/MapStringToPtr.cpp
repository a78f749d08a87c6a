/*
 * Defines runtime class data only, without the serial macro's archive support.
 */
#include "platform/base/MapStringToPtr.h"

IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)
