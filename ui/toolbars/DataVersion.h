#pragma once
// The data version of the user-interface state being read or written: stored forms read their
// later fields only when it is high enough. The workspace sets it while it exists (the version it
// read while it loads a saved state, its own afterwards); it is -1 while there is no workspace.

// major × 0x10000 + minor × 0x100 for a minor below 10; for 10 and up the minor's two digits take
// one hexadecimal digit each (1.41 gives 0x10410, 2.31 gives 0x20310).
constexpr int QXVDataVersionOf(int nMajor, int nMinor) {
    return nMinor < 10 ? nMajor * 0x10000 + nMinor * 0x100
                       : nMajor * 0x10000 + (nMinor / 10) * 0x100 + (nMinor % 10) * 0x10;
}

int QXVGetDataVersion();
void QXVSetDataVersion(int nVersion);
