# Installation and Debian packages: two packages, txp-admin (the console with
# its fonts, desktop entry, AppStream data, icons and manual page) and
# txp-server (the local server and its manual page), built by CPack from the
# components "admin" and "server". The manual pages and the icons are made at
# build time, so this needs help2man and a built txp_svg_raster.
include(GNUInstallDirs)

find_program(TXP_HELP2MAN help2man REQUIRED)
find_program(TXP_GZIP gzip REQUIRED)

set(TXP_APP_ID "com.tarvex.TxpAdmin")
set(TXP_PACKAGE_MAINTAINER "TXP Developers <developers@txp-admin.invalid>"
    CACHE STRING "Maintainer field of the Debian packages")
set(TXP_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(TXP_PACKAGE_OUT ${CMAKE_BINARY_DIR}/packaging)
# Dates in the changelog and metadata: SOURCE_DATE_EPOCH when given, so that
# two builds of one commit give the same files.
string(TIMESTAMP TXP_PACKAGE_DATE_RFC2822 "%a, %d %b %Y %H:%M:%S +0000" UTC)
string(TIMESTAMP TXP_PACKAGE_DATE "%Y-%m-%d" UTC)

# --- programs ---------------------------------------------------------------
install(TARGETS txp-admin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT admin)
install(TARGETS txp-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT server)

# --- fonts: the faces the console reads (see AppFonts), in the same layout as
# in the npm packages folder, under share/txp-admin/fonts -------------------
set(TXP_NPM ${PROJECT_SOURCE_DIR}/node_modules)
set(TXP_FONT_FACES
    @fontsource/poppins/files/poppins-latin-300-normal.woff2
    @fontsource/poppins/files/poppins-latin-400-normal.woff2
    @fontsource/poppins/files/poppins-latin-500-normal.woff2
    @fontsource/poppins/files/poppins-latin-600-normal.woff2
    @fontsource/poppins/files/poppins-latin-700-normal.woff2
    @fontsource/poppins/files/poppins-latin-800-normal.woff2
    @fontsource/raleway/files/raleway-latin-400-normal.woff2
    @fontsource/raleway/files/raleway-latin-600-normal.woff2
    @fontsource/raleway/files/raleway-latin-700-normal.woff2
    lineicons/assets/icon-fonts/fonts/Lineicons.ttf)
foreach(face ${TXP_FONT_FACES})
  if(NOT EXISTS ${TXP_NPM}/${face})
    message(FATAL_ERROR "Font face ${face} missing from ${TXP_NPM}: run scripts/setup.sh")
  endif()
  get_filename_component(face_dir ${face} DIRECTORY)
  install(FILES ${TXP_NPM}/${face} DESTINATION ${CMAKE_INSTALL_DATADIR}/txp-admin/fonts/${face_dir}
          COMPONENT admin)
endforeach()

# --- desktop entry, AppStream data, icons -----------------------------------
install(FILES ${TXP_PACKAGING_DIR}/${TXP_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT admin)
configure_file(${TXP_PACKAGING_DIR}/${TXP_APP_ID}.metainfo.xml ${TXP_PACKAGE_OUT}/${TXP_APP_ID}.metainfo.xml @ONLY)
install(FILES ${TXP_PACKAGE_OUT}/${TXP_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT admin)

set(TXP_LOGO ${PROJECT_SOURCE_DIR}/assets/images/logo/tarvex_logo.svg)
set(TXP_ICON_FILES)
foreach(size 16 24 32 48 64 128 256)
  set(icon ${TXP_PACKAGE_OUT}/icons/${size}x${size}/${TXP_APP_ID}.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TXP_PACKAGE_OUT}/icons/${size}x${size}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:txp_svg_raster> ${TXP_LOGO} ${icon} ${size} ${size}
    DEPENDS txp_svg_raster ${TXP_LOGO}
    COMMENT "Rendering the ${size}x${size} icon"
    VERBATIM)
  list(APPEND TXP_ICON_FILES ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT admin)
endforeach()
install(FILES ${TXP_LOGO} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${TXP_APP_ID}.svg COMPONENT admin)

# --- manual pages from --help and --version ---------------------------------
set(TXP_MAN_FILES)
foreach(entry "txp-admin|admin|administrators' console of the laboratory-referral platform"
              "txp-server|server|local stand-in for the platform and asset servers")
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 program)
  list(GET parts 1 component)
  list(GET parts 2 summary)
  set(page ${TXP_PACKAGE_OUT}/man/${program}.1)
  add_custom_command(
    OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TXP_PACKAGE_OUT}/man
    # No display is needed: both programs answer --help and --version first.
    # Run by name from PATH, so the usage lines show no build folder.
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
            "PATH=$<TARGET_FILE_DIR:${program}>:$ENV{PATH}"
            ${TXP_HELP2MAN} --no-info --section=1 --name=${summary} --output=${page} ${program}
    COMMAND ${TXP_GZIP} -9nf ${page}
    DEPENDS ${program}
    COMMENT "Writing the manual page of ${program}"
    VERBATIM)
  list(APPEND TXP_MAN_FILES ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${component})
endforeach()

