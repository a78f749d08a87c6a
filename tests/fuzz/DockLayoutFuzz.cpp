// libFuzzer target: arbitrary bytes as a saved docking layout (see DockLayoutFuzzEntry.h).
//
// The target links only the base layer, the layout's stream and the registry layer's stored forms;
// the classes whose object records the stream holds are known to it by name alone, so stand-ins of
// those names are registered here, as the framework registers the real ones.

#include "tests/fuzz/DockLayoutFuzzEntry.h"

namespace {

CRuntimeClass g_miniFrame{"CQXVPMiniFrameWnd", sizeof(CObject), VERSIONABLE_SCHEMA | 2, nullptr,
                          RUNTIME_CLASS(CObject)};
CRuntimeClass g_multiMiniFrame{"CQXVPMultiMiniFrameWnd", sizeof(CObject), VERSIONABLE_SCHEMA | 2, nullptr,
                               &g_miniFrame};
CRuntimeClass g_baseTabbedBar{"CQXVPBaseTabbedBar", sizeof(CObject), 0xFFFF, nullptr, RUNTIME_CLASS(CObject)};
CRuntimeClass g_tabbedBar{"CQXVPTabbedControlBar", sizeof(CObject), VERSIONABLE_SCHEMA | 2, nullptr,
                          &g_baseTabbedBar};
const platform::RuntimeClassRegistrar g_registrars[] = {
    platform::RuntimeClassRegistrar(&g_miniFrame), platform::RuntimeClassRegistrar(&g_multiMiniFrame),
    platform::RuntimeClassRegistrar(&g_baseTabbedBar), platform::RuntimeClassRegistrar(&g_tabbedBar)};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    docklayoutfuzz::LoadLayoutValue(data, size);
    return 0;
}
