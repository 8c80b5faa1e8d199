# vesko_module(NAME <name> [DEPS <targets...>])
# One static library per module from the .cpp files of the calling folder; headers are
# included from src/ as "<module>/<file>.hpp".
function(vesko_module)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(vesko_${ARG_NAME} STATIC ${sources})
  target_include_directories(vesko_${ARG_NAME} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(vesko_${ARG_NAME} PUBLIC ${ARG_DEPS})
endfunction()

# vesko_test(NAME <name> [DEPS <targets...>])
# One GoogleTest executable from the .cpp files of the calling folder, registered with CTest.
function(vesko_test)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${ARG_NAME} ${sources})
  target_include_directories(test_${ARG_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(test_${ARG_NAME} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(test_${ARG_NAME} DISCOVERY_TIMEOUT 60)
endfunction()

# vesko_all_modules(<out-var>): every module library defined so far, for programs that use the
# whole engine (benchmarks, fuzz targets).
function(vesko_all_modules out)
  set(found)
  foreach(module registry unicode_reference value std bytecode primitives machine provider main)
    if(TARGET vesko_${module})
      list(APPEND found vesko_${module})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
