# Runs inside `cmake --install`; the TAIGUS_* values come from packaging/CMakeLists.txt.
# Mirrors GNUInstallDirs' CMAKE_INSTALL_FULL_* for the prefix in force now.
foreach(kind IN ITEMS BINDIR DATADIR)
    set(dir "${TAIGUS_RELATIVE_${kind}}")
    if(NOT IS_ABSOLUTE "${dir}")
        set(dir "${CMAKE_INSTALL_PREFIX}/${dir}")
    endif()
    set(TAIGUS_FULL_${kind} "${dir}")
endforeach()

set(TAIGUS_BINDIR "${TAIGUS_FULL_BINDIR}")
set(TAIGUS_DEMO_DIR "${TAIGUS_FULL_DATADIR}/${TAIGUS_DEMO_SUBDIR}")
# One staging folder per destination, so installs run side by side (CTest
# packs a .deb while it installs elsewhere) never share a file.
string(MD5 destination "$ENV{DESTDIR}|${CMAKE_INSTALL_PREFIX}")
set(staged "${TAIGUS_DESKTOP_STAGING}/${destination}/${TAIGUS_APP_ID}.desktop")
configure_file("${TAIGUS_DESKTOP_TEMPLATE}" "${staged}" @ONLY)
file(INSTALL DESTINATION "${TAIGUS_FULL_DATADIR}/applications" TYPE FILE FILES "${staged}")
