# What `cmake --install` puts where, and the Debian package CPack makes of it (scripts/package.sh).
#
# Every program and shared library built under src/ is installed, so a new program there ships
# without a rule of its own: programs in bin/, the project's shared libraries in a private folder
# lib/virelta-pro/ (nothing else on the system should link them), found through the run paths
# $ORIGIN/../lib/virelta-pro (programs) and $ORIGIN (libraries). Nothing points into the build tree.

set(VIRELTA_PRIVATE_LIBDIR lib/virelta-pro)
# Installing and packaging take what is built and never start a build of their own: the package
# test makes the package from the tree the other tests are running from.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

function(virelta_shipped_targets directory)
  get_property(targets DIRECTORY "${directory}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      set_property(GLOBAL APPEND PROPERTY VIRELTA_SHIPPED_PROGRAMS ${target})
    elseif(type STREQUAL "SHARED_LIBRARY")
      set_property(GLOBAL APPEND PROPERTY VIRELTA_SHIPPED_LIBRARIES ${target})
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY "${directory}" PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    virelta_shipped_targets("${subdirectory}")
  endforeach()
endfunction()

get_property(top_subdirectories DIRECTORY "${CMAKE_SOURCE_DIR}" PROPERTY SUBDIRECTORIES)
foreach(subdirectory IN LISTS top_subdirectories)
  if(subdirectory MATCHES "^${CMAKE_SOURCE_DIR}/src/")
    virelta_shipped_targets("${subdirectory}")
  endif()
endforeach()
get_property(shipped_programs GLOBAL PROPERTY VIRELTA_SHIPPED_PROGRAMS)
get_property(shipped_libraries GLOBAL PROPERTY VIRELTA_SHIPPED_LIBRARIES)

set_target_properties(${shipped_programs} PROPERTIES INSTALL_RPATH "$ORIGIN/../${VIRELTA_PRIVATE_LIBDIR}")
set_target_properties(${shipped_libraries} PROPERTIES INSTALL_RPATH "$ORIGIN")
# scripts/package.sh builds just these.
add_custom_target(virelta_shipped)
add_dependencies(virelta_shipped ${shipped_programs} ${shipped_libraries})
install(TARGETS ${shipped_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ${shipped_libraries} LIBRARY DESTINATION ${VIRELTA_PRIVATE_LIBDIR} NAMELINK_SKIP)

# The menu entry (it opens media files, "Open with"), its icon, and the software centre's listing.
install(FILES "${CMAKE_SOURCE_DIR}/packaging/virelta-pro.desktop" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${CMAKE_SOURCE_DIR}/src/app/resources/look/virelta-pro.svg"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The project's own site (the root project's HOMEPAGE_URL) is the one address the package and the
# listing give: its home page, the pictures it publishes from docs/screenshots, and the packagers'
# mailbox on its domain.
string(REGEX REPLACE "^https?://([^/]+).*$" "\\1" VIRELTA_HOMEPAGE_HOST "${PROJECT_HOMEPAGE_URL}")
set(VIRELTA_CONTACT_ADDRESS "packages@${VIRELTA_HOMEPAGE_HOST}")
configure_file("${CMAKE_SOURCE_DIR}/packaging/app.virelta.VireltaPro.metainfo.xml.in"
               "${CMAKE_BINARY_DIR}/packaging/app.virelta.VireltaPro.metainfo.xml" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/packaging/app.virelta.VireltaPro.metainfo.xml"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The Debian package: virelta-pro_{version}_{architecture}.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME virelta-pro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Virelta)
set(CPACK_PACKAGE_CONTACT "Virelta <${VIRELTA_CONTACT_ADDRESS}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "media workbench: convert, edit and download media files")
set(CPACK_PACKAGE_DESCRIPTION
    "Virelta Pro converts video and audio files with FFmpeg (quick presets, codec settings, a task queue), \
makes simple edits (trim, merge, speed, resize, rotate, flip) and downloads online videos with yt-dlp. \
The window is VireltaPro; virelta does the same from a terminal. Its interface speaks Korean, English and Japanese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
# Depends: what the programs and libraries link, as dpkg-shlibdeps finds it (Qt 6, QCoro, SQLite, …);
# the project's own libraries are found in the package itself.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# (dpkg-shlibdeps runs in the staging root, so the folder is given relative to it.)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "usr/${VIRELTA_PRIVATE_LIBDIR}")
# The programs find ffmpeg and yt-dlp at run time, and can install their own; the Korean interface
# needs a font with Hangul.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "ffmpeg, yt-dlp, fonts-noto-cjk")
set(CPACK_STRIP_FILES ON)
include(CPack)
