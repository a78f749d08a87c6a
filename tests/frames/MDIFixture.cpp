/*
 * Routes ID_MDI_FILE_NEW to CWinApp::OnFileNew, which works from the application's document
 * templates.
 */
#include "tests/frames/MDIFixture.h"

namespace framestest {

BEGIN_MESSAGE_MAP(CMDITestApp, CWinApp)
ON_COMMAND(ID_MDI_FILE_NEW, &CWinApp::OnFileNew)
END_MESSAGE_MAP()

} // namespace framestest
