#pragma once
// CQXVPTasksGroup: a group of tasks on a page of a tasks pane: a caption row that collapses and
// expands the group with a click, and the task area under it. The layout of the pane sets the two
// rectangles; the group owns its tasks and deletes them with itself. The icon is the caller's: the
// group never destroys it.

#include "platform/base/ObList.h"
#include "platform/base/Object.h"
#include "platform/base/Rect.h"
#include "platform/base/Size.h"
#include "platform/base/String.h"
#include "ui/foundation/LookSubjects.h"
#include "ui/foundation/PointerView.h"

#include <memory>
#include <vector>

class CQXVPTask;
class CQXVPTasksPanePage;

class CQXVPTasksGroup : public CObject, public CQXVPTasksGroupSubject {
public:
    QXVTasksGroupFacts GetTasksGroupFacts() const override;

    CQXVPTasksGroup(LPCTSTR lpszName, BOOL bBottomLocation, BOOL bIsSpecial, BOOL bIsCollapsed,
                    CQXVPTasksPanePage* pPage, HICON hIcon);
    ~CQXVPTasksGroup() override;
    CQXVPTasksGroup(const CQXVPTasksGroup&) = delete;
    CQXVPTasksGroup& operator=(const CQXVPTasksGroup&) = delete;

    // The tasks in display order.
    QXVPointerView<CQXVPTask> Tasks() const { return QXVPointerView<CQXVPTask>(m_lstTasks); }
    // The task goes last; its index.
    int AddTask(std::unique_ptr<CQXVPTask> pTask);

    CQXVPTasksPanePage* m_pPage;
    // An empty name has no caption row, and such a group is never collapsed.
    CString m_strName;
    BOOL m_bIsBottom;
    BOOL m_bIsSpecial;
    CRect m_rect;      // the caption row
    CRect m_rectGroup; // the task area
    BOOL m_bIsCollapsed;
    HICON m_hIcon;
    CSize m_sizeIcon;
    COLORREF m_clrText = static_cast<COLORREF>(-1);
    COLORREF m_clrTextHot = static_cast<COLORREF>(-1);

private:
    std::vector<std::unique_ptr<CQXVPTask>> m_lstTasks;
};
