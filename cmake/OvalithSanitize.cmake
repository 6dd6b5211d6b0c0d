# The whole build under AddressSanitizer (with its leak checker) and UndefinedBehaviorSanitizer: any fault
# stops the program at once. Qt and fontconfig come from the system uninstrumented, which AddressSanitizer
# allows; it still checks our code's use of their memory.
add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)

# What the tests and the fuzz targets run with. The only leaks let through are those inside the
# uninstrumented libraries, named one by one in lsan.supp.
set(asan_options detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1)
set(other_options
    "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
# Qt and fontconfig are built without frame pointers: the allocation stacks that name the fontconfig
# function a suppression matches need the slower unwinder, which costs the tests little.
set(OVALITH_SANITIZER_ENVIRONMENT "ASAN_OPTIONS=${asan_options}:fast_unwind_on_malloc=0" ${other_options})
# The fuzz targets run our own code, which keeps its frame pointers; the slower unwinder would cost them
# about half their runs.
set(OVALITH_FUZZ_ENVIRONMENT "ASAN_OPTIONS=${asan_options}" ${other_options})