# --- copyright and changelog, one each per package ---------------------------
# Debian's machine-readable copyright format; licence texts that Debian does
# not ship in /usr/share/common-licenses are included in full.
# The text starts at the first line holding `start` (the copyright lines
# above it go into the Files paragraphs).
function(txp_licence_paragraph name file start out_var)
  file(READ ${file} text)
  string(REGEX REPLACE "\r" "" text "${text}")
  string(FIND "${text}" "${start}" at)
  if(at LESS 0)
    message(FATAL_ERROR "${file} does not hold the expected licence text")
  endif()
  string(SUBSTRING "${text}" ${at} -1 text)
  string(REGEX REPLACE "\n+$" "" text "${text}")
  # Every line indented by one space; empty lines become " .".
  string(REGEX REPLACE "\n" "\n " text "${text}")
  string(REGEX REPLACE "\n \n" "\n .\n" text "${text}")
  string(REGEX REPLACE "\n \n" "\n .\n" text "${text}")
  set(${out_var} "License: ${name}\n ${text}\n" PARENT_SCOPE)
endfunction()
txp_licence_paragraph(OFL-1.1 ${TXP_NPM}/@fontsource/poppins/LICENSE "SIL OPEN FONT LICENSE" TXP_OFL_TEXT)
txp_licence_paragraph(Expat ${TXP_NPM}/lineicons/LICENSE.md "Permission is hereby" TXP_EXPAT_TEXT)
configure_file(${TXP_PACKAGING_DIR}/copyright.in ${TXP_PACKAGE_OUT}/copyright.head @ONLY)
file(READ ${TXP_PACKAGE_OUT}/copyright.head TXP_COPYRIGHT_HEAD)
file(READ ${TXP_PACKAGING_DIR}/copyright-fonts.in TXP_COPYRIGHT_FONTS)
file(WRITE ${TXP_PACKAGE_OUT}/server/copyright "${TXP_COPYRIGHT_HEAD}")
file(WRITE ${TXP_PACKAGE_OUT}/admin/copyright
     "${TXP_COPYRIGHT_HEAD}\n${TXP_COPYRIGHT_FONTS}\n${TXP_OFL_TEXT}\n${TXP_EXPAT_TEXT}")

set(TXP_CHANGELOG_FILES)
foreach(program txp-admin txp-server)
  set(PACKAGE_NAME ${program})
  configure_file(${TXP_PACKAGING_DIR}/changelog.Debian.in ${TXP_PACKAGE_OUT}/${program}/changelog.Debian @ONLY)
  add_custom_command(
    OUTPUT ${TXP_PACKAGE_OUT}/${program}/changelog.Debian.gz
    COMMAND ${TXP_GZIP} -9nkf ${TXP_PACKAGE_OUT}/${program}/changelog.Debian
    DEPENDS ${TXP_PACKAGE_OUT}/${program}/changelog.Debian
    VERBATIM)
  list(APPEND TXP_CHANGELOG_FILES ${TXP_PACKAGE_OUT}/${program}/changelog.Debian.gz)
endforeach()
install(FILES ${TXP_PACKAGE_OUT}/admin/copyright ${TXP_PACKAGE_OUT}/txp-admin/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/txp-admin COMPONENT admin)
install(FILES ${TXP_PACKAGE_OUT}/server/copyright ${TXP_PACKAGE_OUT}/txp-server/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/txp-server COMPONENT server)

add_custom_target(txp_package_files ALL DEPENDS ${TXP_ICON_FILES} ${TXP_MAN_FILES} ${TXP_CHANGELOG_FILES})

# --- CPack: one Debian package per component --------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME txp-admin)
set(CPACK_PACKAGE_VENDOR "TXP")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${TXP_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL admin server)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TXP_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_ADMIN_PACKAGE_NAME txp-admin)
set(CPACK_DEBIAN_ADMIN_PACKAGE_SECTION misc)
# Qt's own dialogs, context menus and shortcuts speak the console's language
# only with Qt's translations (the libraries found by shlibdeps do not bring
# them).
set(CPACK_DEBIAN_ADMIN_PACKAGE_DEPENDS "qt6-translations-l10n")
# Arabic and Devanagari texts and the status marks need the Noto faces; the
# stored session needs a Secret Service keyring.
set(CPACK_DEBIAN_ADMIN_PACKAGE_RECOMMENDS "fonts-noto-core, fonts-noto-color-emoji, gnome-keyring")
# Exports that end while the console is in the background are told through
# the desktop's notification service (every desktop has one; a bare window
# manager may not, and the console goes on without it).
set(CPACK_DEBIAN_ADMIN_PACKAGE_SUGGESTS "notification-daemon")
set(CPACK_DEBIAN_SERVER_PACKAGE_NAME txp-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
set(CPACK_COMPONENT_ADMIN_DESCRIPTION
    "administrators' console of the laboratory-referral platform\n\
TXP-Admin is a desktop console in which the platform's administrators\n\
sign in with their phone number and a one-time code, then manage platform\n\
users, workspaces and branches, the master list of tests and their prices,\n\
and follow orders and their finances. It speaks English, Arabic, Spanish,\n\
French and Hindi.")
set(CPACK_COMPONENT_SERVER_DESCRIPTION
    "local stand-in for the platform and asset servers of TXP-Admin\n\
txp-server serves the platform's REST interface and its asset and\n\
one-time-code service from a local SQLite database, optionally filled with\n\
demo data, so that the TXP-Admin console can be tried and tested without\n\
the real servers.")
include(CPack)
