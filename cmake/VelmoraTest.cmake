# velmora_test(<name> SOURCES <files...> LIBS <libs...> [XVFB [XVFB_SCREEN WxHxD]]):
# a GoogleTest binary registered with CTest. With XVFB the whole binary runs as one test under
# xvfb-run on its own X server (screen XVFB_SCREEN, default 1024x768x24), for tests that need a
# real X display; such tests take turns, since parallel xvfb-run calls can race for a display number.
function(velmora_test name)
  cmake_parse_arguments(T "XVFB" "XVFB_SCREEN" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  # Tests never touch the player's real settings folder.
  set(env "XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config;SDL_AUDIODRIVER=dummy")
  if(T_XVFB)
    if(NOT T_XVFB_SCREEN)
      set(T_XVFB_SCREEN 1024x768x24)
    endif()
    add_test(NAME ${name}
      COMMAND xvfb-run -a -s "-screen 0 ${T_XVFB_SCREEN}" $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" RESOURCE_LOCK xvfb TIMEOUT 120)
  else()
    gtest_discover_tests(${name} PROPERTIES ENVIRONMENT "${env}" DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
