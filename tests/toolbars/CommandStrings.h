#pragma once
// Command strings ("prompt\nmenu text") added to the program's string resources for one test.

#include "platform/user/ResourceRegistrar.h"
#include "platform/user/ResourceTypes.h"

#include <map>
#include <string>
#include <vector>

namespace toolbarstest {

// Adds the strings of one block of sixteen ids (all ids must share the block), replacing the block.
inline void AddCommandStrings(const std::map<UINT, std::wstring>& strings) {
    const UINT uiBlock = strings.begin()->first / 16;
    std::vector<BYTE> block;
    for (UINT uiID = uiBlock * 16; uiID < uiBlock * 16 + 16; ++uiID) {
        const auto it = strings.find(uiID);
        const std::wstring text = it == strings.end() ? std::wstring() : it->second;
        block.push_back(static_cast<BYTE>(text.size() & 0xFF));
        block.push_back(static_cast<BYTE>(text.size() >> 8));
        for (wchar_t ch : text) {
            block.push_back(static_cast<BYTE>(ch & 0xFF));
            block.push_back(static_cast<BYTE>((ch >> 8) & 0xFF));
        }
    }
    platform::user::AddResource(platform::user::ProgramModule(), RT_STRING,
                                MAKEINTRESOURCEW(static_cast<WORD>(uiBlock + 1)), block);
}

} // namespace toolbarstest
