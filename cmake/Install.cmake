# Installing the game: `cmake --install <build tree> --prefix <prefix>` puts
# the program in bin/, its generated assets in share/salon/assets, and the
# desktop entry, the hicolor icons, the AppStream metainfo with its
# screenshots, the manual page and the licence where the desktop looks for
# them. The program finds its assets from its own location.
#
# Two install components split the Debian package the way packagers split
# games: `game` (the program, its menu entry, icons and manual) and `data`
# (the generated art and sound, the same on every architecture).
# `cpack -G DEB` in a release tree makes salon_<v>_<arch>.deb and
# salon-data_<v>_all.deb (scripts/package.sh configures Debian's games/
# folder for the program first); the `uninstall` target removes what an
# install wrote.
include(GNUInstallDirs)

set(SALON_APP_ID "org.beautysalon.salon")
set(SALON_RELEASE_DATE "2027-01-04")
# Placeholders until the studio's site is up: the metainfo names its pages.
set(SALON_HOMEPAGE "https://beautysalon.example.org")
set(SALON_BUGTRACKER "https://beautysalon.example.org/bugs")
# The sizes the asset generator draws the icon in (tools/assetgen/art/AppIcon.h).
set(SALON_ICON_SIZES 16 22 24 32 48 64 128 256 512)
# What the software centre shows, in its order: name, then caption.
set(SALON_SCREENSHOTS
    "home|Choose one of four girls"
    "spa|A face mask and a bath at the spa"
    "made-up|Makeup, hair and jewellery"
    "man-dressed|A partner to dress from the carousel"
    "show-both|The show stage, ready for the photo")

file(RELATIVE_PATH SALON_INSTALLED_ASSETS "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_DATADIR}/salon/assets")
target_compile_definitions(salon PRIVATE
  SALON_VERSION="${PROJECT_VERSION}"
  SALON_APP_ID="${SALON_APP_ID}"
  SALON_INSTALLED_ASSETS="${SALON_INSTALLED_ASSETS}")

