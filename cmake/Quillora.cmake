# Helpers that keep every folder's CMakeLists.txt to a few lines: a folder is one static
# library made of all its sources, and tests/<folder> is one GoogleTest binary.

set(QUILLORA_WARNINGS -Wall -Wextra)
if(QUILLORA_WERROR)
  list(APPEND QUILLORA_WARNINGS -Werror)
endif()
# Seconds a test may run before CTest stops it: a hang fails in minutes.
set(QUILLORA_TEST_TIMEOUT 120)
# A whole binary in one process (the shuffled run), under a sanitiser and a loaded machine.
set(QUILLORA_SHUFFLED_TIMEOUT 900)
set(QUILLORA_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
set(QUILLORA_TSAN_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
# A fuzz run fails on the first report of any sanitiser instead of printing it and going on;
# the ignore list names the one third-party header whose report no caller can avoid.
set(QUILLORA_FUZZ_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all
    -fsanitize-ignorelist=${PROJECT_SOURCE_DIR}/tests/support/ubsan-ignorelist.txt)
# A ThreadSanitizer report fails the test; the suppressions name only code that is not ours.
set(QUILLORA_TSAN_OPTIONS "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=${PROJECT_SOURCE_DIR}/tests/support/tsan.supp")

# Warnings, and the thread sanitiser, which every object of a binary must share.
function(quillora_apply_base_flags target)
  target_compile_options(${target} PRIVATE ${QUILLORA_WARNINGS})
  if(QUILLORA_TSAN)
    target_compile_options(${target} PRIVATE ${QUILLORA_TSAN_FLAGS})
    target_link_options(${target} PRIVATE ${QUILLORA_TSAN_FLAGS})
  endif()
endfunction()

function(quillora_apply_flags target)
  quillora_apply_base_flags(${target})
  if(QUILLORA_SANITIZE)
    target_compile_options(${target} PRIVATE ${QUILLORA_SANITIZER_FLAGS})
    target_link_options(${target} PRIVATE ${QUILLORA_SANITIZER_FLAGS})
  endif()
  # libFuzzer builds instrument every target for coverage; only fuzz targets link the fuzzer.
  if(QUILLORA_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link ${QUILLORA_FUZZ_SANITIZER_FLAGS})
    target_link_options(${target} PRIVATE -fsanitize=fuzzer-no-link ${QUILLORA_FUZZ_SANITIZER_FLAGS})
  endif()
endfunction()

# quillora_library(<name> [FOLDERS <subfolders...>] [DEPS <targets...>])
# Builds every .cpp below the calling folder (or below the given subfolders of it) into a
# static library <name>.
function(quillora_library name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;DEPS" ${ARGN})
  set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(ARG_FOLDERS)
    list(TRANSFORM ARG_FOLDERS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE patterns)
    list(TRANSFORM patterns APPEND /*.cpp)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  quillora_apply_flags(${name})
endfunction()

# quillora_tests(<name> LABEL <label> [DEPS <targets...>] [NO_SANITIZE] [NO_SINGLETON_RESET]
#                [PROCESSORS <n>])
# PROCESSORS: the cores one test keeps busy (a test that runs the game in child processes), so
# that CTest runs fewer of them at once.
# Builds every .cpp below the calling folder into one test binary registered with CTest.
function(quillora_tests name)
  cmake_parse_arguments(ARG "NO_SANITIZE;NO_SINGLETON_RESET" "LABEL;PROCESSORS" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
  # Every test starts from fresh singletons, unless they live out of the binary's reach.
  if(NOT ARG_NO_SINGLETON_RESET)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/FreshProcessState.cpp)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  if(ARG_NO_SANITIZE)
    quillora_apply_base_flags(${name})
  else()
    quillora_apply_flags(${name})
  endif()
  set(properties LABELS ${ARG_LABEL} TIMEOUT ${QUILLORA_TEST_TIMEOUT})
  if(ARG_PROCESSORS)
    list(APPEND properties PROCESSORS ${ARG_PROCESSORS})
  endif()
  if(QUILLORA_TSAN)
    list(APPEND properties ENVIRONMENT ${QUILLORA_TSAN_OPTIONS})
  endif()
  gtest_discover_tests(${name} PROPERTIES ${properties} DISCOVERY_TIMEOUT 60)
  # The whole binary once more in one process, in an order of its own each run: no test may
  # rely on what another left behind. Seed 0 takes the clock's, and the binary prints it.
  add_test(NAME ${name}.shuffled COMMAND ${name} --gtest_shuffle --gtest_random_seed=0)
  # The longest run of the stage: it starts first and may take what all its cases take.
  set_tests_properties(${name}.shuffled PROPERTIES ${properties} TIMEOUT ${QUILLORA_SHUFFLED_TIMEOUT} COST 10000)
endfunction()
