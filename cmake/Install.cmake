# What `cmake --install` puts where (GNUInstallDirs): the game and its simulator in bin/, the assets in
# share/bubblebay/assets, the desktop entry, the icon at the sizes desktops look for (painted by the game's
# own art code while building), the AppStream metainfo and a man page for each program.
set(BB_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(BB_DIST_DIR "${CMAKE_SOURCE_DIR}/dist")
set(bb_out "${CMAKE_BINARY_DIR}/dist")
# The day this version was released (metainfo); a fixed date keeps the installed files the same on every build.
set(BB_RELEASE_DATE "2026-12-25")

install(TARGETS bubblebay bubblebay-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY "${BB_ASSETS_DIR}/" DESTINATION "${BB_INSTALL_ASSETS_DIR}")

configure_file("${BB_DIST_DIR}/bubblebay.desktop.in" "${bb_out}/${BB_APP_ID}.desktop" @ONLY)
configure_file("${BB_DIST_DIR}/bubblebay.metainfo.xml.in" "${bb_out}/${BB_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${bb_out}/${BB_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${bb_out}/${BB_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

set(bb_icons "")
foreach(size IN LISTS BB_ICON_SIZES)
    list(APPEND bb_icons "${bb_out}/icons/bubblebay-${size}.png")
    install(FILES "${bb_out}/icons/bubblebay-${size}.png"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps" RENAME "${BB_APP_ID}.png")
endforeach()
add_custom_command(OUTPUT ${bb_icons}
    COMMAND ${CMAKE_COMMAND} -E make_directory "${bb_out}/icons"
    COMMAND bubblebay-icon "${bb_out}/icons" ${BB_ICON_SIZES}
    DEPENDS bubblebay-icon
    COMMENT "Painting the game's icon")

# Man pages are installed compressed, as Debian wants them (gzip -n: the same bytes on every build).
find_program(BB_GZIP gzip REQUIRED)
set(bb_man_pages "")
foreach(page bubblebay.6 bubblebay-sim.6)
    set(gz "${bb_out}/man/${page}.gz")
    add_custom_command(OUTPUT "${gz}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${bb_out}/man"
        COMMAND ${BB_GZIP} -9 -n -c "${BB_DIST_DIR}/man/${page}" > "${gz}"
        DEPENDS "${BB_DIST_DIR}/man/${page}")
    list(APPEND bb_man_pages "${gz}")
    install(FILES "${gz}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
endforeach()
add_custom_target(bb_install_files ALL DEPENDS ${bb_icons} ${bb_man_pages})
