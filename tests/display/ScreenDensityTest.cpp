// The desktop's density as the program reads it: a settings manager's blob in either byte order,
// cut anywhere, the resource database's text, the program's override, the scales it snaps to, the
// order the sources count in, and all of it read from an X server of the test's own.

#include "platform/display/ScreenDensity.h"
#include "tests/display/XSettingsBlob.h"
#include "tests/support/xvfb/XvfbServer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// X11's macros (None, Bool) come after the headers they would break.
#include "platform/display/X11Density.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

using displaytest::Blob;
using displaytest::Setting;
using platform::display::DensitySources;
using platform::display::ScaleOf;
using platform::display::SnapScale;

// Xft/DPI holds 1024ths of a dot per inch: 147456 / 1024 = 144. It stands behind a string, an
// integer and a colour, so a reader has to step over each kind by its own size to reach it. The
// cut test below counts back over Xft/Antialias, so that entry has to stay last.
const std::vector<Setting> kDesktopSettings = {
    {"Net/ThemeName", Setting::String, 0, "Adwaita"}, {"Gtk/CursorThemeSize", Setting::Integer, 48, ""},
    {"Gtk/ColorScheme", Setting::Color, 0, ""},       {"Xft/DPI", Setting::Integer, 147456, ""}, // 144 dpi
    {"Xft/Antialias", Setting::Integer, 1, ""},
};

TEST(ScreenDensityTest, SettingsBlobGivesXftDpiInEitherByteOrderPastOtherKindsOfSetting) {
    for (bool msbFirst : {false, true}) {
        SCOPED_TRACE(msbFirst ? "most significant byte first" : "least significant byte first");
        EXPECT_EQ(platform::display::XSettingsDpi(Blob(msbFirst).Of(kDesktopSettings)), 144.0);
        // A blob whose only setting is the density: 98304 / 1024 = 96.
        EXPECT_EQ(
            platform::display::XSettingsDpi(Blob(msbFirst).Of({{"Xft/DPI", Setting::Integer, 98304, ""}})),
            96.0);
    }
}

TEST(ScreenDensityTest, SettingsBlobWithoutAPositiveXftDpiGivesNone) {
    // Near misses: no settings, the name as another setting's value, a negative and a zero
    // density, a name one letter longer whose value would give 192, and the right name with a
    // string instead of an integer.
    const std::vector<std::vector<Setting>> cases = {
        {},
        {{"Net/ThemeName", Setting::String, 0, "Xft/DPI"}},
        {{"Xft/DPI", Setting::Integer, -1, ""}},
        {{"Xft/DPI", Setting::Integer, 0, ""}},
        {{"Xft/DPIX", Setting::Integer, 196608, ""}},
        {{"Xft/DPI", Setting::String, 0, "192"}},
    };
    for (const auto& settings : cases) {
        EXPECT_EQ(platform::display::XSettingsDpi(Blob(false).Of(settings)), std::nullopt)
            << settings.size() << " settings";
    }
}