install(TARGETS salon RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
install(DIRECTORY ${SALON_ASSETS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/salon/assets COMPONENT data)

foreach(size ${SALON_ICON_SIZES})
  install(FILES ${SALON_ASSETS_DIR}/icons/salon-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${SALON_APP_ID}.png COMPONENT game)
endforeach()

# --- Screenshots ---
# The game takes its own screenshots: the pinned play-through on the iphone5
# class, with a screenshot wherever the script writes a tree.
set(SALON_PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)
set(SALON_SCREENSHOT_DIR ${SALON_PACKAGING_DIR}/screenshots)
set(SALON_SCREENSHOT_FILES "")
set(SALON_METAINFO_SCREENSHOTS "")
set(first TRUE)
foreach(entry ${SALON_SCREENSHOTS})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 caption)
  list(APPEND SALON_SCREENSHOT_FILES ${SALON_SCREENSHOT_DIR}/${name}.png)
  if(first)
    set(kind " type=\"default\"")
    set(first FALSE)
  else()
    set(kind "")
  endif()
  string(APPEND SALON_METAINFO_SCREENSHOTS
    "    <screenshot${kind}>\n"
    "      <caption>${caption}</caption>\n"
    "      <image type=\"source\" width=\"640\" height=\"1136\">"
    "${SALON_HOMEPAGE}/screenshots/${PROJECT_VERSION}/${name}.png</image>\n"
    "    </screenshot>\n")
endforeach()
# Only a tree that makes its own assets takes them: the sanitizer tree
# borrows the release tree's assets and installs nothing.
if(SALON_ASSETS_DIR STREQUAL "${CMAKE_BINARY_DIR}/assets")
  add_custom_command(
    OUTPUT ${SALON_SCREENSHOT_FILES}
    COMMAND ${CMAKE_COMMAND} -DSALON=$<TARGET_FILE:salon> -DASSETS=${SALON_ASSETS_DIR}
            -DSCRIPT=${PROJECT_SOURCE_DIR}/tests/e2e/scripts/whole_game_iphone5.txt
            -DOUT=${SALON_SCREENSHOT_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/Screenshots.cmake
    DEPENDS salon ${PROJECT_SOURCE_DIR}/tests/e2e/scripts/whole_game_iphone5.txt
            ${PROJECT_SOURCE_DIR}/cmake/Screenshots.cmake
    COMMENT "Taking the software centre's screenshots"
    VERBATIM)
  add_custom_target(screenshots ALL DEPENDS ${SALON_SCREENSHOT_FILES})
  if(TARGET assets)
    add_dependencies(screenshots assets)
  endif()
  install(FILES ${SALON_SCREENSHOT_FILES}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/salon/screenshots COMPONENT data)
endif()

# --- Metainfo, menu entry, manual, licence ---
configure_file(${PROJECT_SOURCE_DIR}/packaging/salon.metainfo.xml.in
               ${SALON_PACKAGING_DIR}/${SALON_APP_ID}.metainfo.xml @ONLY)
install(FILES ${SALON_PACKAGING_DIR}/${SALON_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)

# The menu entry starts the program by its bare name, as the desktop's other
# games do: bin/ of the prefix is on the user's PATH.
configure_file(${PROJECT_SOURCE_DIR}/packaging/salon.desktop.in
               ${SALON_PACKAGING_DIR}/${SALON_APP_ID}.desktop @ONLY)
install(FILES ${SALON_PACKAGING_DIR}/${SALON_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)

add_custom_command(
  OUTPUT ${SALON_PACKAGING_DIR}/salon.6.gz
  COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/packaging/salon.6 > ${SALON_PACKAGING_DIR}/salon.6.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/salon.6
  VERBATIM)
add_custom_target(manual ALL DEPENDS ${SALON_PACKAGING_DIR}/salon.6.gz)
install(FILES ${SALON_PACKAGING_DIR}/salon.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)

# Debian wants the licence as doc/<package>/copyright and a compressed
# changelog in each package; an install by hand gets the same files.
foreach(package salon salon-data)
  if(package STREQUAL "salon")
    set(component game)
  else()
    set(component data)
  endif()
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
  install(FILES ${SALON_PACKAGING_DIR}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()
add_custom_command(
  OUTPUT ${SALON_PACKAGING_DIR}/changelog.gz
  COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${SALON_PACKAGING_DIR}/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(changelog ALL DEPENDS ${SALON_PACKAGING_DIR}/changelog.gz)

# --- Uninstall ---
# Reads the manifest of the last install line by line, so names with spaces
# are removed too, then the folders the install made that are left empty.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
          -P ${PROJECT_SOURCE_DIR}/cmake/Uninstall.cmake
  VERBATIM)

# --- Debian package ---
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "salon")
set(CPACK_PACKAGE_VENDOR "The Beauty Salon team")
set(CPACK_PACKAGE_CONTACT "The Beauty Salon team <team@beautysalon.example.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game data)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${SALON_HOMEPAGE})
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_GAME_PACKAGE_NAME "salon")
set(CPACK_DEBIAN_GAME_PACKAGE_SHLIBDEPS ON)
# Found at run time, not linked: the rounded font and the desktop's opener.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "fonts-quicksand, xdg-utils")
set(CPACK_DEBIAN_DATA_PACKAGE_NAME "salon-data")
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE "all")
set(CPACK_DEBIAN_DATA_PACKAGE_SECTION "games")
set(CPACK_COMPONENT_GAME_DEPENDS data)
# The first line of each package's description is the summary.
set(CPACK_DEBIAN_GAME_DESCRIPTION "children's beauty-salon game
Pick one of four girls and take her around the salon on the map: a spa,
a makeup station, a dress-up room and a carousel of gentlemen to dress as
her partner, then take her photo on the show stage. Played by tapping and
dragging; there is nothing to read.")
set(CPACK_DEBIAN_DATA_DESCRIPTION "children's beauty-salon game - art and sound
The pictures, sounds and particle files of the Beauty Salon game.")
include(CPack)
