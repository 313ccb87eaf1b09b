# The hardening distributions give their own packages: a position-independent
# executable, the stack protector, fortified libc calls, control-flow
# protection, and relocations made read-only and bound at start.
#
# Where Debian's dpkg-buildflags is on PATH it is asked, so that the build
# follows the distribution; its -g and -O2 are left out because the build type
# decides those. Elsewhere (Fedora, Arch, macOS) and whenever cross-compiling,
# where its answer would be for the build machine, the compiler's own flags
# are used, each only where the toolchain takes it: an unsupported flag is
# left out rather than failing the build. Fortify needs the optimiser, so it
# is given to optimised builds alone.

include(CheckCXXSourceCompiles)
include(CheckPIESupported)
include(CMakeCheckCompilerFlagCommonPatterns)

set(_optimised_builds "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")

# A position-independent executable wherever the toolchain links one.
check_pie_supported(LANGUAGES CXX)
if(CMAKE_CXX_LINK_PIE_SUPPORTED)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()

if(NOT CMAKE_CROSSCOMPILING)
    # PATH alone is searched, as a shell does, so that hiding the tool from
    # PATH builds as a machine without it would.
    find_program(DPKG_BUILDFLAGS dpkg-buildflags PATHS ENV PATH NO_DEFAULT_PATH)
endif()

if(DPKG_BUILDFLAGS)
    set(flags "")
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                "DEB_CXXFLAGS_MAINT_STRIP=-g -O2" ${DPKG_BUILDFLAGS} --get ${kind}
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE flags_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE
            COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(flags_${kind} UNIX_COMMAND "${flags_${kind}}")
        list(APPEND flags ${flags_${kind}})
    endforeach()
    list(JOIN flags " " shown)
    message(STATUS "Hardening from dpkg-buildflags: ${shown}")
    add_compile_options("$<${_optimised_builds}:${flags_CPPFLAGS}>" ${flags_CXXFLAGS})
    add_link_options(${flags_LDFLAGS})
    return()
endif()

# Each hardening is taken where a program it acts on compiles (optimised, if
# the hardening is for optimised builds) and links with it, and the toolchain
# says nothing about it. The program keeps a buffer on the stack and fills it
# through a call that fortify checks: a program without one would let the
# stack protector pass on a toolchain that has no guard to link it against,
# as WebAssembly's has not.
# Usage: ponorika_harden(NAME [COMPILE flag...] [DEFINE name=value...]
#                        [LINK flag...] [OPTIMISED])
check_compiler_flag_common_patterns(_flag_patterns)
function(ponorika_harden name)
    cmake_parse_arguments(PARSE_ARGV 1 arg OPTIMISED "" "COMPILE;DEFINE;LINK")
    # As check_cxx_compiler_flag does, compiler flags go to the compiler alone.
    list(TRANSFORM arg_DEFINE PREPEND -D OUTPUT_VARIABLE defines)
    set(CMAKE_REQUIRED_DEFINITIONS ${arg_COMPILE} ${defines})
    if(arg_OPTIMISED)
        list(PREPEND CMAKE_REQUIRED_DEFINITIONS -O2)
    endif()
    set(CMAKE_REQUIRED_LINK_OPTIONS ${arg_LINK})
    set(CMAKE_REQUIRED_QUIET ON)
    string(MAKE_C_IDENTIFIER "PONORIKA_HARDENING_${name}" result)
    check_cxx_source_compiles([[
        #include <cstdio>
        int main(int argc, char **argv)
        {
            char name[16];
            std::snprintf(name, sizeof name, "%s", argv[argc - 1]);
            return name[0] == '-';
        }]] ${result}
        ${_flag_patterns}
        # A compiler or linker may say that it ignores an option and go on.
        FAIL_REGEX "ignored"
        # A fortify level the compiler or CXXFLAGS set already is theirs.
        FAIL_REGEX "_FORTIFY_SOURCE")
    if(NOT ${result})
        message(STATUS "Hardening: ${name} left out: the toolchain does not take it")
        return()
    endif()
    message(STATUS "Hardening: ${name}")
    set(when 1)
    if(arg_OPTIMISED)
        set(when ${_optimised_builds})
    endif()
    if(arg_COMPILE)
        add_compile_options("$<${when}:${arg_COMPILE}>")
    endif()
    if(arg_DEFINE)
        add_compile_definitions("$<${when}:${arg_DEFINE}>")
    endif()
    if(arg_LINK)
        add_link_options(${arg_LINK})
    endif()
endfunction()

ponorika_harden(stack-protector
    COMPILE -fstack-protector-strong
    LINK -fstack-protector-strong)
ponorika_harden(fortify DEFINE _FORTIFY_SOURCE=2 OPTIMISED)
ponorika_harden(cf-protection COMPILE -fcf-protection)
ponorika_harden(relro LINK LINKER:-z,relro)
ponorika_harden(now LINK LINKER:-z,now)
