# The protections Debian builds its packages with, for every build of the program: a stack
# protector, fortified C library calls, stack-clash probes, control-flow protection, read-only
# relocations with immediate binding, and a position-independent executable. Each is taken
# where the compiler and linker accept it, so Clang and the MinGW cross-build keep building.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
include(CheckPIESupported)

set(compile_flags -fstack-protector-strong -fcf-protection)
# Windows probes every new stack page itself, and MinGW's GCC 12 stops with an internal error
# on the flag in some functions with exception handling.
if(NOT WIN32)
    list(APPEND compile_flags -fstack-clash-protection)
endif()
foreach(flag IN LISTS compile_flags)
    string(MAKE_C_IDENTIFIER "ROCKET_HAS${flag}" supported)
    check_cxx_compiler_flag(${flag} ${supported})
    if(${supported})
        add_compile_options(${flag})
    endif()
endforeach()
# MinGW's GCC finds the stack protector's library (libssp) only through the flag at link time.
if(ROCKET_HAS_fstack_protector_strong)
    add_link_options(-fstack-protector-strong)
endif()

# Fortified calls need the optimiser, and the sanitizers (and the fuzzers built with them)
# check those calls themselves: a build of either kind is left unfortified. The flag replaces
# any level the compiler or the environment set.
if(NOT ROCKET_SANITIZE)
    add_compile_options("$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
endif()

set(link_flags -Wl,-z,relro -Wl,-z,now)
# The linker marks a program as built for control-flow protection only when every object in
# it is; Debian 12's C start files (Scrt1.o, crti.o) carry no such mark although the program's
# own code is built with -fcf-protection, so the mark is asked for. The loader still turns the
# protection off for a process that loads an unmarked library.
if(ROCKET_HAS_fcf_protection)
    list(APPEND link_flags -Wl,-z,ibt -Wl,-z,shstk)
endif()
foreach(flag IN LISTS link_flags)
    string(MAKE_C_IDENTIFIER "ROCKET_HAS${flag}" supported)
    check_linker_flag(CXX ${flag} ${supported})
    if(${supported})
        add_link_options(${flag})
    endif()
endforeach()

check_pie_supported(LANGUAGES CXX)
if(CMAKE_CXX_LINK_PIE_SUPPORTED)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()
