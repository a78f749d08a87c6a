#pragma once
// CQXVPLocalResource: the scope framework code opens around every load of its own resources.
// They all live in the program's own module, so the scope changes nothing; it keeps the places
// where the framework loads its resources visible.

class CQXVPLocalResource {
public:
    CQXVPLocalResource() = default;
    virtual ~CQXVPLocalResource() = default;
    CQXVPLocalResource(const CQXVPLocalResource&) = delete;
    CQXVPLocalResource& operator=(const CQXVPLocalResource&) = delete;
};
