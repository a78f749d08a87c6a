#pragma once
// How GoogleTest shows the platform's values in failure messages.

#include "platform/base/String.h"
#include "platform/base/TextCodec.h"

#include <ostream>

inline void PrintTo(const CString& s, std::ostream* os) {
    *os << '"' << platform::text::WideToUtf8(s.View()) << '"';
}
