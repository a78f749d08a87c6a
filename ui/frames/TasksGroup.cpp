#include "ui/frames/TasksGroup.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Image.h"
#include "platform/user/WinUser.h"
#include "ui/frames/Task.h"

CQXVPTasksGroup::CQXVPTasksGroup(LPCTSTR lpszName, BOOL bBottomLocation, BOOL bIsSpecial, BOOL bIsCollapsed,
                                 CQXVPTasksPanePage* pPage, HICON hIcon)
    : m_pPage(pPage), m_strName(lpszName), m_bIsBottom(bBottomLocation), m_bIsSpecial(bIsSpecial),
      m_bIsCollapsed(bIsCollapsed), m_hIcon(hIcon) {
    if (hIcon == nullptr)
        return;
    // The caption lines its text up after the icon, so the icon's size is read once here from its
    // colour bitmap; both bitmaps of the icon information belong to us and go again.
    ICONINFO info{};
    if (!::GetIconInfo(hIcon, &info))
        return;
    BITMAP bitmap{};
    if (info.hbmColor != nullptr && ::GetObject(info.hbmColor, sizeof(bitmap), &bitmap) != 0)
        m_sizeIcon = CSize(bitmap.bmWidth, bitmap.bmHeight);
    if (info.hbmColor != nullptr)
        ::DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr)
        ::DeleteObject(info.hbmMask);
}

CQXVPTasksGroup::~CQXVPTasksGroup() = default;

int CQXVPTasksGroup::AddTask(std::unique_ptr<CQXVPTask> pTask) {
    m_lstTasks.push_back(std::move(pTask));
    return static_cast<int>(m_lstTasks.size()) - 1;
}
