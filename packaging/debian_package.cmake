# `make package` (the package target): a Debian package of what the install rules put in place.
# The shared libraries it links are found by dpkg-shlibdeps and declared as its dependencies.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vermol)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
if(VERMOL_DEBUG_SYMBOLS)
  # The programs' debug information goes into vermol-dbgsym (a .ddeb); CPack strips them after.
  set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
else()
  set(CPACK_STRIP_FILES ON)
endif()
# The maintainer, as packaging/CMakeLists.txt sets it (it signs the changelog too).
set(CPACK_PACKAGE_CONTACT "${VERMOL_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keyboard-driven expert system for unicist homeopathy")
# Lines of at most 80 characters, as Debian reads them.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A full-screen text program (80 x 25, Spanish screens) in which the\n"
    "practitioner grades the symptoms of a questionnaire and gets the ten\n"
    "remedies of a materia medica whose factor profile is most like the\n"
    "patient's. Cases are kept as dossiers in a crash-safe file. vermol-tool\n"
    "builds, checks, analyses, exports and imports the data files.\n"
    "The bundled sample data demonstrate the program: they are not clinical\n"
    "knowledge.")
string(JOIN "" CPACK_DEBIAN_PACKAGE_DESCRIPTION ${CPACK_DEBIAN_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SQLite is loaded on first use (dlopen), so the library scan cannot see it: named here.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsqlite3-0 (>= 3.40)")
# Printing goes to the system spooler through lp.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS cups-client)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
