/*
 * Supplies the serialisation support that CByteArray declares, with schema number 0.
 */
#include "platform/base/ByteArray.h"

IMPLEMENT_SERIAL(CByteArray, CObject, 0)