TEST(ScreenDensityTest, SettingsBlobCutShortAnywhereBeforeItsDpiGivesNone) {
    const std::vector<unsigned char> whole = Blob(true).Of(kDesktopSettings);
    // The DPI's value ends where the last setting begins: its type, name (16 bytes padded), change and value.
    const std::size_t dpiEnd = whole.size() - 4 - 16 - 4 - 4;
    // Cut exactly here the blob still gives 144, although its header counts a fifth setting that
    // is now gone. This also proves dpiEnd right, so the loop below stops one byte short of a
    // complete value.
    EXPECT_EQ(platform::display::XSettingsDpi({whole.data(), dpiEnd}), 144.0);
    for (std::size_t length = 0; length < dpiEnd; ++length) {
        std::vector<unsigned char> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_EQ(platform::display::XSettingsDpi(cut), std::nullopt) << "cut at " << length;
    }
    std::vector<unsigned char> badOrder = whole;
    // The first byte names the byte order, 0 for least and 1 for most significant first; 2 is
    // neither.
    badOrder[0] = 2;
    EXPECT_EQ(platform::display::XSettingsDpi(badOrder), std::nullopt);
    // Read once intact, so that the failure after the change can come only from the string's
    // length.
    std::vector<unsigned char> hugeString = Blob(false).Of(
        {{"Net/ThemeName", Setting::String, 0, "x"}, {"Xft/DPI", Setting::Integer, 147456, ""}});
    EXPECT_EQ(platform::display::XSettingsDpi(hugeString), 144.0);
    // The string's length (after the header, the setting's type and name and its change), far past the end.
    for (std::size_t at = 12 + 4 + 16 + 4; at < 12 + 4 + 16 + 8; ++at)
        hugeString[at] = 0xFF;
    // The length is now 0xFFFFFFFF. Rounded up to a multiple of four in 32 bits it would wrap to 0
    // and seem to fit, so the bound has to hold before any such wrap.
    EXPECT_EQ(platform::display::XSettingsDpi(hugeString), std::nullopt);
}

