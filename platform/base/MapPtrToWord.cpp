/*
 * Defines this map's runtime class data, directly under CObject.
 */
#include "platform/base/MapPtrToWord.h"

IMPLEMENT_DYNAMIC(CMapPtrToWord, CObject)
