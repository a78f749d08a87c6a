#include "app/Orvane2Doc.h"

#include "engine/Orvane.h"

IMPLEMENT_DYNCREATE(COrvane2Doc, CDocument)

COrvane2Doc::COrvane2Doc() : m_pEngine(std::make_unique<COrvane>()) {}

COrvane2Doc::~COrvane2Doc() = default;
