# Quorva's CMake package: find_package(Quorva CONFIG) defines the imported
# target Quorva::Quorva (Quorva.dll, its import library and Quorva.h).
include("${CMAKE_CURRENT_LIST_DIR}/QuorvaTargets.cmake")
