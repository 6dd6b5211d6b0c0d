# One helper for every test executable: GoogleTest, CTest discovery, and headless Qt.
# QT: the executable gets a QApplication before the tests run (tests/support/qtmain.cpp), in the
# user's locale LOCALE (C.UTF-8 unless given). The locale is set by that main rather than through
# the tests' ENVIRONMENT property, in which test discovery keeps only the first of several variables;
# so is FONTS, a fontconfig file that limits the fonts the executable sees as installed. TIMEOUT:
# seconds after which each test of the executable fails, for tests that would hang on a fault.
find_package(GTest REQUIRED)
find_package(Fontconfig REQUIRED)
include(GoogleTest)

# In a sanitizer build each test executable is started through `cmake -E env` with the sanitizers'
# options, both by CTest and by the discovery that lists its tests when it is built.
if(OVALITH_SANITIZER_ENVIRONMENT)
    set(OVALITH_TEST_LAUNCHER ${CMAKE_COMMAND} -E env ${OVALITH_SANITIZER_ENVIRONMENT})
endif()

function(ovalith_add_test name)
    cmake_parse_arguments(ARG "QT" "LOCALE;FONTS;TIMEOUT" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_LOCALE)
        set(ARG_LOCALE C.UTF-8)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    if(ARG_QT)
        target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/qtmain.cpp)
        target_compile_definitions(${name} PRIVATE OVALITH_TEST_LOCALE="${ARG_LOCALE}")
        if(ARG_FONTS)
            target_compile_definitions(${name} PRIVATE OVALITH_TEST_FONTCONFIG="${ARG_FONTS}")
        endif()
        target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Widgets Qt6::Test GTest::gtest Fontconfig::Fontconfig)
    else()
        target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
    endif()
    if(OVALITH_TEST_LAUNCHER)
        set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${OVALITH_TEST_LAUNCHER}")
    endif()
    set(timeout)
    if(ARG_TIMEOUT)
        set(timeout TIMEOUT ${ARG_TIMEOUT})
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${timeout})
endfunction()
