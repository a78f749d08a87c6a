/*
 * Keeps the table that turns names in resource files into numbers. The constructor fills it with
 * the platform's constants, some words of resource files and the function keys; ReadHeader then
 * adds the #define lines of a header, and Find looks names up. A header is read from top to
 * bottom, and a #define may refer to another name only if that name is already in the table, so
 * the order of lines and of headers matters. Lines that do not boil down to one number or one
 * known name are passed over without an error, because a header may hold other C++ code as well.
 */
#include "Symbols.h"

#include "Lexer.h"

#include "platform/controls/CommCtrl.h"
#include "platform/controls/ListBoxApi.h"
#include "platform/user/WinUser.h"

#include <fstream>
#include <span>
#include <sstream>
#include <utility>

namespace rescomp {
namespace {

// A name with its value. 64 bits hold an unsigned 32-bit style with its top bit set as well as the
// -1 of IDC_STATIC.
struct Builtin {
    const char* name;
    std::int64_t value;
};

// The names a resource file may use that the platform's headers define, with the values they give
// them, so that the two can never disagree.
// clang-format off
#define PLATFORM(name) Builtin{#name, name}
// PLATFORM(WS_CHILD) becomes {"WS_CHILD", WS_CHILD}. The # operator takes its argument unexpanded,
// so the text stays the name even where the constant is itself a macro. A name that the included
// headers do not define stops the build of this tool.
constexpr Builtin kPlatform[] = {
    PLATFORM(WS_OVERLAPPED), PLATFORM(WS_POPUP), PLATFORM(WS_CHILD), PLATFORM(WS_MINIMIZE),
    PLATFORM(WS_VISIBLE), PLATFORM(WS_DISABLED), PLATFORM(WS_CLIPSIBLINGS), PLATFORM(WS_CLIPCHILDREN),
    PLATFORM(WS_MAXIMIZE), PLATFORM(WS_CAPTION), PLATFORM(WS_BORDER), PLATFORM(WS_DLGFRAME),
    PLATFORM(WS_VSCROLL), PLATFORM(WS_HSCROLL), PLATFORM(WS_SYSMENU), PLATFORM(WS_THICKFRAME),
    PLATFORM(WS_GROUP), PLATFORM(WS_TABSTOP), PLATFORM(WS_MINIMIZEBOX), PLATFORM(WS_MAXIMIZEBOX),
    PLATFORM(WS_SIZEBOX), PLATFORM(WS_OVERLAPPEDWINDOW), PLATFORM(WS_POPUPWINDOW),
    PLATFORM(WS_EX_DLGMODALFRAME), PLATFORM(WS_EX_NOPARENTNOTIFY), PLATFORM(WS_EX_TOPMOST),
    PLATFORM(WS_EX_ACCEPTFILES), PLATFORM(WS_EX_TRANSPARENT), PLATFORM(WS_EX_TOOLWINDOW),
    PLATFORM(WS_EX_WINDOWEDGE), PLATFORM(WS_EX_CLIENTEDGE), PLATFORM(WS_EX_CONTEXTHELP),
    PLATFORM(WS_EX_RIGHT), PLATFORM(WS_EX_RTLREADING), PLATFORM(WS_EX_LEFTSCROLLBAR),
    PLATFORM(WS_EX_CONTROLPARENT), PLATFORM(WS_EX_STATICEDGE), PLATFORM(WS_EX_APPWINDOW),
    PLATFORM(DS_ABSALIGN), PLATFORM(DS_SYSMODAL), PLATFORM(DS_3DLOOK), PLATFORM(DS_FIXEDSYS),
    PLATFORM(DS_NOFAILCREATE), PLATFORM(DS_LOCALEDIT), PLATFORM(DS_SETFONT), PLATFORM(DS_MODALFRAME),
    PLATFORM(DS_NOIDLEMSG), PLATFORM(DS_SETFOREGROUND), PLATFORM(DS_CONTROL), PLATFORM(DS_CENTER),
    PLATFORM(DS_CENTERMOUSE), PLATFORM(DS_CONTEXTHELP), PLATFORM(DS_SHELLFONT),
    PLATFORM(BS_PUSHBUTTON), PLATFORM(BS_DEFPUSHBUTTON), PLATFORM(BS_CHECKBOX), PLATFORM(BS_AUTOCHECKBOX),
    PLATFORM(BS_RADIOBUTTON), PLATFORM(BS_3STATE), PLATFORM(BS_AUTO3STATE), PLATFORM(BS_GROUPBOX),
    PLATFORM(BS_AUTORADIOBUTTON), PLATFORM(BS_OWNERDRAW), PLATFORM(BS_LEFTTEXT), PLATFORM(BS_ICON),
    PLATFORM(BS_BITMAP), PLATFORM(BS_LEFT), PLATFORM(BS_RIGHT), PLATFORM(BS_CENTER), PLATFORM(BS_TOP),
    PLATFORM(BS_BOTTOM), PLATFORM(BS_VCENTER), PLATFORM(BS_PUSHLIKE), PLATFORM(BS_MULTILINE),
    PLATFORM(BS_NOTIFY), PLATFORM(BS_FLAT),
    PLATFORM(ES_LEFT), PLATFORM(ES_CENTER), PLATFORM(ES_RIGHT), PLATFORM(ES_MULTILINE),
    PLATFORM(ES_UPPERCASE), PLATFORM(ES_LOWERCASE), PLATFORM(ES_PASSWORD), PLATFORM(ES_AUTOVSCROLL),
    PLATFORM(ES_AUTOHSCROLL), PLATFORM(ES_NOHIDESEL), PLATFORM(ES_OEMCONVERT), PLATFORM(ES_READONLY),
    PLATFORM(ES_WANTRETURN), PLATFORM(ES_NUMBER),
    PLATFORM(SS_LEFT), PLATFORM(SS_CENTER), PLATFORM(SS_RIGHT), PLATFORM(SS_ICON), PLATFORM(SS_BLACKRECT),
    PLATFORM(SS_GRAYRECT), PLATFORM(SS_WHITERECT), PLATFORM(SS_BLACKFRAME), PLATFORM(SS_GRAYFRAME),
    PLATFORM(SS_WHITEFRAME), PLATFORM(SS_SIMPLE), PLATFORM(SS_LEFTNOWORDWRAP), PLATFORM(SS_OWNERDRAW),
    PLATFORM(SS_BITMAP), PLATFORM(SS_ETCHEDHORZ), PLATFORM(SS_ETCHEDVERT), PLATFORM(SS_ETCHEDFRAME),
    PLATFORM(SS_NOPREFIX), PLATFORM(SS_NOTIFY), PLATFORM(SS_CENTERIMAGE), PLATFORM(SS_SUNKEN),
    PLATFORM(SS_ENDELLIPSIS), PLATFORM(SS_PATHELLIPSIS), PLATFORM(SS_WORDELLIPSIS),
    PLATFORM(CBS_SIMPLE), PLATFORM(CBS_DROPDOWN), PLATFORM(CBS_DROPDOWNLIST), PLATFORM(CBS_OWNERDRAWFIXED),
    PLATFORM(CBS_OWNERDRAWVARIABLE), PLATFORM(CBS_AUTOHSCROLL), PLATFORM(CBS_OEMCONVERT), PLATFORM(CBS_SORT),
    PLATFORM(CBS_HASSTRINGS), PLATFORM(CBS_NOINTEGRALHEIGHT), PLATFORM(CBS_DISABLENOSCROLL),
    PLATFORM(LBS_NOTIFY), PLATFORM(LBS_SORT), PLATFORM(LBS_NOREDRAW), PLATFORM(LBS_MULTIPLESEL),
    PLATFORM(LBS_OWNERDRAWFIXED), PLATFORM(LBS_OWNERDRAWVARIABLE), PLATFORM(LBS_HASSTRINGS),
    PLATFORM(LBS_USETABSTOPS), PLATFORM(LBS_NOINTEGRALHEIGHT), PLATFORM(LBS_MULTICOLUMN),
    PLATFORM(LBS_WANTKEYBOARDINPUT), PLATFORM(LBS_EXTENDEDSEL), PLATFORM(LBS_DISABLENOSCROLL),
    PLATFORM(LBS_NOSEL), PLATFORM(LBS_STANDARD),
    PLATFORM(LVS_ICON), PLATFORM(LVS_REPORT), PLATFORM(LVS_SMALLICON), PLATFORM(LVS_LIST),
    PLATFORM(LVS_SINGLESEL), PLATFORM(LVS_SHOWSELALWAYS), PLATFORM(LVS_SORTASCENDING),
    PLATFORM(LVS_SORTDESCENDING), PLATFORM(LVS_SHAREIMAGELISTS), PLATFORM(LVS_NOLABELWRAP),
    PLATFORM(LVS_AUTOARRANGE), PLATFORM(LVS_EDITLABELS), PLATFORM(LVS_NOSCROLL), PLATFORM(LVS_NOCOLUMNHEADER),
    PLATFORM(LVS_NOSORTHEADER),
    PLATFORM(TVS_HASBUTTONS), PLATFORM(TVS_HASLINES), PLATFORM(TVS_LINESATROOT), PLATFORM(TVS_EDITLABELS),
    PLATFORM(TVS_DISABLEDRAGDROP), PLATFORM(TVS_SHOWSELALWAYS),
    PLATFORM(IDOK), PLATFORM(IDCANCEL), PLATFORM(IDABORT), PLATFORM(IDRETRY), PLATFORM(IDIGNORE),
    PLATFORM(IDYES), PLATFORM(IDNO), PLATFORM(IDCLOSE), PLATFORM(IDHELP),
    PLATFORM(VK_BACK), PLATFORM(VK_TAB), PLATFORM(VK_RETURN), PLATFORM(VK_SHIFT), PLATFORM(VK_CONTROL),
    PLATFORM(VK_MENU), PLATFORM(VK_CAPITAL), PLATFORM(VK_ESCAPE), PLATFORM(VK_SPACE), PLATFORM(VK_PRIOR),
    PLATFORM(VK_NEXT), PLATFORM(VK_END), PLATFORM(VK_HOME), PLATFORM(VK_LEFT), PLATFORM(VK_UP),
    PLATFORM(VK_RIGHT), PLATFORM(VK_DOWN), PLATFORM(VK_INSERT), PLATFORM(VK_DELETE), PLATFORM(VK_MULTIPLY),
    PLATFORM(VK_ADD), PLATFORM(VK_SUBTRACT), PLATFORM(VK_NUMPAD0), PLATFORM(VK_NUMPAD1), PLATFORM(VK_NUMPAD2),
    PLATFORM(VK_NUMPAD3), PLATFORM(VK_NUMPAD4), PLATFORM(VK_NUMPAD5), PLATFORM(VK_NUMPAD6),
    PLATFORM(VK_NUMPAD7), PLATFORM(VK_NUMPAD8), PLATFORM(VK_NUMPAD9),
};
#undef PLATFORM
// clang-format on

// Words of resource files that no platform header defines.
constexpr Builtin kResourceWords[] = {
    {"IDC_STATIC", -1},        {"LANG_NEUTRAL", 0x00},       {"LANG_GERMAN", 0x07},
    {"LANG_ENGLISH", 0x09},    {"LANG_FRENCH", 0x0C},        {"SUBLANG_NEUTRAL", 0x00},
    {"SUBLANG_DEFAULT", 0x01}, {"SUBLANG_ENGLISH_US", 0x01}, {"SUBLANG_ENGLISH_UK", 0x02},
    {"SUBLANG_GERMAN", 0x01},  {"SUBLANG_FRENCH", 0x01},
};

// Carriage returns count as blanks because getline can leave one at the end of a line from a file
// with Windows line ends.
std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    // Text of blanks only has to return here, as substr would throw for a start of npos.
    if (first == std::string::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Cuts the line at the first comment mark of either kind and drops all that follows: "#define
// ID_OPEN 101 // open" becomes "#define ID_OPEN 101".
std::string StripComments(std::string s) {
    if (const auto slash = s.find("//"); slash != std::string::npos)
        s.erase(slash);
    if (const auto open = s.find("/*"); open != std::string::npos)
        s.erase(open);
    return Trim(s);
}

} // namespace

// emplace leaves an existing entry alone, so if a name stood in both tables the platform's value
// would win. For the function keys, n = 5 adds VK_F5 with the value VK_F1 + 4.
SymbolTable::SymbolTable() {
    for (const std::span<const Builtin> table :
         {std::span<const Builtin>(kPlatform), std::span<const Builtin>(kResourceWords)})
        for (const auto& [name, value] : table)
            m_values.emplace(name, value);
    // The function keys follow each other from F1.
    for (int n = 1; n <= 24; ++n)
        m_values.emplace("VK_F" + std::to_string(n), VK_F1 + n - 1);
}

// An unknown name gives an empty optional rather than 0, because 0 is a real value here, as for
// LANG_NEUTRAL.
std::optional<std::int64_t> SymbolTable::Find(const std::string& name) const {
    const auto it = m_values.find(name);
    if (it == m_values.end())
        return std::nullopt;
    return it->second;
}

// Takes #define lines of the form name and value, one line at a time. Conditionals are not
// evaluated, so a #define is read whichever branch it stands in.
void SymbolTable::ReadHeader(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        throw CompileError({path, 0}, "cannot read the header");
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Comments go before the line is split, so that a remark behind the value does not become
        // part of it.
        std::istringstream words(StripComments(line));
        std::string directive, name;
        // The first two words must be the directive and a name. Blank lines, other directives and
        // ordinary code drop out here.
        if (!(words >> directive >> name) || directive != "#define")
            continue;
        std::string value;
        // The rest of the line is the value, still with the blanks that separate it from the name.
        std::getline(words, value);
        value = Trim(value);
        // Removes nested outer parentheses, so ((101)) becomes 101 and (-1) becomes -1. The two
        // ends need not belong together: (A) | (B) turns into A) | (B, which Tokenize rejects, so
        // the line is skipped. The size test keeps front and back away from the empty string that
        // () leaves.
        while (value.size() >= 2 && value.front() == '(' && value.back() == ')')
            value = Trim(value.substr(1, value.size() - 2));
        // An include guard, for example, has a name but no value.
        if (value.empty())
            continue;
        const Location where{path, number};
        std::vector<Token> tokens;
        try {
            // Tokenize knows no operators but the bar, so a value such as ID_BASE + 1 throws at
            // the plus sign. In a header that is no mistake, so the error is dropped and reading
            // goes on.
            tokens = Tokenize(value, where);
        } catch (const CompileError&) {
            continue;
        }
        // Expressions are not worked out: A | B gives three tokens and is left undefined.
        if (tokens.size() != 1)
            continue;
        // A name takes the value it stands for at this point, so with ID_EXIT already 205,
        // "#define ID_LAST ID_EXIT" makes ID_LAST 205 too. A string, or a name not known yet,
        // defines nothing.
        if (tokens[0].kind == TokenKind::Number)
            Define(name, tokens[0].number);
        else if (tokens[0].kind == TokenKind::Word)
            if (const auto known = Find(tokens[0].word))
                Define(name, *known);
    }
}

} // namespace rescomp
