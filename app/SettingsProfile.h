#pragma once
// The program's integers in the profile's section "Settings". Without an application object (a
// window made on its own, as tests make them) a read gives the default and a write goes nowhere.

#include "platform/base/WinTypes.h"

int GetSettingsInt(LPCTSTR lpszEntry, int nDefault);
void WriteSettingsInt(LPCTSTR lpszEntry, int nValue);
