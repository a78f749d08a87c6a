/*
 * Gives the map its run-time class, serializable under schema 0.
 */
#include "platform/base/MapWordToOb.h"

IMPLEMENT_SERIAL(CMapWordToOb, CObject, 0)
