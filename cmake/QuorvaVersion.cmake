# The project's version, from project(), is the one source: the generated
# QuorvaVersion.h that Quorva.h includes and the version resources of the DLL
# and the programs are made from it.
set(QUORVA_AUTHORS "The Quorva authors")
set(QUORVA_COPYRIGHT "Copyright (c) 2026-2027 ${QUORVA_AUTHORS}")

# Beside the public header, wherever it is compiled: the library's own sources,
# the hosts, and the install tree's include/.
set(QUORVA_GENERATED_INCLUDE_DIR ${PROJECT_BINARY_DIR}/include)
configure_file(${PROJECT_SOURCE_DIR}/include/QuorvaVersion.h.in
               ${QUORVA_GENERATED_INCLUDE_DIR}/QuorvaVersion.h @ONLY)

# quorva_version_resource(target description): a VERSIONINFO resource in the
# target's PE file, with the file name that the target really gets.
function(quorva_version_resource target description)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "SHARED_LIBRARY")
        set(QUORVA_RC_FILE_TYPE VFT_DLL)
    else()
        set(QUORVA_RC_FILE_TYPE VFT_APP)
    endif()
    set(QUORVA_RC_DESCRIPTION ${description})
    set(QUORVA_RC_FILE_NAME "$<TARGET_FILE_NAME:${target}>")
    set(QUORVA_RC_INTERNAL_NAME "$<TARGET_FILE_BASE_NAME:${target}>")
    set(configured ${CMAKE_CURRENT_BINARY_DIR}/${target}-version.rc.in)
    set(generated ${CMAKE_CURRENT_BINARY_DIR}/${target}-version.rc)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/QuorvaVersion.rc.in ${configured} @ONLY)
    file(GENERATE OUTPUT ${generated} INPUT ${configured})
    target_sources(${target} PRIVATE ${generated})
endfunction()
