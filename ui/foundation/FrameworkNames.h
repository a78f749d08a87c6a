#pragma once
// Fixed texts of the framework: the key, section and value names its classes keep their state under
// in the registry, the font faces the global data looks for, and the separator of shortcut lists.
// Constant texts rather than constructed strings, so that none can be read before it is built.

// Sections and keys (joined to a path from BuildRegistryPath).
inline constexpr wchar_t QXVRegBaseControlBars[] = L"QXVPBaseControlBars";
inline constexpr wchar_t QXVRegControlBars[] = L"QXVControlBars"; // the docking wrapper's too
inline constexpr wchar_t QXVRegTasksPanes[] = L"QXVPTasksPanes";
inline constexpr wchar_t QXVRegToolBars[] = L"QXVToolBars"; // the command manager's too
inline constexpr wchar_t QXVRegMenuBar[] = L"QXVMenuBar";
inline constexpr wchar_t QXVRegTearOffBars[] = L"ControlBars-TearOff";
inline constexpr wchar_t QXVRegDockManagers[] = L"QXVPDockManagers";
inline constexpr wchar_t QXVRegContextMenuManager[] = L"QXVContextMenuManager";
inline constexpr wchar_t QXVRegUserToolsManager[] = L"QXVUserToolsManager";
inline constexpr wchar_t QXVRegOutlookBars[] = L"QXVPOutlookBars";
inline constexpr wchar_t QXVRegOutlookCustomPages[] = L"QXVPOutlookCustomPages";
inline constexpr wchar_t QXVRegAppBars[] = L"QXVPAppBars";
inline constexpr wchar_t QXVRegMDIClientArea[] = L"MDIClientArea";
inline constexpr wchar_t QXVRegKeyboardManager[] = L"QXVPKeyboardManager";
inline constexpr wchar_t QXVRegMouseManager[] = L"QXVMouseManager";
inline constexpr wchar_t QXVRegRebar[] = L"QXVRebar-%ld"; // formatted with the rebar's id

// The workspace's saved state, its version and the window placement.
inline constexpr wchar_t QXVRegControlBarsSection[] = L"\\ControlBars";
inline constexpr wchar_t QXVRegVersion[] = L"QXVControlBarVersion";
inline constexpr wchar_t QXVRegVersionMajor[] = L"Major";
inline constexpr wchar_t QXVRegVersionMinor[] = L"Minor";
inline constexpr wchar_t QXVRegWindowPlacement[] = L"WindowPlacement";
inline constexpr wchar_t QXVRegMainWindowRect[] = L"MainWindowRect";
inline constexpr wchar_t QXVRegFlags[] = L"Flags";
inline constexpr wchar_t QXVRegShowCmd[] = L"ShowCmd";

// Values of the managers and the rebar.
inline constexpr wchar_t QXVRegTools[] = L"Tools";
inline constexpr wchar_t QXVRegMouse[] = L"Mouse";
inline constexpr wchar_t QXVRegRebarBands[] = L"RBI";
inline constexpr wchar_t QXVRegRebarIDs[] = L"IDs";

// Font faces.
inline constexpr wchar_t QXVFontTahoma[] = L"Tahoma";
inline constexpr wchar_t QXVFontMSSansSerif[] = L"MS Sans Serif";
inline constexpr wchar_t QXVFontArial[] = L"Arial";
inline constexpr wchar_t QXVFontMarlett[] = L"Marlett";

// Joins the shortcuts of one command in the keyboard manager's lists.
inline constexpr wchar_t QXVShortcutSeparator[] = L"; ";
