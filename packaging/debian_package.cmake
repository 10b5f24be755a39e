# `make package` (the package target): a Debian package of what the install rules put in place.
# The shared libraries it links are found by dpkg-shlibdeps and declared as its dependencies.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vermol)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "Vermol developers <vermol@invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keyboard-driven expert system for unicist homeopathy")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A full-screen text program (80 x 25, Spanish screens) in which the practitioner grades the\n"
    "symptoms of a questionnaire and gets the ten remedies of a materia medica whose factor\n"
    "profile is most like the patient's. Cases are kept as dossiers in a crash-safe file.\n"
    "vermol-tool builds, checks, analyses, exports and imports the data files.\n"
    "The bundled sample data demonstrate the program: they are not clinical knowledge.")
string(JOIN "" CPACK_DEBIAN_PACKAGE_DESCRIPTION ${CPACK_DEBIAN_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Printing goes to the system spooler through lp.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS cups-client)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
