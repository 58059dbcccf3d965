# Every fuzz target replayed over its seed corpus as a CTest test, with the
# compiler of this build (no libFuzzer needed): a known input that crashes,
# trips a sanitizer or breaks a target's check fails the test run.
include(${CMAKE_CURRENT_LIST_DIR}/targets.cmake)

foreach(target ${VX_FUZZERS})
  set(replay ${target}_replay)
  add_executable(${replay} ${CMAKE_SOURCE_DIR}/fuzz/${target}.cpp ${CMAKE_SOURCE_DIR}/fuzz/replay_main.cpp)
  target_link_libraries(${replay} PRIVATE vxprogress vxcore vxheadless vxterminal vxtestbank vxtestprogram vxlessonlib)
  target_compile_definitions(${replay} PRIVATE VX_SOURCE_DIR="${CMAKE_SOURCE_DIR}" VX_BINARY_DIR="${CMAKE_BINARY_DIR}")
  set_target_properties(${replay} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz-replay)
  vx_set_options(${replay})
  add_dependencies(${replay} vxlesson_fixture_course)
  add_test(NAME fuzz.${target} COMMAND ${replay} ${CMAKE_SOURCE_DIR}/fuzz/corpus/${target})
  set_tests_properties(fuzz.${target} PROPERTIES TIMEOUT 300)
endforeach()
