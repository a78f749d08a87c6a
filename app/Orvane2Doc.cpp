/*
 * Gives the framework the run-time class it creates the document from.
 */
#include "app/Orvane2Doc.h"

IMPLEMENT_DYNCREATE(COrvane2Doc, CDocument)

COrvane2Doc::COrvane2Doc() = default;

COrvane2Doc::~COrvane2Doc() = default;
