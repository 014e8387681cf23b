# The host SDK: what `cmake --install` lays out and CPack zips.
#
#   LICENSE, CHANGELOG.md             the licence and the changes of each release
#   include/Quorva.h                  the public header
#   include/QuorvaVersion.h           the version macros it includes
#   bin/Quorva.dll                    the library, stripped
#   bin/Quorva.dll.debug              its symbols, found by its .gnu_debuglink
#   lib/libQuorva.dll.a               its import library (MinGW, CMake)
#   lib/Quorva.lib                    its import library for Visual C++
#   lib/Quorva.def                    the exports
#   lib/cmake/Quorva/                 the CMake package, target Quorva::Quorva
#   share/quorva/                     the sample skin, the examples' sources, the host
#                                     guide, the MinGW toolchain file (cmake/)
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

# The Visual C++ import library. Its symbols keep the decorations that a 32-bit
# compiler gives stdcall calls (_QuorvaCreate@8); -k makes each import the plain
# name that the DLL exports (QuorvaCreate), which the loader then finds.
find_program(QUORVA_LLVM_DLLTOOL NAMES llvm-dlltool-14 llvm-dlltool REQUIRED)
set(QUORVA_MSVC_IMPORT_LIB ${PROJECT_BINARY_DIR}/lib/Quorva.lib)
add_custom_command(OUTPUT ${QUORVA_MSVC_IMPORT_LIB}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/lib
    COMMAND ${QUORVA_LLVM_DLLTOOL} -m i386 -k -d ${PROJECT_SOURCE_DIR}/api/Quorva.def
            -l ${QUORVA_MSVC_IMPORT_LIB}
    DEPENDS ${PROJECT_SOURCE_DIR}/api/Quorva.def
    VERBATIM)
add_custom_target(quorva_msvc_import_lib ALL DEPENDS ${QUORVA_MSVC_IMPORT_LIB})

install(TARGETS Quorva EXPORT QuorvaTargets
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
)
# The installed DLL is the build's, stripped, with its debug sections in
# Quorva.dll.debug beside it; the build tree's keeps them for the tests. Both
# are made from the build's DLL with its time, so installing again gives the
# same files.
find_program(QUORVA_OBJCOPY NAMES i686-w64-mingw32-objcopy REQUIRED)
install(CODE "
    set(dll \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:Quorva>\")
    message(STATUS \"Stripping: \${dll}, symbols in \${dll}.debug\")
    # objcopy stamps a PE file with the time of the copy unless told a time:
    # the build's DLL's own, so that every install gives the same bytes.
    file(TIMESTAMP $<TARGET_FILE:Quorva> built \"%s\" UTC)
    execute_process(COMMAND \${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=\${built}
                            ${QUORVA_OBJCOPY} --only-keep-debug $<TARGET_FILE:Quorva> \${dll}.debug
                    COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND \${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=\${built}
                            ${QUORVA_OBJCOPY} --strip-all --add-gnu-debuglink=\${dll}.debug
                            $<TARGET_FILE:Quorva> \${dll}
                    COMMAND_ERROR_IS_FATAL ANY)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \${dll}.debug)
")
install(FILES ${QUORVA_MSVC_IMPORT_LIB} ${PROJECT_SOURCE_DIR}/api/Quorva.def
    DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES
    ${PROJECT_SOURCE_DIR}/include/Quorva.h
    ${QUORVA_GENERATED_INCLUDE_DIR}/QuorvaVersion.h
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
)

install(EXPORT QuorvaTargets NAMESPACE Quorva:: DESTINATION ${QUORVA_PACKAGE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/QuorvaConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES
    ${PROJECT_SOURCE_DIR}/cmake/QuorvaConfig.cmake
    ${PROJECT_BINARY_DIR}/QuorvaConfigVersion.cmake
    DESTINATION ${QUORVA_PACKAGE_DIR}
)

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md DESTINATION .)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/samples/default DESTINATION ${QUORVA_SHARE_DIR}/samples)
install(DIRECTORY
    ${PROJECT_SOURCE_DIR}/examples/c-host
    ${PROJECT_SOURCE_DIR}/examples/dynamic-host
    ${PROJECT_SOURCE_DIR}/examples/consumer
    DESTINATION ${QUORVA_SHARE_DIR}/examples
)
install(FILES ${PROJECT_SOURCE_DIR}/docs/host-guide.md DESTINATION ${QUORVA_SHARE_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/cmake/mingw-i686.cmake DESTINATION ${QUORVA_SHARE_DIR}/cmake)

# One zip of the install tree, named with the version:
# cmake --build --preset windows --target package
if(PROJECT_IS_TOP_LEVEL)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_NAME Quorva)
    set(CPACK_PACKAGE_VENDOR ${QUORVA_AUTHORS})
    set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
    set(CPACK_PACKAGE_FILE_NAME Quorva-${PROJECT_VERSION}-win32)
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
    set(CPACK_VERBATIM_VARIABLES ON)
    include(CPack)
endif()