TEST(ScreenDensityTest, ResourceDatabaseGivesItsXftDpi) {
    // The name has to match whole, blanks around the colon and a carriage return are allowed, and
    // the last of two entries wins. Anything after the number, as in "192 dpi", voids the value.
    struct Case {
        const char* resources;
        std::optional<double> dpi;
    } const cases[] = {
        {"Xft.dpi:\t192\n", 192.0},
        {"Xcursor.size:\t48\nXft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 144.0},
        {"Xft.dpi: 120.0", 120.0},
        {"Xft.dpi :\t96\r\n", 96.0},
        {"Xft.dpi:\t96\nXft.dpi:\t192\n", 192.0},
        {"", std::nullopt},
        {"Xft.dpi", std::nullopt},
        {"Xft.dpi:\tlarge\n", std::nullopt},
        {"Xft.dpi:\t0\n", std::nullopt},
        {"Xft.dpi:\t-96\n", std::nullopt},
        {"Xft.dpi:\t192 dpi\n", std::nullopt},
        {"Other.Xft.dpi:\t192\n", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::display::ResourceDpi(c.resources), c.dpi) << c.resources;
    }
}

TEST(ScreenDensityTest, ScalesSnapToTheNearestTheProgramDrawsAt) {
    // Quarters are the scale times four, and the results are 4, 5, 6, 7, 8, 10 and 12. There is no
    // 2.25, so 2.2 falls to 2 and 2.3 rises to 2.5. A tie goes to the smaller: 1.125 gives 4 and
    // 2.75 gives 10. Values below 1 or above 3 take the nearest end.
    struct Case {
        double scale;
        int quarters;
    } const cases[] = {
        {1, 4},    {0.5, 4},   {-3, 4},   {1.1, 4}, {1.125, 4}, {1.2, 5},  {1.25, 5},
        {1.5, 6},  {1.6, 6},   {1.75, 7}, {2, 8},   {2.125, 8}, {2.2, 8},  {2.3, 10},
        {2.5, 10}, {2.75, 10}, {2.8, 12}, {3, 12},  {4, 12},    {100, 12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SnapScale(c.scale).Quarters(), c.quarters) << c.scale;
    }
}

TEST(ScreenDensityTest, OverrideComesFirstThenTheSettingsManagerThenTheResourceThen96) {
    // The override is a scale, the other two are densities divided by 96: 144 / 96 = 1.5, or 6
    // quarters. An override of 1.0 still counts as given and beats both.
    struct Case {
        DensitySources sources;
        int quarters;
    } const cases[] = {
        {{}, 4},
        {{std::nullopt, std::nullopt, 192.0}, 8},
        {{std::nullopt, 144.0, 192.0}, 6},
        {{2.5, 144.0, 192.0}, 10},
        {{1.0, 144.0, 192.0}, 4},
        {{std::nullopt, 120.0, std::nullopt}, 5},
        {{3.0, std::nullopt, std::nullopt}, 12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScaleOf(c.sources).Quarters(), c.quarters);
    }
    EXPECT_EQ(platform::display::OverrideScale("1.5"), 1.5);
    EXPECT_EQ(platform::display::OverrideScale("2"), 2.0);
    EXPECT_EQ(platform::display::OverrideScale(""), std::nullopt);
    EXPECT_EQ(platform::display::OverrideScale("two"), std::nullopt);
    EXPECT_EQ(platform::display::OverrideScale("0"), std::nullopt);
}

// The sources as an X server of the test's own holds them: a resource database on the root window
// and a settings manager's window owning the screen's selection.
TEST(ScreenDensityTest, ReadsTheDesktopsSourcesFromTheServer) {
    if (displaytest::XvfbServer::Binary().empty()) {
        GTEST_SKIP() << "Xvfb is not installed; the density on a server is not tested";
    }
    displaytest::XvfbServer server;
    ASSERT_EQ(server.Failure(), "");
    ::Display* x = XOpenDisplay(server.Name().c_str());
    ASSERT_NE(x, nullptr);
    const char* savedOverride = std::getenv("ORVANE_SCALE");
    // The text is copied because changing the environment may invalidate what getenv returned; the
    // pointer itself serves later only to tell whether the variable was set.
    const std::string kept = savedOverride ? savedOverride : "";
    // A set override would hide the server's sources. Only EXPECTs follow until it is restored,
    // since a failing ASSERT would return early and leave it changed.
    unsetenv("ORVANE_SCALE");

    const ::Window root = DefaultRootWindow(x);
    EXPECT_EQ(ScaleOf(platform::display::ReadDesktopDensity(x, 0)).Quarters(), 4);

    const std::string resources = "Xcursor.size:\t48\nXft.dpi:\t192\n";
    XChangeProperty(x, root, XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(resources.data()),
                    static_cast<int>(resources.size()));
    XSync(x, False);
    DensitySources read = platform::display::ReadDesktopDensity(x, 0);
    // Xlib's own copy of the resource text dates from the opening of x, before this change, so 192
    // needs a fresh read of the root's property.
    EXPECT_EQ(read.resourceDpi, 192.0);
    EXPECT_EQ(read.settingsDpi, std::nullopt);
    EXPECT_EQ(ScaleOf(read).Quarters(), 8);

    // Never mapped: the window serves only to carry the property and own the selection.
    const ::Window manager = XCreateSimpleWindow(x, root, 0, 0, 1, 1, 0, 0, 0);
    const Atom settings = XInternAtom(x, "_XSETTINGS_SETTINGS", False);
    const std::vector<unsigned char> blob = Blob(false).Of(kDesktopSettings);
    XChangeProperty(x, manager, settings, settings, 8, PropModeReplace, blob.data(),
                    static_cast<int>(blob.size()));
    // The 0 ending the selection's name is the screen number, the same one passed to
    // ReadDesktopDensity.
    XSetSelectionOwner(x, XInternAtom(x, "_XSETTINGS_S0", False), manager, CurrentTime);
    XSync(x, False);
    read = platform::display::ReadDesktopDensity(x, 0);
    EXPECT_EQ(read.settingsDpi, 144.0);
    // The resource still says 192, which would give 8; the manager's 144 wins with 6.
    EXPECT_EQ(ScaleOf(read).Quarters(), 6);

    setenv("ORVANE_SCALE", "1.75", 1);
    EXPECT_EQ(ScaleOf(platform::display::ReadDesktopDensity(x, 0)).Quarters(), 7);
    if (savedOverride)
        setenv("ORVANE_SCALE", kept.c_str(), 1);
    else
        unsetenv("ORVANE_SCALE");
    // Closed while the server still runs, as the server object ends only with the scope.
    XCloseDisplay(x);
}

} // namespace
