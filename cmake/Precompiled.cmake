# Precompiled headers (LS_PCH, off by default; scripts/test turns it on in
# its clang builds). Much of a file's compile time in the client library and
# the tests goes to parsing the same headers (the object model, the RPC
# client, the test framework); with LS_PCH each target parses them once. With
# clang that took about 40 % off a test file; GCC gained only a few per cent,
# loading its much larger header in every file.
# Every file still includes what it uses, so everything builds the same
# without it. Off by default because a precompiled header records the paths
# of its build tree: the files that use it hit the compiler cache only in the
# same clone, not in the other clones that share the cache.
option(LS_PCH "Precompile the headers most files of the library, the simulated servers and the C++ tests include" OFF)

function(ls_precompile target header)
  if(NOT LS_PCH)
    return()
  endif()
  target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/${header})
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # No time stamp in the header, so that the compiler cache can keep the
    # files that use it.
    target_compile_options(${target} PRIVATE -Xclang -fno-pch-timestamp)
  elseif(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # Lets the compiler cache see that the header is used.
    target_compile_options(${target} PRIVATE -fpch-preprocess)
  endif()
endfunction()
