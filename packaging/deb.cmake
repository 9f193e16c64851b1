# CPack's Debian package of the install (cpack -G DEB; make deb): one package, zarvel, with
# the window, zarvel-calc, the data sets, the Python module, the desktop entry, the icons,
# the metainfo and the manual pages, its dependencies found by dpkg-shlibdeps from the
# binaries. The tree it is made from is configured with the prefix /usr and the module in
# Debian's lib/python3/dist-packages (make deb does so).

# The Debian changelog the package needs beside the upstream CHANGELOG.md: one entry for the
# version, pointing to it. Dated by SOURCE_DATE_EPOCH where set.
string(TIMESTAMP zarvel_deb_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(ZARVEL_DEB_REVISION 1)
file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian"
     "zarvel (${PROJECT_VERSION}-${ZARVEL_DEB_REVISION}) unstable; urgency=medium\n\n"
     "  * Zarvel ${PROJECT_VERSION}: see /usr/share/doc/zarvel/CHANGELOG.md.\n\n"
     " -- ${ZARVEL_MAINTAINER}  ${zarvel_deb_date}\n")
# Debian keeps the upstream changelog as changelog.gz, where a package's users look for it.
add_custom_command(OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz"
                          "${CMAKE_CURRENT_BINARY_DIR}/changelog.gz"
                   COMMAND "${ZARVEL_GZIP}" -9nkf "${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian"
                   COMMAND "${ZARVEL_GZIP}" -9nc "${PROJECT_SOURCE_DIR}/CHANGELOG.md" >
                           "${CMAKE_CURRENT_BINARY_DIR}/changelog.gz"
                   DEPENDS "${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian"
                           "${PROJECT_SOURCE_DIR}/CHANGELOG.md")
add_custom_target(zarvel_deb_changelog ALL DEPENDS "${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz"
                                                   "${CMAKE_CURRENT_BINARY_DIR}/changelog.gz")
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz"
              "${CMAKE_CURRENT_BINARY_DIR}/changelog.gz"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zarvel COMPONENT deb EXCLUDE_FROM_ALL)

# What lintian says of the package that does not apply to it, each with its reason.
install(FILES "${CMAKE_CURRENT_SOURCE_DIR}/lintian-overrides" DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME zarvel COMPONENT deb EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zarvel)
set(CPACK_PACKAGE_VENDOR "Zarvel developers")
set(CPACK_PACKAGE_CONTACT "${ZARVEL_MAINTAINER}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_STRIP_FILES ON)
# The default component (everything) and deb (the copyright and the Debian changelog), in one
# package.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Unspecified deb)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${ZARVEL_DEB_REVISION})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ZARVEL_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "anomalous dispersion of X-rays by atoms (f', f'', mu)
Zarvel computes the anomalous scattering factors f' and f'' and the
photo-absorption cross section mu of the elements from lithium to
californium by the Cromer-Liberman orbital method, for crystallographers
and beamline scientists.
.
The package holds the desktop window (curves of f' and f'' from 0.16 to
3.0 A, a Curves window from 1 to 200 keV that plans MAD experiments and
reads measured edge scans, a Crystal calculator), the command-line
companion zarvel-calc with exports for SHELXL, CIF, REFMAC and Phenix,
the Python 3 module zarvel and the data sets.")
# What no binary's libraries show: the Python module runs in the python3 it was built for,
# with NumPy. The version comes from that interpreter.
if(ZARVEL_PYTHON)
    find_package(Python 3 REQUIRED COMPONENTS Interpreter)
    math(EXPR zarvel_python_next "${Python_VERSION_MINOR} + 1")
    set(CPACK_DEBIAN_PACKAGE_DEPENDS
        "python3 (>= ${Python_VERSION_MAJOR}.${Python_VERSION_MINOR}~), python3 (<< ${Python_VERSION_MAJOR}.${zarvel_python_next}), python3-numpy")
endif()
include(CPack)
