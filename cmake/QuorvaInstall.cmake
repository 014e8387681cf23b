# The host SDK: what `cmake --install` lays out and CPack zips.
#
#   include/Quorva.h                  the public header
#   bin/Quorva.dll                    the library
#   lib/libQuorva.dll.a               its import library (MinGW, CMake)
#   lib/Quorva.def                    for a Visual C++ import library: lib /def:Quorva.def
#   lib/cmake/Quorva/                 the CMake package, target Quorva::Quorva
#   share/quorva/                     the sample skin, the examples' sources, the host guide
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# Cross-built, the build machine's default prefix (/usr/local) is no place for
# Windows files: the build tree's install/ unless a prefix is given. A parent
# project's prefix is its own.
if(PROJECT_IS_TOP_LEVEL AND CMAKE_CROSSCOMPILING AND CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
    set(CMAKE_INSTALL_PREFIX ${PROJECT_BINARY_DIR}/install CACHE PATH "Install prefix" FORCE)
endif()

set(QUORVA_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Quorva)
set(QUORVA_SHARE_DIR ${CMAKE_INSTALL_DATAROOTDIR}/quorva)

install(TARGETS Quorva EXPORT QuorvaTargets
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
)
install(FILES ${PROJECT_SOURCE_DIR}/include/Quorva.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${PROJECT_SOURCE_DIR}/api/Quorva.def DESTINATION ${CMAKE_INSTALL_LIBDIR})

install(EXPORT QuorvaTargets NAMESPACE Quorva:: DESTINATION ${QUORVA_PACKAGE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/QuorvaConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES
    ${PROJECT_SOURCE_DIR}/cmake/QuorvaConfig.cmake
    ${PROJECT_BINARY_DIR}/QuorvaConfigVersion.cmake
    DESTINATION ${QUORVA_PACKAGE_DIR}
)

install(FILES
    ${PROJECT_SOURCE_DIR}/samples/default/skin.xml
    ${PROJECT_SOURCE_DIR}/samples/default/images.bmp
    ${PROJECT_SOURCE_DIR}/samples/default/shape.bmp
    DESTINATION ${QUORVA_SHARE_DIR}/samples/default
)
install(DIRECTORY
    ${PROJECT_SOURCE_DIR}/examples/c-host
    ${PROJECT_SOURCE_DIR}/examples/dynamic-host
    ${PROJECT_SOURCE_DIR}/examples/consumer
    DESTINATION ${QUORVA_SHARE_DIR}/examples
)
install(FILES ${PROJECT_SOURCE_DIR}/docs/host-guide.md DESTINATION ${QUORVA_SHARE_DIR})

# One zip of the install tree, named with the version:
# cmake --build --preset windows --target package
if(PROJECT_IS_TOP_LEVEL)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_NAME Quorva)
    set(CPACK_PACKAGE_FILE_NAME Quorva-${PROJECT_VERSION}-win32)
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
    set(CPACK_VERBATIM_VARIABLES ON)
    include(CPack)
endif()
