# The whole build under AddressSanitizer (with its leak checker) and UndefinedBehaviorSanitizer: any fault
# stops the program at once. Qt and fontconfig come from the system uninstrumented, which AddressSanitizer
# allows; it still checks our code's use of their memory.
add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)

# What the tests and the fuzz targets run with. No leak is let through: fontconfig's configuration,
# which it keeps to the end of the process partly behind pointers the leak checker cannot follow, is
# freed by the tests' main (tests/support/qtmain.cpp). So the allocation stacks need not name fontconfig's
# functions, and the fast frame-pointer unwinder serves: the slow one, which walks the unwind tables of
# Qt and fontconfig at every allocation, made the help viewer's test of random pages twenty times slower.
set(OVALITH_SANITIZER_ENVIRONMENT
    "ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
set(OVALITH_FUZZ_ENVIRONMENT ${OVALITH_SANITIZER_ENVIRONMENT})
