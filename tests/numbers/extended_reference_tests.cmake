# The soft extended format checked against two independent references: the
# x87 unit through long double (compiled where long double is that format)
# and GNU MPFR (when found; a test-only dependency).
find_path(VEXAR_MPFR_INCLUDE_DIR mpfr.h)
find_library(VEXAR_MPFR_LIBRARY mpfr)
find_library(VEXAR_GMP_LIBRARY gmp)

add_executable(vexar_extended_reference_tests
  numbers/extended_reference/operand_generator.cpp
  numbers/extended_reference/reference_cases.cpp
  numbers/extended_reference/x87_reference_test.cpp
  numbers/extended_reference/mpfr_reference_test.cpp)
target_include_directories(vexar_extended_reference_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(vexar_extended_reference_tests PRIVATE vexar_soft_extended GTest::gtest_main
  vexar_warnings)

if(VEXAR_MPFR_INCLUDE_DIR AND VEXAR_MPFR_LIBRARY AND VEXAR_GMP_LIBRARY)
  target_compile_definitions(vexar_extended_reference_tests PRIVATE VEXAR_HAVE_MPFR)
  target_include_directories(vexar_extended_reference_tests PRIVATE ${VEXAR_MPFR_INCLUDE_DIR})
  target_link_libraries(vexar_extended_reference_tests PRIVATE
    ${VEXAR_MPFR_LIBRARY} ${VEXAR_GMP_LIBRARY})
else()
  message(STATUS "GNU MPFR not found: its reference tests will be skipped")
endif()

gtest_discover_tests(vexar_extended_reference_tests DISCOVERY_MODE PRE_TEST)
