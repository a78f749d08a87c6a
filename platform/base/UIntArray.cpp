/*
 * Supplies CUIntArray's serialization support, with CObject as base and schema 0.
 */
#include "platform/base/UIntArray.h"

IMPLEMENT_SERIAL(CUIntArray, CObject, 0)
