# Ninja's autogen step does not notice files that a re-run glob added, so a new
# Q_OBJECT header would go without its moc. When the globbed list changes,
# drop the step's stamp so that it runs again.
function(vendrok_refresh_autogen name)
  string(SHA1 list_hash "${ARGN}")
  set(hash_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_sources.sha1")
  set(old_hash "")
  if(EXISTS "${hash_file}")
    file(READ "${hash_file}" old_hash)
  endif()
  if(NOT old_hash STREQUAL list_hash)
    file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp")
  endif()
  file(WRITE "${hash_file}" "${list_hash}")
endfunction()

# Sub-folders listed after EXCLUDE belong to another target.
function(vendrok_glob_sources out dir)
  cmake_parse_arguments(arg "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  foreach(sub IN LISTS arg_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${dir}/${sub}/")
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# One static library per source folder and its sub-folders. Sources are
# globbed so that a new file needs no edit here; CONFIGURE_DEPENDS re-runs the
# glob on every build.
function(vendrok_layer name dir)
  vendrok_glob_sources(sources ${dir} ${ARGN})
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  # A layer that holds no code yet still has to be a linkable library.
  set(stub "${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp")
  if(NOT EXISTS "${stub}")
    file(WRITE "${stub}" "// no sources in this layer yet\n")
  endif()
  add_library(${name} STATIC ${sources} "${stub}")
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  vendrok_refresh_autogen(${name} ${sources})
endfunction()

# One GoogleTest executable per layer; every test case is its own CTest test
# carrying the layer's label.
# Arguments after the label are the libraries to link; sub-folders named last,
# after EXCLUDE, hold other executables.
function(vendrok_test_layer name label)
  cmake_parse_arguments(arg "" "" "EXCLUDE" ${ARGN})
  vendrok_glob_sources(sources ${CMAKE_CURRENT_SOURCE_DIR} EXCLUDE ${arg_EXCLUDE})
  if(NOT sources)
    return() # no tests in this layer yet
  endif()
  add_executable(${name} ${sources})
  # Helpers at the top of a layer's tests serve the tests of all its sub-folders.
  target_include_directories(${name} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
  vendrok_refresh_autogen(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${arg_UNPARSED_ARGUMENTS})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${label})
  vendrok_test_environment(${name})
endfunction()

# The discovered tests' environment and time limit. The discovery step splits
# every list it is given, so a two-variable ENVIRONMENT handed to it arrives
# as one variable and two stray properties; a script CTest reads after the
# discovered tests sets both on every one of them instead. LANG is the users'
# locale, the default for a bare ctest; LC_ALL in ctest's own environment
# overrides it (make test runs the suite in ru_RU.UTF-8 and C.UTF-8 so).
set(VENDROK_TEST_LOCALE "ru_RU.UTF-8" CACHE STRING "The locale the tests run in by default")
set(VENDROK_TEST_TIMEOUT 120 CACHE STRING "Seconds one test may run before CTest stops it")
function(vendrok_test_environment name)
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake")
  file(WRITE "${script}"
       "if(${name}_TESTS)\n"
       "  set_tests_properties(\${${name}_TESTS} PROPERTIES\n"
       "    ENVIRONMENT \"QT_QPA_PLATFORM=offscreen;LANG=${VENDROK_TEST_LOCALE}\"\n"
       "    TIMEOUT ${VENDROK_TEST_TIMEOUT})\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()
