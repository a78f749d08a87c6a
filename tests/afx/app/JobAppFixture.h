#pragma once
// Runs the test application as its main would, with a scripted user working it from inside its
// message loop. The program's message boxes are shown as modal "#32770" dialogs with their
// buttons, which the scripted user answers as it answers any modal dialog.

#include "tests/afx/app/JobApp.h"
#include "tests/afx/app/JobDoc.h"
#include "tests/afx/app/JobView.h"
#include "tests/support/TempDir.h"

#include "platform/afx/ScriptedUser.h"
#include "platform/controls/MessageBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class JobAppFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // RunApplication with the script run once the loop has started; the program's exit code. A
    // script that leaves the program running has its main window destroyed after it.
    int RunProgram(std::function<void()> script);

    HWND Main() const { return theApp.m_pMainWnd->m_hWnd; }
    CJobDoc* Doc() const;
    CJobView* View() const;
    static CString Text(HWND window, int id);

    platform::afx::ScriptedUser user;
    // The texts of the message boxes shown, in order.
    std::vector<std::wstring> boxes;

private:
    testsupport::TempDir m_registry;
    platform::controls::MessageBoxHook m_previousHook;
};
