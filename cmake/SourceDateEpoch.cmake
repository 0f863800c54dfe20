# The time of the source, SOURCE_DATE_EPOCH, which stands in for the build's clock wherever a
# time would land in what the build makes, so that two builds of one source give the same
# bytes: the file times that the resource compiler (rcc) writes into the program, and every
# time in the Debian package (cmake/Packaging.cmake).
#
# It is SOURCE_DATE_EPOCH from the environment if set (as Debian's builders set it), else the
# time of the last commit, else (outside a Git checkout, as in a source tarball) the date of
# the newest entry of desktop/changelog. Sets TRONVALE_SOURCE_DATE_EPOCH.
function(tronvale_source_date_epoch)
  set(epoch "")
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(epoch "$ENV{SOURCE_DATE_EPOCH}")
    set(from "the environment")
  else()
    find_program(TRONVALE_GIT git)
    if(TRONVALE_GIT)
      # Only this project's own checkout counts, not one that merely holds it.
      execute_process(COMMAND ${TRONVALE_GIT} rev-parse --show-toplevel
                      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                      OUTPUT_VARIABLE top RESULT_VARIABLE failed
                      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      file(REAL_PATH "${PROJECT_SOURCE_DIR}" source)
      if(NOT failed AND top STREQUAL source)
        execute_process(COMMAND ${TRONVALE_GIT} log -1 --format=%ct
                        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                        OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        set(from "the last commit")
        # A new commit or another branch configures again, so the time follows the source.
        execute_process(COMMAND ${TRONVALE_GIT} rev-parse --path-format=absolute
                                --git-path HEAD --git-path logs/HEAD
                        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                        OUTPUT_VARIABLE heads OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        string(REPLACE "\n" ";" heads "${heads}")
        foreach(head IN LISTS heads)
          if(EXISTS "${head}")
            set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${head}")
          endif()
        endforeach()
      endif()
    endif()
    if(NOT epoch MATCHES "^[0-9]+$")
      file(STRINGS ${PROJECT_SOURCE_DIR}/desktop/changelog trailer REGEX "^ -- " LIMIT_COUNT 1)
      string(REGEX REPLACE "^ -- .*>  " "" date "${trailer}")
      execute_process(COMMAND date -u -d "${date}" +%s
                      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      set(from "desktop/changelog")
    endif()
  endif()
  if(NOT epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "no time for the source: SOURCE_DATE_EPOCH '${epoch}' from ${from} is not a number of seconds")
  endif()
  message(STATUS "SOURCE_DATE_EPOCH ${epoch}, from ${from}")
  set(TRONVALE_SOURCE_DATE_EPOCH ${epoch} PARENT_SCOPE)
endfunction()
tronvale_source_date_epoch()

# Every custom command runs with it, the resource compiler among them (it reads
# SOURCE_DATE_EPOCH for the file times it records).
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
  "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${TRONVALE_SOURCE_DATE_EPOCH}")

# The resource compiler runs again only when a resource changes, so a build folder configured
# anew for another time (a new commit) would keep the old time in the program: its outputs are
# removed then, and made again with the new one.
if(DEFINED TRONVALE_RESOURCES_EPOCH AND NOT TRONVALE_RESOURCES_EPOCH STREQUAL TRONVALE_SOURCE_DATE_EPOCH)
  file(GLOB_RECURSE stale_resources "${PROJECT_BINARY_DIR}/qrc_*.cpp")
  if(stale_resources)
    file(REMOVE ${stale_resources})
  endif()
endif()
set(TRONVALE_RESOURCES_EPOCH ${TRONVALE_SOURCE_DATE_EPOCH} CACHE INTERNAL "the time the compiled resources carry")
