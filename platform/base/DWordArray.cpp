/*
 * Supplies the serialisation support that CDWordArray declares, with schema number 0.
 */
#include "platform/base/DWordArray.h"

IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
