# What makes two builds of one commit, in different folders and at different times, give the
# same bytes: no build path in the objects, and one source date for every embedded time.
include(CheckCXXCompilerFlag)

# The compiler writes the source and build folders into debug information and __FILE__; both
# become ".", so no path of the clone reaches the program (nor, through the debug information
# it is computed from, its build id). The build folder's map comes last and so wins where
# the build folder lies inside the source folder. A debugger finds the sources when started
# from the source folder.
check_cxx_compiler_flag(-ffile-prefix-map=/a=. ROCKET_HAS_FILE_PREFIX_MAP)
if(ROCKET_HAS_FILE_PREFIX_MAP)
    add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
endif()

# The time the sources were last changed, in seconds since 1970 (SOURCE_DATE_EPOCH, the
# reproducible-builds convention), in ROCKET_SOURCE_DATE_EPOCH: the icons compiled into the
# program and every file and archive of the Debian package carry it instead of the time
# they were made.
#
# The environment's SOURCE_DATE_EPOCH wins; then the time of the last commit; a source tree
# without its history takes the date of the changelog's latest entry, as Debian's own
# package builds do. The value is taken when the build is configured, and
# ROCKET_SOURCE_DATE_FILE holds it for the build steps that must rerun when it changes.

function(rocket_commit_time out)
    set(${out} "" PARENT_SCOPE)
    find_package(Git QUIET)
    if(NOT GIT_FOUND)
        return()
    endif()
    # Only the project's own history counts, not that of a repository the sources lie in.
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --show-toplevel
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        RESULT_VARIABLE status OUTPUT_VARIABLE top ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    file(REAL_PATH "${PROJECT_SOURCE_DIR}" sources)
    if(NOT status EQUAL 0 OR NOT EXISTS "${top}")
        return()
    endif()
    file(REAL_PATH "${top}" top)
    if(NOT top STREQUAL sources)
        return()
    endif()
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        RESULT_VARIABLE status OUTPUT_VARIABLE seconds ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(status EQUAL 0 AND seconds MATCHES "^[0-9]+$")
        set(${out} ${seconds} PARENT_SCOPE)
    endif()
endfunction()

# The trailer line of the latest entry: " -- Name <address>  Sat, 19 Dec 2026 00:00:00 +0000".
function(rocket_changelog_time out)
    set(${out} "" PARENT_SCOPE)
    file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog trailer REGEX "^ -- .*>  " LIMIT_COUNT 1)
    string(REGEX REPLACE "^ -- .*>  " "" date "${trailer}")
    if(date STREQUAL "")
        return()
    endif()
    execute_process(COMMAND date -u -d "${date}" +%s
        RESULT_VARIABLE status OUTPUT_VARIABLE seconds ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(status EQUAL 0 AND seconds MATCHES "^[0-9]+$")
        set(${out} ${seconds} PARENT_SCOPE)
    endif()
endfunction()

if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ROCKET_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
    if(NOT ROCKET_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
        message(FATAL_ERROR "SOURCE_DATE_EPOCH is '${ROCKET_SOURCE_DATE_EPOCH}', not a count of seconds")
    endif()
    set(source_date_origin "the environment")
else()
    rocket_commit_time(ROCKET_SOURCE_DATE_EPOCH)
    set(source_date_origin "the last commit")
    if(ROCKET_SOURCE_DATE_EPOCH STREQUAL "")
        rocket_changelog_time(ROCKET_SOURCE_DATE_EPOCH)
        set(source_date_origin "the changelog")
    endif()
endif()

if(ROCKET_SOURCE_DATE_EPOCH STREQUAL "")
    message(STATUS "Source date: none found (no SOURCE_DATE_EPOCH, commit or changelog date); "
                   "the package carries the times of this build")
else()
    message(STATUS "Source date: ${ROCKET_SOURCE_DATE_EPOCH} (from ${source_date_origin})")
endif()
# Rewritten only when the value changes, so a build step that depends on it reruns then.
set(ROCKET_SOURCE_DATE_FILE ${PROJECT_BINARY_DIR}/source_date_epoch.txt)
file(CONFIGURE OUTPUT ${ROCKET_SOURCE_DATE_FILE} CONTENT "${ROCKET_SOURCE_DATE_EPOCH}\n")
