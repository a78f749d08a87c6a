#pragma once
// The stored forms of the registry layer's archived values: objects, collections, rectangles, points
// and word arrays as the bytes of a binary value, and back.
//
// Loading is all or nothing. Each loader reads into a temporary and hands the result to the target
// only when the whole value loaded, so damaged or short data leaves the target as it was. Every
// count and length in the data is checked against the bytes that remain before anything is sized
// by it. Objects the archive made for a load that failed are deleted when no object holds them.
//
// Ownership: an object list owns its elements (the list read deletes the old ones when it replaces
// them); an object read by pointer belongs to the caller; any other object owns what its own
// Serialize loads, as its destructor decides.
//
// Depends only on the platform's base layer, so the fuzz target can link it alone.

#include "platform/base/Archive.h"
#include "platform/base/ByteArray.h"
#include "platform/base/DWordArray.h"
#include "platform/base/ObList.h"
#include "platform/base/Point.h"
#include "platform/base/Rect.h"
#include "platform/base/StringArray.h"
#include "platform/base/StringList.h"
#include "platform/base/WordArray.h"

#include <functional>
#include <span>
#include <vector>

namespace registryform {

using Bytes = std::vector<BYTE>;
using ByteView = std::span<const BYTE>;

// The bytes a storing archive holds after `store` ran on it; FALSE when storing threw (an archive,
// memory or not-supported failure), with bytes left empty.
bool Store(const std::function<void(CArchive&)>& store, Bytes& bytes);

// Four signed 32-bit values: left, top, right, bottom.
bool StoreRect(const CRect& rect, Bytes& bytes);
// A five-element doubleword array: x, y, 0, 0, 0.
bool StorePoint(const CPoint& point, Bytes& bytes);
// A 32-bit count, then each element.
bool StoreWordArray(const CWordArray& array, Bytes& bytes);

// Runs `load` on a loading archive over the bytes; FALSE when the bytes are empty or loading threw
// (an archive, memory or not-supported failure). Whatever the load made is its own to undo: for
// objects that keep their state when their own load fails.
bool Load(ByteView bytes, const std::function<void(CArchive&)>& load);

// The object's own Serialize, tried first on a fresh object of its class; the target is loaded only
// when that succeeded. A class that cannot be created at run time is loaded in place.
bool LoadObject(ByteView bytes, CObject& object);
// The stored object record; pObject is set only on success.
bool LoadObjectWithClass(ByteView bytes, CObject*& pObject);
bool LoadObList(ByteView bytes, CObList& list);
bool LoadByteArray(ByteView bytes, CByteArray& array);
bool LoadDWordArray(ByteView bytes, CDWordArray& array);
bool LoadStringArray(ByteView bytes, CStringArray& array);
bool LoadStringList(ByteView bytes, CStringList& list);
bool LoadRect(ByteView bytes, CRect& rect);
// A doubleword array of at least two elements: x and y.
bool LoadPoint(ByteView bytes, CPoint& point);
bool LoadWordArray(ByteView bytes, CWordArray& array);

} // namespace registryform
