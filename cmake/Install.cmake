# What `cmake --install` puts under the prefix: the program in bin/, the SMB helper where the program
# looks for it (libexec/orvane/), and what a desktop needs to offer it in its menus: the desktop
# entry and the program's icon in the sizes of the icon file, in the hicolor theme.
include(GNUInstallDirs)

install(TARGETS orvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS orvane-smb-helper RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/orvane)
install(FILES ${PROJECT_SOURCE_DIR}/res/desktop/orvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

set(ORVANE_ICON_THEME ${PROJECT_BINARY_DIR}/icons/hicolor)
add_custom_command(
    OUTPUT ${ORVANE_ICON_THEME}/32x32/apps/orvane.png
    COMMAND orvane_iconpng ${PROJECT_SOURCE_DIR}/res/app.ico ${ORVANE_ICON_THEME} orvane
    DEPENDS orvane_iconpng ${PROJECT_SOURCE_DIR}/res/app.ico
    COMMENT "Writing the program's icon into the icon theme's sizes"
    VERBATIM)
add_custom_target(orvane_theme_icons ALL DEPENDS ${ORVANE_ICON_THEME}/32x32/apps/orvane.png)
install(DIRECTORY ${ORVANE_ICON_THEME} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
