function(mordavel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  # Debian's RapidJSON iterators predate C++20's reversed comparison operators.
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${target} PRIVATE -Wno-ambiguous-reversed-operator)
  endif()
  if(MORDAVEL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(MORDAVEL_SANITIZE)
  # Every undefined-behaviour check the compiler offers, each one fatal: plain "undefined"
  # leaves out float casts and float division, and a recovered report would let a test pass.
  set(mordavel_ubsan undefined,float-cast-overflow,float-divide-by-zero,bool,enum)
  add_compile_options(-fsanitize=address,${mordavel_ubsan} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,${mordavel_ubsan})
  # Line tables are all a sanitizer report needs; full debug info made this build several
  # gigabytes, more than a small build machine has free.
  add_compile_options(-g1)
endif()

if(MORDAVEL_FUZZ)
  # Undefined behaviour stops a fuzz run. Pointer-offset reports stay recoverable only so that
  # the one third-party report in tests/fuzz/ubsan.supp can be passed over; scripts/fuzz.sh
  # runs with halt_on_error=1, which makes every other one fatal too.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined -fsanitize-recover=pointer-overflow)
  add_link_options(-fsanitize=address,undefined)
endif()
