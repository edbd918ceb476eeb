# What `cmake --install` puts where, and the Debian package CPack makes of it.
# The program finds its side files in the working directory first, then in the data folder
# below, whose absolute path DataFiles.cpp is built with: a package must be configured with
# the prefix it installs to (-DCMAKE_INSTALL_PREFIX=/usr), which CPack then keeps.

set(MERIDANE_APP_ID org.example.meridane.Meridane)

install(TARGETS meridane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(meridane_data_files moon.txt sun.txt Meteor.txt y2k.txt mdhosts.txt meridane-help.html)
foreach(phase RANGE 7)
    list(APPEND meridane_data_files MOON${phase}.bmp MOON${phase}@2x.png)
endforeach()
list(TRANSFORM meridane_data_files PREPEND ${CMAKE_SOURCE_DIR}/data/)
install(FILES ${meridane_data_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/meridane)

install(FILES ${CMAKE_SOURCE_DIR}/packaging/${MERIDANE_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/packaging/${MERIDANE_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${MERIDANE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${MERIDANE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon under the desktop entry's id, so the menu, the dock and the software centre find it.
install(FILES ${CMAKE_SOURCE_DIR}/widgets/icons/meridane.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${MERIDANE_APP_ID}.svg)
foreach(size 16 22 24 32 48 64 128 256)
    install(FILES ${CMAKE_SOURCE_DIR}/widgets/icons/meridane-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${MERIDANE_APP_ID}.png)
endforeach()

# cpack -G DEB
set(CPACK_PACKAGE_NAME meridane)
set(CPACK_PACKAGE_VENDOR "The Meridane developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Clocks for several time zones, with a network time client")
set(CPACK_PACKAGE_DESCRIPTION
    "One window shows the local time in large digits and on an analog face, six\n"
    "clocks for zones of your choice, a month calendar, lunar, solar and meteor-shower\n"
    "notes, a stopwatch and a countdown. It keeps the PC clock right by asking a time\n"
    "server for the time with the Time Protocol (RFC 868), on demand, at start-up,\n"
    "hourly or daily.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_HOMEPAGE_URL https://meridane.example.org/)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Meridane developers <meridane@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The libraries come from dpkg-shlibdeps; what the program loads or reads by name does not:
# Qt's window-system plugins and the zone database.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, tzdata")
# The clocks' font is Arial; Liberation Sans has its metrics.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation")
include(CPack)
