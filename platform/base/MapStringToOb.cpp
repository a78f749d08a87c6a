/*
 * Defines runtime class data and archive support, with schema number 0.
 */
#include "platform/base/MapStringToOb.h"

IMPLEMENT_SERIAL(CMapStringToOb, CObject, 0)
