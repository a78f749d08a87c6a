/*
 * Supplies CWordArray's serialization support, with CObject as base and schema 0.
 */
#include "platform/base/WordArray.h"

IMPLEMENT_SERIAL(CWordArray, CObject, 0)
