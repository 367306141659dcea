# The libFuzzer targets under fuzz/: only on request (-DBM_FUZZ=ON) and only
# with clang, in a build folder of their own (scripts/fuzz). Everything is
# then built with the fuzzer's coverage and AddressSanitizer/UBSan.
option(BM_FUZZ "Build the libFuzzer targets under fuzz/ (clang only)" OFF)
if(BM_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(STATUS "BM_FUZZ needs clang (CXX=clang++); the fuzz targets are left out")
  set(BM_FUZZ OFF)
endif()
if(BM_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
