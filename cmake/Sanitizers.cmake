# The sanitizer and fuzz builds optimise lightly and keep line tables only:
# that is what their reports need, and it compiles them several times faster
# than the regular flags (the later -O and -g win over the build type's).
if(LS_SANITIZE OR LS_TSAN OR LS_FUZZ)
  add_compile_options(-O1 -g1)
endif()
if(LS_SANITIZE OR LS_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(LS_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# The fuzzers' coverage instrumentation goes only into what the fuzz targets
# run: the RPC layer, the value types and the simulated server (see
# fuzz/CMakeLists.txt). The client library and the tests, which share the
# build, stay without it: it made each of their files take about a third
# longer to compile, for counters nothing reads.
function(ls_fuzz_instrument)
  if(LS_FUZZ)
    foreach(target ${ARGN})
      target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
    endforeach()
  endif()
endfunction()
