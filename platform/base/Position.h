#pragma once
// POSITION: the opaque place of an element in a list or map, as the collections hand it out.

struct __POSITION {};
using POSITION = __POSITION*;
