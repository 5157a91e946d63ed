# velmora_test(<name> SOURCES <files...> LIBS <libs...>): a GoogleTest binary registered with CTest.
function(velmora_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  # Tests never touch the player's real settings folder, and need no sound card. The environment
  # is set on the discovered tests afterwards: discovery's PROPERTIES splits a list of two variables.
  set(env_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(WRITE ${env_file}
    "if(${name}_TESTS)\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT\n"
    "    \"XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config;SDL_AUDIODRIVER=dummy\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${env_file})
endfunction()
