#pragma once
// Where the framework keeps a section of its state in the registry.

#include "platform/base/String.h"

// The explicit path when it is not empty; otherwise "SOFTWARE\", the application's registry key
// and "\" (when it has one), its profile name and "\", the section and "\".
CString BuildRegistryPath(LPCTSTR lpszSection, LPCTSTR lpszPath);
