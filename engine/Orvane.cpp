/*
 * Defines the shared search settings, which start with no list, tree, ranges or export request.
 */
#include "engine/Orvane.h"

CResultSink* COrvane::pResultList = nullptr;
CSearchTree* COrvane::pNetworkTree = nullptr;
SearchCriteria COrvane::searchCriteria;
std::atomic<BOOL> COrvane::bExportAfterSearch{FALSE};

CArray<CIPRange> COrvane::additionalRanges;
CArray<CIPRange> COrvane::excludedRanges;
INT_PTR COrvane::nSearchRangeIndex = -1;
