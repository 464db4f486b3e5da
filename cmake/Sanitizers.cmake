# The sanitizer and fuzz builds optimise lightly and keep line tables only:
# that is what their reports need, and it compiles them several times faster
# than the regular flags (the later -O and -g win over the build type's).
if(LS_SANITIZE OR LS_TSAN OR LS_FUZZ)
  add_compile_options(-O1 -g1)
endif()
if(LS_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(LS_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
if(LS_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
