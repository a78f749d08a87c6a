/*
 * Registers the string map for creation by name, under schema 0.
 */
#include "platform/base/MapStringToString.h"

IMPLEMENT_SERIAL(CMapStringToString, CObject, 0)
