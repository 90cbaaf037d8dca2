# How every GoogleTest program of the project becomes CTest tests, in one place.
#
#   velox_add_gtests(<target> PREFIX <prefix>
#                    [ROOT] [SYSV_QUEUES] [LABELS <label>...] [THREADED <gtest filter>]
#                    [TIMEOUT <s>] [DISCOVERY_TIMEOUT <s>] [DISCOVERY_MODE <mode>])
#
# ROOT: the tests use the build's relocated root (its tmp, dev, mnt and data folders, the
#   message socket, the command queue, the status record, the screen file, the settings
#   store, the asset tree). Such tests never run beside each other: there is one root per
#   build, and the programs on it are the real ones with their fixed paths.
# SYSV_QUEUES: the tests make System V queues keyed from files of their own; one at a time,
#   so that a stale-queue clean-up never meets another test's live queue.
# LABELS: CTest labels. `threads` marks the programs whose tests the ThreadSanitizer step runs
#   (ctest -L threads); they are noted in the global property VELOX_THREADS_PROGRAMS, from
#   which tests/CMakeLists.txt makes the target velox_threads_tests that builds them all.
# THREADED: the cases of a program that the ThreadSanitizer step runs, when the program holds
#   others too (a GoogleTest filter such as `Threads*`): they get the label `threads`, the rest
#   none, under the same names.
#
# Every test also carries the run's owner mark in its environment and needs the fixture
# whose clean-up, suite.NoProgramLeftRunning, fails when a program a test started still
# runs after the tests (tests/support/no_leftovers.sh).
function(velox_add_gtests target)
  cmake_parse_arguments(arg "ROOT;SYSV_QUEUES" "PREFIX;TIMEOUT;DISCOVERY_TIMEOUT;DISCOVERY_MODE;THREADED" "LABELS" ${ARGN})
  if(NOT arg_PREFIX)
    message(FATAL_ERROR "velox_add_gtests(${target}): PREFIX is required")
  endif()
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "velox_add_gtests(${target}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(arg_ROOT AND arg_SYSV_QUEUES)
    message(FATAL_ERROR "velox_add_gtests(${target}): ROOT already keeps the root's queue to one test at a time")
  endif()
  velox_test_properties(props ${ARGN})
  set(discover_args TEST_PREFIX "${arg_PREFIX}.")
  if(arg_DISCOVERY_TIMEOUT)
    list(APPEND discover_args DISCOVERY_TIMEOUT ${arg_DISCOVERY_TIMEOUT})
  else()
    list(APPEND discover_args DISCOVERY_TIMEOUT 60)
  endif()
  if(arg_DISCOVERY_MODE)
    list(APPEND discover_args DISCOVERY_MODE ${arg_DISCOVERY_MODE})
  endif()
  if(arg_THREADED)
    if(arg_LABELS)
      message(FATAL_ERROR "velox_add_gtests(${target}): THREADED labels its cases itself")
    endif()
    gtest_discover_tests(${target} ${discover_args} TEST_FILTER "-${arg_THREADED}" PROPERTIES ${props})
    velox_test_properties(threaded_props ${ARGN} LABELS threads)
    gtest_discover_tests(${target} ${discover_args} TEST_FILTER "${arg_THREADED}" PROPERTIES ${threaded_props})
  else()
    gtest_discover_tests(${target} ${discover_args} PROPERTIES ${props})
  endif()
  if("threads" IN_LIST arg_LABELS OR arg_THREADED)
    set_property(GLOBAL APPEND PROPERTY VELOX_THREADS_PROGRAMS ${target})
  endif()
endfunction()

# The same properties for a test made with add_test: velox_set_test_properties(<test> [ROOT] ...).
function(velox_set_test_properties test)
  velox_test_properties(props ${ARGN})
  set_tests_properties(${test} PROPERTIES ${props})
endfunction()

# The property list (name value ...) for the options above, into out_var.
function(velox_test_properties out_var)
  cmake_parse_arguments(arg "ROOT;SYSV_QUEUES" "PREFIX;TIMEOUT;DISCOVERY_TIMEOUT;DISCOVERY_MODE;THREADED" "LABELS" ${ARGN})
  set(props FIXTURES_REQUIRED velox_programs ENVIRONMENT "VELOX_TEST_OWNER=${CMAKE_BINARY_DIR}")
  if(arg_ROOT)
    list(APPEND props RESOURCE_LOCK velox_root)
  elseif(arg_SYSV_QUEUES)
    list(APPEND props RESOURCE_LOCK velox_sysv_queues)
  endif()
  if(arg_TIMEOUT)
    list(APPEND props TIMEOUT ${arg_TIMEOUT})
  endif()
  if(arg_LABELS)
    list(LENGTH arg_LABELS n)
    if(n GREATER 1)
      message(FATAL_ERROR "velox tests take one label each (gtest_discover_tests cannot pass a list)")
    endif()
    list(APPEND props LABELS ${arg_LABELS})
  endif()
  set(${out_var} ${props} PARENT_SCOPE)
endfunction()
