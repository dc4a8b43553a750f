# Installing the game: `cmake --install <build tree> --prefix <prefix>` puts
# the program in bin/, its generated assets in share/salon/assets, and the
# desktop entry, the hicolor icons and the AppStream metainfo where the
# desktop looks for them. The program finds its assets from its own location.
include(GNUInstallDirs)

set(SALON_APP_ID "org.beautysalon.Salon")
set(SALON_RELEASE_DATE "2026-12-24")
# The sizes the asset generator draws the icon in (tools/assetgen/art/AppIcon.h).
set(SALON_ICON_SIZES 16 22 24 32 48 64 128 256 512)

file(RELATIVE_PATH SALON_INSTALLED_ASSETS "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_DATADIR}/salon/assets")
target_compile_definitions(salon PRIVATE
  SALON_VERSION="${PROJECT_VERSION}"
  SALON_APP_ID="${SALON_APP_ID}"
  SALON_INSTALLED_ASSETS="${SALON_INSTALLED_ASSETS}")

install(TARGETS salon RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${SALON_ASSETS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/salon/assets)

foreach(size ${SALON_ICON_SIZES})
  install(FILES ${SALON_ASSETS_DIR}/icons/salon-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${SALON_APP_ID}.png)
endforeach()

set(SALON_PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)
configure_file(${PROJECT_SOURCE_DIR}/packaging/salon.metainfo.xml.in
               ${SALON_PACKAGING_DIR}/${SALON_APP_ID}.metainfo.xml @ONLY)
install(FILES ${SALON_PACKAGING_DIR}/${SALON_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The desktop entry starts the program by its full path, which is known only
# when installing (`--prefix` may differ from the configured prefix).
install(CODE "
  set(SALON_EXEC \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/salon\")
  set(SALON_APP_ID \"${SALON_APP_ID}\")
  configure_file(\"${PROJECT_SOURCE_DIR}/packaging/salon.desktop.in\"
                 \"${SALON_PACKAGING_DIR}/${SALON_APP_ID}.desktop\" @ONLY)
")
install(FILES ${SALON_PACKAGING_DIR}/${SALON_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
