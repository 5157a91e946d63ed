# velmora_test(<name> SOURCES <files...> LIBS <libs...> [XVFB [XVFB_SCREEN WxHxD]]):
# a GoogleTest binary registered with CTest.
# With XVFB the whole binary runs as one test under xvfb-run on an X server of its own (screen
# XVFB_SCREEN, default 1024x768x24), for tests that need a real X display. Such tests take turns:
# parallel xvfb-run calls can race for the same display number.
function(velmora_test name)
  cmake_parse_arguments(T "XVFB" "XVFB_SCREEN" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  # Tests never touch the player's real settings folder, and need no sound card.
  set(test_env "XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config;SDL_AUDIODRIVER=dummy")
  if(T_XVFB)
    if(NOT T_XVFB_SCREEN)
      set(T_XVFB_SCREEN 1024x768x24)
    endif()
    add_test(NAME ${name} COMMAND xvfb-run -a -s "-screen 0 ${T_XVFB_SCREEN}" $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${test_env}" RESOURCE_LOCK xvfb TIMEOUT 120)
    return()
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  # The environment is set on the discovered tests afterwards: discovery's PROPERTIES splits a
  # list of two variables.
  set(env_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(WRITE ${env_file}
    "if(${name}_TESTS)\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT\n"
    "    \"${test_env}\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${env_file})
endfunction()
