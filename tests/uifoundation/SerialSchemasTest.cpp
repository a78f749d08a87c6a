// The schema table compiles its own checks; this unit makes sure it is compiled in every build.

#include "ui/foundation/SerialSchemas.h"

static_assert(QXVSerialSchemaOf("CQXVPToolBar") == (VERSIONABLE_SCHEMA | 1));
static_assert(QXVSerialSchemaOf("CQXVPMiniFrameWnd") == (VERSIONABLE_SCHEMA | 2));
static_assert(QXVSerialSchemaOf("CQXVPCalculator") == 1);
