# What `cmake --install build --prefix P` puts below P:
#   bin/loadspring-sim
#   lib/libloadspring.so, lib/libloadspring_rpc.so (versioned, with their links)
#   include/api/..., include/rpc/..., include/types/...   the public headers
#   lib/cmake/loadspring/                                 find_package(loadspring)
#   lib/pkgconfig/loadspring.pc                           pkg-config
# and the Python package (python/CMakeLists.txt). Every installed program and
# library finds the installed libraries relative to itself, so the tree works
# wherever P is.

include(CMakePackageConfigHelpers)

set_target_properties(loadspring_rpc loadspring PROPERTIES
  VERSION ${PROJECT_VERSION}
  SOVERSION ${PROJECT_VERSION_MAJOR})
set_target_properties(loadspring_rpc PROPERTIES EXPORT_NAME rpc)
set_target_properties(loadspring PROPERTIES EXPORT_NAME loadspring)

file(RELATIVE_PATH ls_bin_to_lib
  /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${CMAKE_INSTALL_LIBDIR})
set_target_properties(loadspring_rpc loadspring PROPERTIES INSTALL_RPATH "$ORIGIN")
set_target_properties(loadspring-sim PROPERTIES INSTALL_RPATH "$ORIGIN/${ls_bin_to_lib}")

install(TARGETS loadspring_rpc loadspring
  EXPORT loadspringTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS loadspring-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The headers keep the paths the code includes them by ("api/port/...",
# "rpc/Client.h", "types/IPv4Address.h").
install(DIRECTORY api/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/api FILES_MATCHING PATTERN "*.h")
install(DIRECTORY shared/rpc/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/rpc
  FILES_MATCHING PATTERN "*.h" PATTERN "src" EXCLUDE)
install(DIRECTORY shared/types/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/types FILES_MATCHING PATTERN "*.h")

# CMake package: loadspring::loadspring (the API, with the RPC layer) and
# loadspring::rpc (the RPC layer and value types alone).
set(ls_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/loadspring)
install(EXPORT loadspringTargets NAMESPACE loadspring:: DESTINATION ${ls_cmake_dir})
configure_package_config_file(cmake/loadspringConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/loadspringConfig.cmake
  INSTALL_DESTINATION ${ls_cmake_dir})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/loadspringConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${CMAKE_CURRENT_BINARY_DIR}/loadspringConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/loadspringConfigVersion.cmake
  DESTINATION ${ls_cmake_dir})

# pkg-config: its prefix is worked out from where the file lies.
file(RELATIVE_PATH ls_pc_to_prefix /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" ls_pc_to_prefix "${ls_pc_to_prefix}")
configure_file(cmake/loadspring.pc.in ${CMAKE_CURRENT_BINARY_DIR}/loadspring.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/loadspring.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
