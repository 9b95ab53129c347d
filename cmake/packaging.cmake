# Installing and the Debian package. `cpack` (in the build folder) writes
# tezgah_<version>_<arch>.deb, or tezgah-cli_… for a build without the
# desktop. The manual page and the bash completion are written at build time
# from the command line's own tree; the package's dependencies come from the
# binary (dpkg-shlibdeps) and the libraries it opens at run time.
include(GNUInstallDirs)

set(TEZGAH_MAINTAINER "Tezgah geliştiricileri <tezgah@example.org>")
if(TEZGAH_GUI)
  set(TEZGAH_PACKAGE tezgah)
else()
  set(TEZGAH_PACKAGE tezgah-cli)
endif()
set(doc_dir ${CMAKE_BINARY_DIR}/doc)
file(MAKE_DIRECTORY ${doc_dir})

add_custom_command(
  OUTPUT ${doc_dir}/tezgah.1 ${doc_dir}/tezgah.1.gz
  COMMAND tezgah_docs man ${doc_dir}/tezgah.1
  COMMAND gzip -9nkf ${doc_dir}/tezgah.1
  DEPENDS tezgah_docs
  COMMENT "Kılavuz sayfası yazılıyor"
  VERBATIM)
# The same page in English, for man-db to show where the locale is English.
file(MAKE_DIRECTORY ${doc_dir}/en)
add_custom_command(
  OUTPUT ${doc_dir}/en/tezgah.1 ${doc_dir}/en/tezgah.1.gz
  COMMAND tezgah_docs man ${doc_dir}/en/tezgah.1 en
  COMMAND gzip -9nkf ${doc_dir}/en/tezgah.1
  DEPENDS tezgah_docs
  COMMENT "Kılavuz sayfası İngilizce yazılıyor"
  VERBATIM)
add_custom_command(
  OUTPUT ${doc_dir}/tezgah.bash-completion
  COMMAND tezgah_docs completion ${doc_dir}/tezgah.bash-completion
  DEPENDS tezgah_docs
  COMMENT "Bash tamamlaması yazılıyor"
  VERBATIM)

set(PACKAGE_VERSION ${PROJECT_VERSION})
set(PACKAGE_MAINTAINER ${TEZGAH_MAINTAINER})
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${doc_dir}/changelog @ONLY)
add_custom_command(
  OUTPUT ${doc_dir}/changelog.gz
  COMMAND gzip -9nkf ${doc_dir}/changelog
  DEPENDS ${doc_dir}/changelog
  VERBATIM)
set(docs ${doc_dir}/tezgah.1.gz ${doc_dir}/en/tezgah.1.gz ${doc_dir}/tezgah.bash-completion ${doc_dir}/changelog.gz)

install(TARGETS tezgah RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TEZGAH_GUI)
  # Loaded at run time, not linked: a private folder, and a plain file mode.
  install(TARGETS tezgah_desktop_library LIBRARY DESTINATION ${TEZGAH_PRIVATE_LIBDIR}
          PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()
install(FILES ${doc_dir}/tezgah.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${doc_dir}/en/tezgah.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/en/man1)
install(FILES ${doc_dir}/tezgah.bash-completion DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME tezgah)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${doc_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${TEZGAH_PACKAGE})

if(TEZGAH_GUI)
  # The menu entry and its icon, drawn as SVG and rendered to PNG here.
  find_program(RSVG_CONVERT rsvg-convert REQUIRED)
  set(icons)
  foreach(size 48 256)
    add_custom_command(
      OUTPUT ${doc_dir}/tezgah-${size}.png
      COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${doc_dir}/tezgah-${size}.png ${CMAKE_SOURCE_DIR}/packaging/tezgah.svg
      DEPENDS ${CMAKE_SOURCE_DIR}/packaging/tezgah.svg
      VERBATIM)
    list(APPEND icons ${doc_dir}/tezgah-${size}.png)
    install(FILES ${doc_dir}/tezgah-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME tezgah.png)
  endforeach()
  list(APPEND docs ${icons})
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/tezgah.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/tezgah.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endif()
add_custom_target(tezgah_package_files ALL DEPENDS ${docs})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${TEZGAH_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${TEZGAH_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Kod üretme tezgahı: ASP, PHP, Access, MySQL ve Visual Basic")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TEZGAH_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/tezgah")
set(description
    "Türkçe arayüzlü bir kod üretme tezgahı: klasik ASP ve PHP sayfa takımları,"
    "kendi Jet motoruyla Access (.mdb) veri tabanları, Access tablolarından MySQL"
    "betikleri ve web sayfaları, Visual Basic, HTML ve JavaScript kod kitaplıkları.")
# The libraries the program opens when it first needs them
# (src/base/shared_library.h): dpkg-shlibdeps sees no library that is not
# linked, so they are named here, beside what it finds.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsodium23, libmariadb3, libpq5, libsqlite3-0")
# What the program runs or reads besides libraries, which no linker sees:
# the desktop's opener for the folders, Qt's Turkish texts for its dialogs.
if(TEZGAH_GUI)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, xdg-utils")
else()
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
endif()
if(TEZGAH_GUI)
  list(APPEND description "Ana menü ve pencereler Qt 6 ile, aynı araçlar komut satırından da çalışır.")
  set(CPACK_DEBIAN_PACKAGE_CONFLICTS tezgah-cli)
else()
  list(APPEND description "Bu paket yalnız komut satırını içerir (sunucular ve otomatik derlemeler için).")
  set(CPACK_DEBIAN_PACKAGE_CONFLICTS tezgah)
endif()
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION ${description})
include(CPack)
